#pragma once

#include <windows.h>

#include "host/Encoding.h"

namespace orv {

enum class Icon : UINT { Stop = MB_ICONSTOP, Warning = MB_ICONEXCLAMATION, Information = MB_ICONINFORMATION };

// Each waits for the user, and the host keeps calling the plug-in meanwhile.
void ShowMessage(const Text& text, Icon icon = Icon::Stop);
bool AskYesNo(const Text& question);
// For any other buttons: takes the MB_ flags and gives the button's id.
int ShowMessageBox(const Text& text, UINT flags);

// While one lives, no box is shown: each gives the answer that asks for nothing, No or OK. For the work
// done as the DLL is unloaded, when a box that waits could hang the host.
class SilentMessages {
 public:
  SilentMessages();
  SilentMessages(const SilentMessages&) = delete;
  SilentMessages& operator=(const SilentMessages&) = delete;
  ~SilentMessages();

 private:
  bool wasSilent_;
};

}  // namespace orv
