#include "simulator/LayoutAudit.h"

#include <commctrl.h>

#include "ui/Texts.h"

namespace orv::sim {
namespace {

// In pixels.
constexpr int kTolerance = 3;
constexpr int kCheckMarkWidth = 16;
constexpr int kButtonMargins = 6;
constexpr int kFrameMargins = 14;

LONG StyleOf(HWND control) { return GetWindowLongW(control, GWL_STYLE); }

bool IsFrame(HWND control) {
  const std::string type = ClassOf(control);
  if (type == "Button") return (StyleOf(control) & BS_TYPEMASK) == BS_GROUPBOX;
  const auto kind = static_cast<unsigned>(StyleOf(control)) & SS_TYPEMASK;
  if (type == "Static") return (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) || kind == SS_ETCHEDFRAME;
  return type == WC_TABCONTROLA || type == "#32770";
}

RECT BoundsOf(HWND control) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  return bounds;
}

std::string NameOf(HWND control) {
  return Format("control %d \"%.40s\"", GetDlgCtrlID(control), TextOf(control).c_str());
}

bool Fits(HWND control, int margins, bool wraps) {
  RECT room{};
  GetClientRect(control, &room);
  room.right -= margins;
  RECT needed = room;
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  DrawTextW(dc, FromUtf8(TextOf(control)).c_str(), -1, &needed,
            DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return needed.right <= room.right && needed.bottom <= room.bottom + kTolerance;
}

bool ShowsWholeText(HWND control) {
  if (TextOf(control).empty()) return true;
  const std::string type = ClassOf(control);
  const auto style = static_cast<unsigned>(StyleOf(control));
  if (type == "Static") {
    const unsigned kind = style & SS_TYPEMASK;
    if (kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE) return Fits(control, 0, false);
    return kind > SS_RIGHT || Fits(control, 0, !(style & SS_CENTERIMAGE));
  }
  if (type != "Button") return true;
  if (IsFrame(control)) return Fits(control, kFrameMargins, false);
  const bool isPush = (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE);
  return Fits(control, isPush ? kButtonMargins : kCheckMarkWidth, style & BS_MULTILINE);
}

bool SticksOut(HWND control) {
  const HWND parent = GetParent(control);
  RECT room{};
  GetClientRect(parent, &room);
  RECT bounds = BoundsOf(control);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  const bool scrolls = StyleOf(parent) & WS_VSCROLL;
  return bounds.left < 0 || bounds.right > room.right + kTolerance ||
         (!scrolls && (bounds.top < 0 || bounds.bottom > room.bottom + kTolerance));
}

bool Overlap(HWND first, HWND second) {
  const RECT a = BoundsOf(first);
  const RECT b = BoundsOf(second);
  RECT shared{};
  return IntersectRect(&shared, &a, &b) && shared.right - shared.left > kTolerance &&
         shared.bottom - shared.top > kTolerance;
}

}  // namespace

Names AuditLayout(const Dialog& dialog) {
  Names flaws;
  const std::vector<HWND> controls = VisibleControls(dialog.hwnd());
  for (auto control = controls.begin(); control != controls.end(); ++control) {
    if (!ShowsWholeText(*control)) flaws.push_back(NameOf(*control) + " cuts its text");
    if (SticksOut(*control)) flaws.push_back(NameOf(*control) + " sticks out of its dialog");
    for (auto other = controls.begin(); other != control && !IsFrame(*control); ++other) {
      if (!IsFrame(*other) && Overlap(*control, *other))
        flaws.push_back(NameOf(*control) + " overlaps " + NameOf(*other));
    }
  }
  return flaws;
}

}  // namespace orv::sim
