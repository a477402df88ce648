#pragma once

#include "ModuleRecord.h"
#include "host/Host.h"

namespace orv::pil {

// What a copy takes of a pilot module. There is one for the plug-in: a module copied on one machine can be
// pasted on another, where its scale inputs are found again by name.
struct ModuleClipboard {
  bool filled = false;
  EcuTable record{};  // As the source machine held it: its identifiers mean nothing elsewhere.
  EcuTable map{};
  std::string verticalInput{};  // Empty for none, or an identifier without a name.
  std::string horizontalInput{};
  // One text for each of the host's text sets.
  Names variableHeadings{};
  Names variableComments{};
  Names mapHeadings{};
  Names mapComments{};
};

ModuleClipboard& SharedClipboard();

// The copied record with its scale inputs bound by name to the variables of `host`'s machine; nothing unless
// the copy has a record's eleven words.
std::optional<ModuleRecord> BindToMachine(Host& host, const ModuleClipboard& clipboard);
// The target machine's identifier of a copied input, or none.
VariableId FindCopiedInput(Host& host, const std::string& name);

}  // namespace orv::pil
