#include "ui/MessageBoxes.h"

#include <utility>

#include "host/Libraries.h"
#include "host/ProcessEnd.h"
#include "ui/MainWindow.h"

namespace orv {
namespace {

Text PluginName() {
  Text name = PathOf(OwnModule());
  name.erase(0, name.find_last_of(L"\\/") + 1);
  return name.substr(0, name.rfind(L'.'));
}

bool silent = false;

// The button that leaves things as they are.
int QuietAnswer(UINT flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDNO;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

}  // namespace

SilentMessages::SilentMessages() : wasSilent_(std::exchange(silent, true)) {}

SilentMessages::~SilentMessages() { silent = wasSilent_; }

int ShowMessageBox(const Text& text, UINT flags) {
  if (silent || ProcessEnds()) return QuietAnswer(flags);
  const ModalOwner owner;
  return MessageBoxW(owner.hwnd(), text.c_str(), PluginName().c_str(), flags);
}

void ShowMessage(const Text& text, Icon icon) { ShowMessageBox(text, MB_OK | static_cast<UINT>(icon)); }

bool AskYesNo(const Text& question) { return ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES; }

}  // namespace orv
