#include "ui/HelpPopup.h"

#include <htmlhelp.h>

#include "host/Libraries.h"

namespace orv {

void ShowHelpPopup(HWND dialog, POINT screenPosition, const Text& text) {
  // Never unloaded: the pop-up is the control's own window, and outlives this call.
  static const auto htmlHelp =
      FindEntry<decltype(&HtmlHelpW)>(LoadSystemLibrary(L"hhctrl.ocx").release(), "HtmlHelpW");
  if (!htmlHelp) return;

  constexpr auto kDefaultColour = static_cast<COLORREF>(-1);
  HH_POPUP popup{};
  popup.cbStruct = sizeof popup;
  popup.pszText = text.c_str();
  popup.pt = screenPosition;
  popup.clrForeground = kDefaultColour;
  popup.clrBackground = kDefaultColour;
  popup.rcMargins = {-1, -1, -1, -1};
  htmlHelp(dialog, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup));
}

}  // namespace orv
