#include "ecu/MapInputsTable.h"

namespace orv {

void CheckScaleInputs(std::span<const ScaleInputs> maps, std::span<const ScaleInputTexts> texts,
                      const InputTest& accepts, Findings& findings) {
  const auto check = [&](IdPair input, TextId text) {
    if (input.IsSet() && !accepts(input.id())) findings.Add(text);
  };
  for (std::size_t map = 0; map < maps.size(); ++map) {
    check(maps[map].vertical, texts[map].vertical);
    check(maps[map].horizontal, texts[map].horizontal);
  }
}

}  // namespace orv
