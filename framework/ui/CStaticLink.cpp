#include "ui/CStaticLink.h"

#include <commctrl.h>
#include <shellapi.h>

#include "ui/Boundary.h"

namespace orv {
namespace {

constexpr COLORREF kUnvisited = RGB(0, 0, 255);
constexpr COLORREF kVisited = RGB(128, 0, 128);
constexpr int kHelpHandCursor = 106;

bool Open(const Text& link) {
  constexpr INT_PTR kLastErrorCode = 32;
  if (link.empty()) return false;
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > kLastErrorCode;
}

// The hand that the system's help program shows over its links, or nothing. The program is only read for
// its resources: none of its code runs.
HCURSOR CopyHelpHand() {
  const Library help(
      LoadLibraryExW(L"winhlp32.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  const HCURSOR hand = help ? LoadCursorW(help.get(), MAKEINTRESOURCEW(kHelpHandCursor)) : nullptr;
  return hand ? static_cast<HCURSOR>(CopyIcon(hand)) : nullptr;
}

// Every link of the plug-in shows the same copy, looked for once, at the first link that needs it.
HCURSOR LinkCursor() {
  static const Owned<HCURSOR, DestroyCursor> hand(CopyHelpHand());
  return hand.get();
}

}  // namespace

CStaticLink::CStaticLink(CDialog& dialog, int id, Text link) : Control(dialog, id), link_(std::move(link)) {
  dialog.OnCreated([this] { SetWindowSubclass(hwnd(), Procedure, 0, reinterpret_cast<DWORD_PTR>(this)); });
  dialog.OnColor(id, [this](HDC dc) { return CtlColor(dc); });
}

CStaticLink::~CStaticLink() {
  if (const HWND window = Control::hwnd()) RemoveWindowSubclass(window, Procedure, 0);
}

LRESULT CALLBACK CStaticLink::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, Procedure, 0);
  std::optional<LRESULT> result;
  Guarded([&] { result = reinterpret_cast<CStaticLink*>(self)->OnMessage(message, wParam); });
  return result ? *result : DefSubclassProc(window, message, wParam, lParam);
}

std::optional<LRESULT> CStaticLink::OnMessage(UINT message, WPARAM) {
  if (message == WM_NCHITTEST) return HTCLIENT;  // A static lets clicks through otherwise.
  if (!isLink_) return std::nullopt;
  switch (message) {
    case WM_LBUTTONDOWN: OpenLink(); return 0;
    case WM_SETCURSOR: return SetLinkCursor();
    default: return std::nullopt;
  }
}

// Without the help program's hand, the static's own cursor, the arrow.
std::optional<LRESULT> CStaticLink::SetLinkCursor() {
  const HCURSOR hand = LinkCursor();
  if (!hand) return std::nullopt;
  SetCursor(hand);
  return TRUE;
}

HBRUSH CStaticLink::CtlColor(HDC dc) {
  const bool showsText = (GetWindowLongW(hwnd(), GWL_STYLE) & 0xFF) <= static_cast<LONG>(SS_RIGHT);
  if (!isLink_ || !showsText) return nullptr;
  if (!underlined_) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(Send(WM_GETFONT)), sizeof font, &font);
    font.lfUnderline = TRUE;
    underlined_.reset(CreateFontIndirectW(&font));
  }
  SelectObject(dc, underlined_.get());
  SetTextColor(dc, visited_ ? kVisited : kUnvisited);
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CStaticLink::OpenLink() {
  if (Open(link_) || Open(GetText()) || Open(LoadTextW(static_cast<TextId>(id())))) {
    visited_ = true;
  } else {
    MessageBeep(MB_OK);
    Unlink();
  }
  Invalidate();
}

}  // namespace orv
