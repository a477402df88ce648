#include "CoilLoad.h"

#include <algorithm>

#include "ecu/EcuMap.h"

namespace orv::mis {
namespace {

// In the engine configuration table.
constexpr std::size_t kEngineWords = 34;
constexpr std::size_t kCylindersWord = 6;
constexpr std::size_t kIgnitionWord = 20;
constexpr Word kDistributed = 0x1;
constexpr Word kTwinSpark = 0x2;
constexpr Word kStatic = 0x4;
// In the sensor configuration table: a static ignition with any of these coils is a full static one.
constexpr std::size_t kSensorWords = 17;
constexpr std::size_t kCoilOutputsWord = 11;
constexpr Word kFullStaticOutputs = 0x7F;

constexpr std::uint32_t kFullCycle = 120'000'000;  // Two revolutions, in microseconds times rpm.
constexpr std::uint32_t kHalfCycle = 60'000'000;
constexpr unsigned kCoilSettling = 750;  // Microseconds that a coil needs beyond its loading time.
constexpr std::uint32_t kLongestSpeed = 0xFFFF;
constexpr std::array<std::uint32_t, 4> kSlowSpeeds{100, 200, 500, 1000};
// The header words 4 to 8 of the map.
constexpr std::array<Word, 5> kMapModuleWords{2, 0, 0, 0, 0xFFFF};

constexpr std::size_t kTimeTableWords = 6;
constexpr std::uint32_t kLowestDerivingSpeed = 3000;

// Degrees of crank angle in hundredths, and the EcuAngle of a cycle.
constexpr double kCycleHundredths = 72000;
constexpr double kCycleAngle = 65536;

// Every step rounds as the ECU's own tools always have, so that a map they made is recognised.
Word CoilAngle(std::uint32_t cycle, std::uint32_t speed, unsigned time) {
  const double longest = static_cast<double>(cycle) / speed - kCoilSettling;
  const double loading = std::max(0.0, std::min<double>(time, longest));
  const double angle = loading * kCycleAngle * speed / kFullCycle + 0.5;
  const auto hundredths = static_cast<std::uint64_t>(angle * kCycleHundredths / kCycleAngle + 0.5);
  const std::uint64_t tenths = hundredths / 10 + (hundredths % 10 >= 5 ? 1 : 0);
  return static_cast<Word>(tenths * 655360 / 72000);
}

CoilTimes StoredTimes(const EcuTable& timeTable) {
  CoilTimes times{};
  for (std::size_t i = 0; i < times.size(); ++i) times[i] = timeTable[1 + i];
  return times;
}

bool MapMatchesTimes(const EcuTable& map, const EcuTable& timeTable, const IgnitionSetup& ignition) {
  const auto cycle = CycleConstant(ignition);
  return cycle && IsCoilTimeTable(timeTable) && BuildCoilLoadMap(*cycle, StoredTimes(timeTable)) == map;
}

CoilTimes DerivedTimes(const EcuTable& table) {
  CoilTimes times;
  times.fill(kLongestCoilTime);
  const auto map = EcuMap::From(table);
  if (!map) return times;
  const auto line =
      std::ranges::find_if(map->vertical, [](Word speed) { return speed >= kLowestDerivingSpeed; });
  if (line == map->vertical.end()) return times;
  const std::uint32_t cycle = kFullCycle / *line;
  const auto at = static_cast<std::size_t>(line - map->vertical.begin());
  for (std::size_t column = 0; column < std::min(map->columns(), times.size()); ++column) {
    if (map->horizontal[column] != kVoltages[column]) continue;
    times[column] = static_cast<std::uint32_t>(cycle * map->at(at, column)) >> 16;
  }
  return times;
}

}  // namespace

unsigned CylindersOf(const EcuTable& engine) {
  return engine.size() > kCylindersWord ? engine[kCylindersWord] : 0;
}

IgnitionSetup EngineIgnition(const EcuTable& engine, const EcuTable& sensors) {
  if (engine.size() != kEngineWords) return {};
  const Word type = engine[kIgnitionWord];
  const unsigned cylinders = CylindersOf(engine);
  if (type & kDistributed) return {Ignition::Distributed, cylinders};
  if (type & kTwinSpark) return {Ignition::TwinSpark, cylinders};
  if (!(type & kStatic)) return {Ignition::Unknown, cylinders};
  const bool fullStatic = sensors.size() == kSensorWords && (sensors[kCoilOutputsWord] & kFullStaticOutputs);
  return {fullStatic ? Ignition::FullStatic : Ignition::TwinSpark, cylinders};
}

std::optional<std::uint32_t> CycleConstant(const IgnitionSetup& ignition) {
  switch (ignition.type) {
    case Ignition::Distributed:
      // The dialog offers at most twelve cylinders, but the ECU's count divides the cycle whatever it is.
      if (ignition.cylinders == 0) return std::nullopt;
      return kFullCycle / ignition.cylinders;
    case Ignition::TwinSpark: return kHalfCycle;
    case Ignition::FullStatic:
    case Ignition::Unknown: return kFullCycle;
  }
  return kFullCycle;
}

EcuTable BuildCoilLoadMap(std::uint32_t cycle, const CoilTimes& times) {
  std::vector<std::uint32_t> speeds(kSlowSpeeds.begin(), kSlowSpeeds.end());
  for (const unsigned time : times) speeds.push_back(std::min(cycle / (time + kCoilSettling), kLongestSpeed));
  std::ranges::sort(speeds);
  speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());

  EcuMap map{.moduleWords = kMapModuleWords, .horizontal = {kVoltages.begin(), kVoltages.end()}};
  for (const std::uint32_t speed : speeds) {
    map.vertical.push_back(static_cast<Word>(speed));
    for (const unsigned time : times) map.cells.push_back(CoilAngle(cycle, speed, time));
  }
  return map.ToTable();
}

EcuTable CoilTimeTable(const CoilTimes& times) {
  std::vector<Word> body;
  for (const unsigned time : times) body.push_back(static_cast<Word>(time));
  return MakeTable(body);
}

bool IsCoilTimeTable(const EcuTable& table) { return HasWordCount(table, kTimeTableWords); }

CoilTimes InitialTimes(const EcuTable& map, const EcuTable& timeTable, const IgnitionSetup& ignition) {
  return MapMatchesTimes(map, timeTable, ignition) ? StoredTimes(timeTable) : DerivedTimes(map);
}

}  // namespace orv::mis
