#pragma once

#include "host/Host.h"
#include "ui/MessageBoxes.h"
#include "ui/Texts.h"

namespace orv {

// A message about a machine: its name, a line break, then the text.
void ShowMachineMessage(Host& host, const Text& text, Icon icon = Icon::Stop);
void ShowMachineMessage(Host& host, TextId text, Icon icon = Icon::Stop);

// The caption of a variable or table and a line break; empty when the caption cannot be read.
Text CaptionLine(Host& host, const std::string& name);

// A window's title: its subject, then the machine's name.
Text MachineTitle(Host& host, const Text& subject, std::wstring_view separator = L" ");
// The same, with the caption of `name` as the subject.
Text CaptionTitle(Host& host, const std::string& name, std::wstring_view separator = L" ");
// The same, with `fallback` for a caption that cannot be read.
Text CaptionTitle(Host& host, const std::string& name, TextId fallback, std::wstring_view separator = L" ");

}  // namespace orv
