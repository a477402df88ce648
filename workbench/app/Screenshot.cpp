#include "app/Screenshot.h"

#include <objidl.h>

// GDI+ needs the COM types first.
#include <gdiplus.h>

#include "host/Libraries.h"

namespace orv::sim {
namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// The window with its owner behind it, as the screen shows them.
Owned<HBITMAP, DeleteObject> Capture(HWND window) {
  BringWindowToTop(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  if (const HWND owner = GetWindow(window, GW_OWNER)) {
    RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT behind{};
    GetWindowRect(owner, &behind);
    UnionRect(&bounds, &bounds, &behind);
  }
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;

  const HDC source = GetDC(nullptr);
  Owned<HBITMAP, DeleteObject> bitmap(CreateCompatibleBitmap(source, width, height));
  const Owned<HDC, DeleteDC> target(CreateCompatibleDC(source));
  SelectObject(target.get(), bitmap.get());
  BitBlt(target.get(), 0, 0, width, height, source, bounds.left, bounds.top, SRCCOPY);
  ReleaseDC(nullptr, source);
  return bitmap;
}

}  // namespace

bool SaveScreenshot(HWND window, const std::wstring& path) {
  const Gdiplus::GdiplusStartupInput options;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &options, nullptr) != Gdiplus::Ok) return false;
  const bool saved =
      Gdiplus::Bitmap(Capture(window).get(), nullptr).Save(path.c_str(), &kPngEncoder, nullptr) ==
      Gdiplus::Ok;
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

}  // namespace orv::sim
