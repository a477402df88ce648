#include "simulator/MapInputs.h"

namespace orv::sim {
namespace {

std::string NameOf(SimulatedEcu& ecu, VariableId id) {
  for (const std::string& name : ecu.AllNames()) {
    if (ecu.Id(name) == id) return name;
  }
  return id == kNoVariable ? "" : std::to_string(id);
}

}  // namespace

EcuTable TableOfIds(SimulatedEcu& ecu, std::vector<Word> head, const Names& variables,
                    const std::vector<Word>& tail) {
  for (const std::string& variable : variables) {
    const IdPair id = variable.empty() ? IdPair{} : IdPair::Of(ecu.Id(variable));
    head.insert(head.end(), {id.low, id.high});
  }
  head.insert(head.end(), tail.begin(), tail.end());
  return MakeTable(head);
}

Names ScaleInputsOf(SimulatedEcu& ecu, const Names& maps) {
  Names inputs;
  for (const std::string& map : maps) {
    inputs.push_back(NameOf(ecu, ecu[map].verticalInput));
    inputs.push_back(NameOf(ecu, ecu[map].horizontalInput));
  }
  return inputs;
}

}  // namespace orv::sim
