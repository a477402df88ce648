#pragma once

#include <windows.h>

namespace orv {

// The host's main window, which owns ours. Null when the host shows none.
HWND HostMainWindow();

// The owner of a modal window of ours, as the class library picks it when none is named: the window that
// was last active among those the host's main window owns, a dialog of ours that is open included, or the
// main window itself. While it lives, the main window is disabled too when the owner is another window, for
// Windows disables the owner alone, which would leave the host open to clicks under a modeless dialog.
class ModalOwner {
 public:
  ModalOwner();
  ModalOwner(const ModalOwner&) = delete;
  ModalOwner& operator=(const ModalOwner&) = delete;
  ~ModalOwner();

  HWND hwnd() const { return owner_; }

 private:
  HWND main_;
  HWND owner_;
  bool holdsMain_;
};

// Keeps a window of ours from being taken for the host's, by this plug-in or by another.
void MarkAsPluginWindow(HWND window);
void UnmarkPluginWindow(HWND window);

}  // namespace orv
