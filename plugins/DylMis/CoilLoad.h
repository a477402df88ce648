#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ecu/EcuTable.h"

namespace orv::mis {

// The supply voltages of the coil load map's columns, in millivolts.
constexpr std::array<Word, 5> kVoltages{8000, 10000, 12000, 14000, 16000};
// Microseconds of coil loading at each of them.
using CoilTimes = std::array<unsigned, kVoltages.size()>;

constexpr unsigned kLongestCoilTime = 15000;
constexpr unsigned kMostCylinders = 12;

enum class Ignition { Unknown, Distributed, TwinSpark, FullStatic };

struct IgnitionSetup {
  Ignition type = Ignition::Unknown;
  unsigned cylinders = 0;  // Counts for a distributed ignition only.
};

// The ignition that the engine and sensor configuration tables describe.
IgnitionSetup EngineIgnition(const EcuTable& engine, const EcuTable& sensors);
unsigned CylindersOf(const EcuTable& engine);

// Microseconds times revolutions per minute in one engine cycle for one coil. Nothing for a distributed
// ignition of no cylinders.
std::optional<std::uint32_t> CycleConstant(const IgnitionSetup& ignition);

// The coil load map for these times: a line for each speed at which a coil has just the time it needs,
// and a few slow ones; in each cell the crank angle of coil loading.
EcuTable BuildCoilLoadMap(std::uint32_t cycle, const CoilTimes& times);

// The table that keeps the times in the ECU.
EcuTable CoilTimeTable(const CoilTimes& times);
bool IsCoilTimeTable(const EcuTable& table);

// The times to start from: those that the ECU keeps when its map was built from them, or else those that
// the map gives at 3000 rpm or above, and the longest time where it gives none.
CoilTimes InitialTimes(const EcuTable& map, const EcuTable& timeTable, const IgnitionSetup& ignition);

}  // namespace orv::mis
