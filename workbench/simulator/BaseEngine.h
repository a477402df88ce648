#pragma once

#include "simulator/SimulatedEcu.h"

namespace orv::sim {

// The variable classes of the sample machine: one bit for each of the host's user lists.
constexpr std::uint32_t kClassSel = 1 << 0;
constexpr std::uint32_t kClassSxc = 1 << 1;
constexpr std::uint32_t kClassSyc = 1 << 2;
constexpr std::uint32_t kClassPil = 1 << 3;
constexpr std::uint32_t kClassPid = 1 << 4;
constexpr std::uint32_t kClassRme = 1 << 5;
constexpr std::uint32_t kClassRxc = 1 << 6;
constexpr std::uint32_t kClassRyc = 1 << 7;
constexpr std::uint32_t kClassInf = 1 << 8;
constexpr std::uint32_t kClassAan = 1 << 9;
constexpr std::uint32_t kClassArs = 1 << 10;

constexpr int kLimitedRights = 6;

// Type codes of the input table.
constexpr Word kMeasuredInput = 0x0100;
constexpr Word kUnmeasuredInput = 0xFFFF;

// The input and command tables that the modules share.
constexpr char kSensorTable[] = "TAB_CNFSEN";
constexpr char kCommandTable[] = "TAB_CNFCMD";

constexpr char kEngineSpeed[] = "ENGINE_RPMMES_0";      // "Engine speed"
constexpr char kThrottle[] = "POS_THROTTLE_0";          // "Throttle position"
constexpr char kManifoldPressure[] = "PRS_MANIFOLD_0";  // "Manifold pressure"
constexpr char kWaterTemperature[] = "TMP_WATER_0";     // "Water temperature"

// What every sample builds on: the user lists, the two shared tables and four measured inputs.
void DescribeBaseEngine(SimulatedEcu& ecu);

// Adds the input's record to the shared input table, or changes its type. Gives the record's first word.
std::size_t DeclareInput(SimulatedEcu& ecu, const std::string& input, Word typeCode = kMeasuredInput);
void DeclareCommand(SimulatedEcu& ecu, Word code);

}  // namespace orv::sim
