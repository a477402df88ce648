#include "ui/CPictureCtrl.h"

#include <algorithm>

namespace orv {

CPictureCtrl::CPictureCtrl(CDialog& dialog, int id) : CStaticLink(dialog, id) {
  picture_.LoadPictureResource(id);
  if (LoadTextW(static_cast<TextId>(id)).empty()) Unlink();
}

void CPictureCtrl::ShrinkToPicture() const {
  const SIZE size = picture_.GetPictureSize();
  RECT client{};
  GetClientRect(hwnd(), &client);
  SetWindowPos(hwnd(), nullptr, 0, 0, std::min<LONG>(client.right, size.cx),
               std::min<LONG>(client.bottom, size.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

std::optional<LRESULT> CPictureCtrl::OnMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: OnEraseBkgnd(reinterpret_cast<HDC>(wParam)); return TRUE;
    default: return CStaticLink::OnMessage(message, wParam);
  }
}

void CPictureCtrl::OnPaint() const {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd(), &paint);
  // A static draws on its parent's surface, so nothing else keeps the picture inside it.
  const RECT client = ClientRect();
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  picture_.RenderPicture(dc);
  EndPaint(hwnd(), &paint);
}

void CPictureCtrl::OnEraseBkgnd(HDC dc) const {
  const RECT client = ClientRect();
  const SIZE size = picture_.GetPictureSize();
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, 0, 0, size.cx, size.cy);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);
}

}  // namespace orv
