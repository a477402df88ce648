#include "dialogs/MachineMessages.h"

namespace orv {

void ShowMachineMessage(Host& host, const Text& text, Icon icon) {
  ShowMessage(host.GetMachineName() + L'\n' + text, icon);
}

void ShowMachineMessage(Host& host, TextId text, Icon icon) {
  ShowMachineMessage(host, LoadTextW(text), icon);
}

Text CaptionLine(Host& host, const std::string& name) {
  const auto caption = host.ReadHostCaption(name);
  return caption ? *caption + L'\n' : Text();
}

Text MachineTitle(Host& host, const Text& subject, std::wstring_view separator) {
  return subject + Text(separator) + host.GetMachineName();
}

Text CaptionTitle(Host& host, const std::string& name, std::wstring_view separator) {
  return MachineTitle(host, host.ReadHostCaption(name).value_or(Text()), separator);
}

Text CaptionTitle(Host& host, const std::string& name, TextId fallback, std::wstring_view separator) {
  return MachineTitle(host, host.ReadHostCaption(name).value_or(LoadTextW(fallback)), separator);
}

}  // namespace orv
