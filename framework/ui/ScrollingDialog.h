#pragma once

#include "ui/CDialog.h"

namespace orv {

// A dialog that may be taller than the screen. It opens at most three quarters of the desktop high, can be
// resized up to its designed height, and scrolls vertically.
class ScrollingDialog : public CDialog {
 public:
  explicit ScrollingDialog(int templateId, Text title = {});
  // A dialog that shares the code of a scrolling one but keeps its designed size when `scrolls` is false.
  ScrollingDialog(int templateId, Text title, bool scrolls);

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FitToDesktop();
  void OnVScroll(int request, int thumb);
  void OnSize(int height);
  void OnSizing(WPARAM edge, RECT& rect) const;
  void ScrollTo(int position);

  // All in pixels.
  SIZE fullSize_{};  // Of the window, when it shows everything.
  int totalHeight_ = 0;
  int pageHeight_ = 0;
  int position_ = 0;
  bool scrolls_ = true;
};

}  // namespace orv
