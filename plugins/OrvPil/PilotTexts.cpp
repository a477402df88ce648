#include <algorithm>

#include "PilotMachine.h"
#include "ValueFormats.h"
#include "host/MapCursor.h"
#include "plugin/CWinApp.h"
#include "resource.h"

namespace orv::pil {
namespace {

using enum TypeKind;

std::string StateText(TextId text) { return LoadTextA(text); }

std::string OffOr(int value, const std::string& text) { return value == 0 ? StateText(IDS_OFF) : text; }

// A coordinate is shown as its record's display mode says.
std::string CoordinateText(int value, Word displayMode) {
  if (displayMode == 0) return OffOr(value, SignedText(value));
  return displayMode < 0x8000 ? UnsignedText(value) : HexadecimalText(value);
}

}  // namespace

std::string PilotMachine::FormatMapValue(int mapId, int value, int differenceFlag) {
  const bool difference = differenceFlag != 0;
  const auto modules = Configured(modules_);
  const auto found = std::ranges::find(modules, mapId, &PilotModule::mapId);
  if (found == modules.end()) return kBlankValueText;
  const auto i = static_cast<std::size_t>(found - modules.begin());
  const auto record = ConsistentRecordOf(i);
  const ModuleType* type = record ? record->type() : nullptr;
  const bool replaces = Is(type, Coordinate) && found->replacementInput;

  // The host is told of a difference only by the flag 1.
  if (replaces)
    return host_.ReadHostValueTextA(found->replacementInputName, value, differenceFlag == 1).value_or("");
  if (difference) return SignedText(value);
  if (!record) return UnsignedText(value);
  if (!type) return UnsignedText(value);
  if (type->hasMapLimits) {
    if (value < limits_.smallest(*type)) return StateText(IDS_ERROR_BELOW);
    if (value > limits_.largest(*type)) return StateText(IDS_ERROR_ABOVE);
  }
  switch (type->kind) {
    case Coordinate: return CoordinateText(value, record->first);
    case Average: return CoefficientText(value);
    case Differential: return HundredthsText(value);
    case Integral: return OffOr(value, SignedText(value));
    case Temporal:
      if (value == 0) return StateText(IDS_OFF);
      return value > 0 && value < 0x8000 ? StateText(IDS_ERROR_BELOW) : TimeText(value);
    case SignedDivision: return UnsignedText(value);
    default: return HexadecimalText(value);
  }
}

std::string PilotMachine::FormatVariableValue(int variableId, int value, int differenceFlag) {
  const bool difference = differenceFlag != 0;
  // Among the modules as they are at each look: a host call may let CLS or RUN in.
  const auto computing = [this](const std::string& variable) {
    return IndexIn(Configured(modules_), &PilotModule::pilotVariable, variable);
  };
  std::optional<std::size_t> module;
  if (const auto name = host_.GetVariableName(variableId)) {
    module = computing(*name);
    // Or the axis of a map, at the host's cursor.
    const auto axis = module ? std::nullopt : ReadCursorAxis(host_, *name);
    const auto inputName = axis && axis->input ? host_.GetVariableName(*axis->input) : std::nullopt;
    if (inputName) module = computing(*inputName);
  }
  const auto record = module ? ConsistentRecordOf(*module) : std::nullopt;
  if (!record) return kBlankValueText;
  const Word configuration = record->configuration;
  return difference ? FormatPilotDifference(*module, value, configuration)
                    : FormatPilotValue(*module, value, configuration);
}

std::string PilotMachine::FormatPilotValue(std::size_t i, int value, Word configuration,
                                           std::optional<Word> displayMode) {
  const auto record = ConsistentRecordOf(i);
  if (!record) return kBlankValueText;
  const PilotModule& module = modules_[i];
  const ModuleType* type = TypeOf(configuration);
  if (!type) return StateText(IDS_INACTIVE);

  const VariableId input = record->inputs.vertical.id();
  const auto inputText = [&](bool difference) -> std::optional<std::string> {
    const auto name = input == kNoVariable ? std::nullopt : host_.GetVariableName(input);
    if (!name) return std::nullopt;
    return host_.ReadHostValueTextA(*name, value, difference).value_or("");
  };
  const bool own = record->inputs.vertical.raw() == module.variableId;

  switch (type->kind) {
    case Coordinate:
      if (module.replacementInput)
        return host_.ReadHostValueTextA(module.replacementInputName, value).value_or("");
      return CoordinateText(value, displayMode.value_or(record->first));
    case Average:
      if (own) return OffOr(value, SignedText(value));
      return inputText(false).value_or(UnsignedText(value));
    case Differential:
      if (own) return SignedText(value);
      return inputText(true).value_or(SignedText(value));
    case Integral:
    case SignedDivision: return OffOr(value, SignedText(value));
    case Temporal:
      if (value == 0) return StateText(IDS_OFF);
      return value > 0 && value < 0x8000 ? StateText(IDS_ERROR_BELOW) : TimeText(value);
    default:
      if (value == 0) return StateText(IDS_OFF);
      return StateText(value == 1 ? IDS_ON : IDS_ERROR_ABOVE);
  }
}

std::string PilotMachine::FormatPilotDifference(std::size_t i, int value, Word configuration) {
  const auto record = ConsistentRecordOf(i);
  if (!record) return kBlankValueText;
  const PilotModule& module = modules_[i];
  constexpr Word kDifferencedTypes = 0x3F;  // The states of the masks have no difference of their own.
  const ModuleType* type = TypeOf(configuration, kDifferencedTypes);

  switch (type ? type->kind : MaskBitSet) {
    case Coordinate:
      if (module.replacementInput)
        return host_.ReadHostValueTextA(module.replacementInputName, value, true).value_or("");
      return record->first >= 0x8000 ? HexadecimalText(value) : SignedText(value);
    case Average:
    case Differential: {
      if (record->inputs.vertical.raw() == module.variableId) return SignedText(value);
      const VariableId input = record->inputs.vertical.id();
      const auto name = input == kNoVariable ? std::nullopt : host_.GetVariableName(input);
      if (!name) return SignedText(value);
      return host_.ReadHostValueTextA(*name, value, true).value_or("");
    }
    case Temporal: return TimeDifferenceText(value);
    default: return SignedText(value);
  }
}

}  // namespace orv::pil
