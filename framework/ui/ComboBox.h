#pragma once

#include <span>

#include "ui/CDialog.h"

namespace orv {

// A drop-down list whose selection changes only when the user commits to an entry: a list that closes
// without a choice shows the committed entry again.
class ComboBox : public Control {
 public:
  static constexpr int kNoSelection = -1;

  ComboBox(CDialog& dialog, int id, std::function<void(int index)> onCommit = {});
  ComboBox(const ComboBox&) = delete;
  ComboBox& operator=(const ComboBox&) = delete;

  // The entries keep their order whatever the control's style, because positions map to data.
  void Fill(const std::vector<Text>& entries, int selection);
  // The same, for entries that are kept elsewhere: a long list is not copied on its way.
  void Fill(std::span<const Text* const> entries, int selection);
  void Select(int index);
  int selection() const { return selection_; }

 private:
  void Commit();

  std::function<void(int index)> onCommit_;
  int selection_ = kNoSelection;
};

}  // namespace orv
