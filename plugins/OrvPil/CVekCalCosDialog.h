#pragma once

#include <array>

#include "ModuleClipboard.h"
#include "ui/CColorStatic.h"

namespace orv::pil {

// Shows what the clipboard holds, lets the user choose what to paste onto a module, and correct the copied
// headings and comments of each text set first. It edits its own copy of the clipboard.
class CVekCalCosDialog : public CDialog {
 public:
  // The four text groups, in the order of their check boxes.
  enum TextGroup { kVariableHeadings, kVariableComments, kMapHeadings, kMapComments, kTextGroups };

  CVekCalCosDialog(Host& host, Text title, const ModuleClipboard& clipboard, const ModuleRecord& target,
                   Word allowed);

  // After OK.
  const ModuleRecord& record() const { return record_; }
  const ModuleClipboard& clipboard() const { return clipboard_; }
  bool pastes(TextGroup group) const { return pasted_[group]; }
  bool pastesMap() const { return pastesMap_; }

 private:
  struct TextList {
    int combo;
    int box;
    Names ModuleClipboard::*texts;
    Text typed{};
    int kept = 0;  // The text set that the list shows, and that typing replaces.
    bool edited = false;
  };

  void OnInitDialog() override;
  void OnOK() override;

  void InitCopyChoices();
  void Fill(TextList& list);
  void Bind(TextList& list);
  void Commit(TextList& list);
  bool IsDropped(const TextList& list) const;
  void PasteConfiguration();

  Host& host_;
  ModuleClipboard clipboard_;
  Word allowed_;
  ModuleRecord record_;
  VariableId vertical_ = kNoVariable;
  VariableId horizontal_ = kNoVariable;
  Text verticalCaption_;
  Text horizontalCaption_;
  std::size_t textSets_ = 0;
  bool autoCheck_ = false;
  std::array<TextList, kTextGroups> lists_;
  std::array<bool, kTextGroups> pasted_{};
  bool pastesMap_ = false;
  CColorStatic type_;
  CColorStatic initialisation_;
  CColorStatic verticalInput_;
  CColorStatic horizontalInput_;
};

}  // namespace orv::pil
