#pragma once

#include <optional>
#include <string>

#include "ecu/CommandTable.h"
#include "ui/Texts.h"

namespace orv::load {

// What a map's scale input shows, by the flags of its direction (the horizontal ones shifted down by 8).
namespace DisplayFlags {
constexpr unsigned kBangBang = 0x01;
constexpr unsigned kTovAndCutOff = 0x02;
constexpr unsigned kCutOff = 0x04;
constexpr unsigned kTov = 0x08;
constexpr unsigned kLimit = 0x10;
constexpr unsigned kAll = 0x1F;
constexpr unsigned kHorizontalShift = 8;
}  // namespace DisplayFlags

// The engine's state as the ECU's variables give it; -1 where a value is unknown.
struct EngineState {
  bool IsModeActive() const { return modeBits == 3; }

  int state = -1;
  int bangBang = -1;
  // Bit 0: the mode variable is not 0. Bit 1: a listed command is present.
  int modeBits = -1;
  int limit = -1;
};

constexpr int kModeVariableBit = 0x1;
constexpr int kModeCommandBit = 0x2;

// Whether one of the commands that make the mode active is present.
bool HasModeCommand(const CommandTable& commands);

// Whether a map's flags word may be used with what is known of the engine.
bool AreDisplayFlagsUsable(unsigned flags, const EngineState& engine);

// One axis of a map as the displays see it.
struct Axis {
  bool atZero = false;  // At least two points, the first of them 0.
  int secondPoint = 0;
};

// The axes of a map copy; both are left as not at zero when the map is malformed.
struct MapAxes {
  static MapAxes Of(const EcuTable& map);

  bool valid = false;
  Axis vertical, horizontal;
};

// What a scale input is given: its source's value, or a value forced by the engine's state.
struct ScaleValue {
  int value;
  bool refresh;  // A forced 0 is followed by a refresh of the input.
};

// `flags` are those of the input's direction, `own` its own axis and `other` the map's other one.
ScaleValue ScaleInputValue(unsigned flags, bool mapValid, const Axis& own, const Axis& other, int source,
                           const EngineState& engine);

// The text of a forced state for a value of the scale input, if any.
std::optional<TextId> ForcedStateText(unsigned flags, bool axisAtZero, const EngineState& engine);
// The text of the first point of an axis that starts at 0, if any.
std::optional<TextId> FirstPointText(unsigned flags, const EngineState& engine);

// A display item follows one of its two sources, according to the commands present.
int ChooseSource(std::int32_t commandA, std::int32_t commandB, const CommandTable& commands);

// What follows the first "_" of a scale input's name; nothing without one.
std::optional<std::string> SourceNameOf(const std::string& scaleInput);

}  // namespace orv::load
