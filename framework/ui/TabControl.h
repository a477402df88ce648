#pragma once

#include "ui/CDialog.h"

namespace orv {

class TabControl : public Control {
 public:
  using Control::Control;

  void SetTabs(const std::vector<Text>& labels, int selection = 0) const;
  void Select(int index) const;  // Tells neither handler.
  int selection() const;

  // `mayLeave` answers false to keep the user on the present tab.
  void OnLeaving(std::function<bool()> mayLeave) const;
  void OnSelected(std::function<void(int index)> handler) const;
  // A right click on a tab, with the point under the cursor; one beside the tabs is ignored.
  void OnRightClick(std::function<void(int index, POINT screenPosition)> handler) const;
};

}  // namespace orv
