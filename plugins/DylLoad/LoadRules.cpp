#include "LoadRules.h"

#include <algorithm>

#include "ecu/EcuMap.h"
#include "resource.h"

namespace orv::load {
namespace {

using namespace DisplayFlags;

constexpr Word kModeCommands[] = {0x2007, 0x2008, 0x2015, 0x2016, 0x2810, 0x2811};

// Each rule asks for any of several flags.
bool AnyOf(unsigned flags, unsigned wanted) { return (flags & wanted) != 0; }

}  // namespace

bool HasModeCommand(const CommandTable& commands) {
  return std::ranges::any_of(kModeCommands, [&](Word code) { return commands.Contains(code); });
}

bool AreDisplayFlagsUsable(unsigned flags, const EngineState& engine) {
  constexpr unsigned kBothDirections = kAll | kAll << kHorizontalShift;
  const auto both = [](unsigned bits) { return bits | bits << kHorizontalShift; };
  if (flags == 0 || (flags & ~kBothDirections) != 0) return false;
  if (AnyOf(flags, both(kTovAndCutOff | kCutOff | kTov | kLimit)) && engine.state == -1) return false;
  if (AnyOf(flags, both(kBangBang | kLimit)) && (engine.bangBang == -1 || engine.modeBits == -1))
    return false;
  if (AnyOf(flags, both(kLimit)) && engine.limit == -1) return false;
  return true;
}

MapAxes MapAxes::Of(const EcuTable& map) {
  MapAxes axes;
  const auto parsed =
      map.size() > EcuMap::kHeaderWords && CheckMapShape(map) ? EcuMap::From(map) : std::nullopt;
  if (!parsed) return axes;
  axes.valid = true;
  const auto axis = [](const std::vector<Word>& points) {
    return points.size() >= 2 ? Axis{points[0] == 0, points[1]} : Axis{};
  };
  axes.vertical = axis(parsed->vertical);
  axes.horizontal = axis(parsed->horizontal);
  return axes;
}

ScaleValue ScaleInputValue(unsigned flags, bool mapValid, const Axis& own, const Axis& other, int source,
                           const EngineState& engine) {
  constexpr ScaleValue kForcedToFirstPoint{0, true};
  const ScaleValue passed{source, false};
  if (!mapValid) return passed;
  if (!own.atZero) {
    const bool limited = AnyOf(flags, kLimit) && engine.IsModeActive() && engine.bangBang == 1 &&
                         engine.state == 0 && other.atZero;
    return limited ? ScaleValue{std::min(source, engine.limit), false} : passed;
  }
  // The first point of an axis that starts at 0 is kept for the forced states.
  const ScaleValue aboveFirstPoint{std::max(source, own.secondPoint), false};
  const bool tovWhileIdle = AnyOf(flags, kTovAndCutOff | kTov) && engine.state == 0;
  if (engine.IsModeActive() && AnyOf(flags, kBangBang)) {
    return engine.bangBang == 2 || tovWhileIdle ? kForcedToFirstPoint : aboveFirstPoint;
  }
  if (tovWhileIdle || (AnyOf(flags, kTovAndCutOff | kCutOff) && engine.state == 1))
    return kForcedToFirstPoint;
  if (AnyOf(flags, kTovAndCutOff | kCutOff | kTov)) return aboveFirstPoint;
  return passed;
}

std::optional<TextId> ForcedStateText(unsigned flags, bool axisAtZero, const EngineState& engine) {
  if (!axisAtZero) return std::nullopt;
  const bool tovWhileIdle = AnyOf(flags, kTovAndCutOff | kTov) && engine.state == 0;
  if (engine.IsModeActive() && AnyOf(flags, kBangBang)) {
    if (engine.bangBang == 2) return IDS_BANG;
    if (tovWhileIdle) return IDS_TOV;
    return std::nullopt;
  }
  if (tovWhileIdle) return IDS_TOV;
  if (AnyOf(flags, kTovAndCutOff | kCutOff) && engine.state == 1) return IDS_CUTOFF;
  return std::nullopt;
}

std::optional<TextId> FirstPointText(unsigned flags, const EngineState& engine) {
  const bool tovAndCut = AnyOf(flags, kTovAndCutOff);
  if (engine.IsModeActive() && AnyOf(flags, kBangBang)) return tovAndCut ? IDS_TOV_BANG : IDS_BANG;
  if (tovAndCut) return IDS_TOV_CUT;
  return std::nullopt;
}

int ChooseSource(std::int32_t commandA, std::int32_t commandB, const CommandTable& commands) {
  if (commandA != 0) return commands.Contains(commandA) ? 2 : 1;
  if (commandB != 0) return commands.Contains(commandB) ? 1 : 2;
  return 1;
}

std::optional<std::string> SourceNameOf(const std::string& scaleInput) {
  const auto underscore = scaleInput.find('_');
  if (underscore == std::string::npos) return std::nullopt;
  return scaleInput.substr(underscore + 1);
}

}  // namespace orv::load
