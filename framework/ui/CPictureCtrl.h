#pragma once

#include "ui/CStaticLink.h"
#include "ui/Picture.h"

namespace orv {

// A static that shows the "IMAGE" resource with its own id. It is a link only if a string has that id too.
class CPictureCtrl : public CStaticLink {
 public:
  CPictureCtrl(CDialog& dialog, int id);

  // Fits the control to its picture, but never larger than it is.
  void ShrinkToPicture() const;

 private:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam) override;
  void OnPaint() const;
  void OnEraseBkgnd(HDC dc) const;

  Picture picture_;
};

}  // namespace orv
