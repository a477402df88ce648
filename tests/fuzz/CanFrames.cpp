// Any words as an auxiliary CAN bus's frame table: what parses must come back word for word, and neither the
// parser, the control, the offline repair's walk nor the sensor check may read outside the table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CanCheck.h"
#include "CanTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv::can;
  if (size < 2) return 0;
  // The first two bytes choose the bus's header; the rest are the table's words.
  const CanBusHeader header{static_cast<orv::Word>(data[0] % 40), static_cast<orv::Word>(data[1] << 8),
                            static_cast<orv::Word>(data[0] & 0x80 ? kLongMasks : 0)};
  orv::EcuTable words((size - 2) / 2);
  if (!words.empty()) std::memcpy(words.data(), data + 2, words.size() * 2);
  // Half of the inputs get a size word that matches, or few would get past it.
  if (!words.empty() && (data[1] & 1)) words[0] = static_cast<orv::Word>(words.size() * 2);

  if (const auto table = CanFrameTable::From(words); table && table->ToTable() != words) std::abort();
  const VariableRules rules{[](orv::VariableId id) { return id % 3 != 0; },
                            [](orv::VariableId id) { return id % 5 == 0; }};
  for (const MaskLimit limit : {MaskLimit::Checked, MaskLimit::Unchecked})
    InspectFrameTable(words, header, rules, limit);
  orv::EcuTable sensors = words;
  CheckSensorFrames(sensors, {0x2FF00, 0x2FF03});
  return 0;
}
