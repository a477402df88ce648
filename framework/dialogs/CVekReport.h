#pragma once

#include "dialogs/GridList.h"
#include "ecu/Findings.h"
#include "host/Host.h"
#include "ui/CDialog.h"

namespace orv {

enum class ReportForm {
  SingleText,  // The general text alone.
  Blocks,      // The order text, the general text, then each line under its caption; an empty row after each.
};

struct ReportLayout {
  int dialog;
  int list;
  TextId title;
  ReportForm form = ReportForm::SingleText;
  // Blocks: an empty general text still gives its block, an empty row and the row that ends it, once
  // anything is listed.
  bool keepsGeneralBlock = false;
  // How the lines ask for their tables' captions, when not as the plug-in's other captions do.
  std::optional<CaptionRequest> lineCaptions{};
};

// The modeless window that lists what is wrong with a configuration. It shows itself while it holds a text;
// the user's Close only hides it. While it is not open, what it is told is not shown.
class CVekReport : private CDialog {
 public:
  CVekReport(Host& host, const ReportLayout& layout);

  void Open();
  void Close();  // Forgets every text and caption.
  using CDialog::IsOpen;

  void SetText(const Text& text);
  void SetText(const Findings& findings) { SetText(JoinTexts(findings.texts())); }
  void SetOrderText(const Text& text);

  // Adds an empty line. A line that was never added cannot be set.
  void AddLine(const Text& caption);
  void AddLinesFor(const Names& tables);  // Each under the table's caption, in upper case.
  void RemoveLines();
  std::size_t LineCount() const { return lines_.size(); }
  void SetLine(std::size_t line, const Text& text);
  void SetLine(std::size_t line, const Findings& findings) { SetLine(line, JoinTexts(findings.texts())); }

  void UpdateVisibility();
  // While it lists something, puts `window` just behind it and takes the focus, so that it is read first.
  void StayInFront(const CWnd& window);

 private:
  struct Line {
    Text caption;
    Text text;
  };

  void OnInitDialog() override;
  std::vector<Text> Blocks() const;
  void Rebuild();

  Host& host_;
  ReportLayout layout_;
  GridList list_;
  Text orderText_;
  Text generalText_;
  std::vector<Line> lines_;
};

}  // namespace orv
