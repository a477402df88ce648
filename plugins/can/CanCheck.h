#pragma once

#include <functional>
#include <optional>
#include <set>

#include "CanTables.h"
#include "ecu/Findings.h"

namespace orv::can {

// What the control asks of the host about a slot's variable.
struct VariableRules {
  std::function<bool(VariableId)> mayBeEmitted;  // It is known, and in one of the user's lists.
  std::function<bool(VariableId)> isReception;   // It is one of the bus's reception variables.
};

// What a walk through a frame table found, frame by frame.
struct FrameTableInspection {
  std::optional<TextId> tableError{};         // No frame was examined.
  std::vector<std::vector<TextId>> frames{};  // The findings of each frame examined.
  bool structureGood = false;
  bool contentGood = false;
  std::size_t receptions = 0;  // Reception frames seen.
  std::size_t masks = 0;
  std::set<VariableId> used{};  // The reception variables that the frames fill.
};

// The full control limits the masks to the number of frames; the offline repair does not.
enum class MaskLimit { Checked, Unchecked };

// Reads no word outside `words`, whatever they hold.
FrameTableInspection InspectFrameTable(const EcuTable& words, const CanBusHeader& header,
                                       const VariableRules& rules, MaskLimit limit);

// Gives the sensor frames of a well-formed table their period. False when the table's sensor frames are not
// those of `requested`, or when sensors are requested from a bus that is not activated.
bool CheckSensorFrames(EcuTable& words, const std::set<VariableId>& requested);

}  // namespace orv::can
