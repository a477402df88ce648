#pragma once

#include "host/Libraries.h"
#include "ui/CDialog.h"

namespace orv {

// A static that opens a link when clicked: the link it was given, else its own text, else the string that
// has the control's id. If none of them opens, it beeps once and is a plain static from then on.
class CStaticLink : public Control {
 public:
  CStaticLink(CDialog& dialog, int id, Text link = {});
  CStaticLink(const CStaticLink&) = delete;
  CStaticLink& operator=(const CStaticLink&) = delete;
  ~CStaticLink() override;

 protected:
  virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam);
  void Unlink() { isLink_ = false; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self);
  std::optional<LRESULT> SetLinkCursor();
  HBRUSH CtlColor(HDC dc);
  void OpenLink();

  Text link_;
  bool isLink_ = true;
  bool visited_ = false;
  Owned<HFONT, DeleteObject> underlined_;
};

}  // namespace orv
