#include "simulator/Sample.h"

namespace orv::sim {
namespace {

void PutWord(std::string& file, Word word) {
  file += static_cast<char>(word & 0xFF);
  file += static_cast<char>(word >> 8);
}

// A file of the older product with two axes: a count byte for each, the axes, then the cells, as words or
// bytes.
std::string TwoAxisFile(const std::vector<Word>& lines, const std::vector<Word>& columns,
                        const std::vector<Word>& cells, bool byteCells = false) {
  std::string file = "QM";
  file += static_cast<char>(lines.size());
  file += static_cast<char>(columns.size());
  for (const Word point : lines) PutWord(file, point);
  for (const Word point : columns) PutWord(file, point);
  for (const Word cell : cells) byteCells ? void(file += static_cast<char>(cell)) : PutWord(file, cell);
  return file;
}

std::string OneAxisFile(const std::vector<Word>& points, const std::vector<Word>& values) {
  std::string file = "QM";
  file += static_cast<char>(points.size());
  for (const Word point : points) PutWord(file, point);
  for (const Word value : values) PutWord(file, value);
  return file;
}

const std::vector<Word> kLoads{20, 60, 100};
const std::vector<Word> kSpeeds{1000, 3000, 5000, 7000};

const std::string kInjectionFile =
    TwoAxisFile(kLoads, kSpeeds, {800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900});
const std::string kIgnitionFile =
    TwoAxisFile(kLoads, kSpeeds, {10, 14, 18, 22, 8, 12, 16, 20, 6, 10, 14, 18}, true);
const std::string kInjectorFile = OneAxisFile({6, 10, 14}, {300, 200, 100});
const std::string kCoilFile = TwoAxisFile(kLoads, kSpeeds, {40, 38, 36, 34, 42, 40, 38, 36, 44, 42, 40, 38});
const std::string kPhaseFile =
    TwoAxisFile(kLoads, kSpeeds, {360, 370, 380, 390, 350, 360, 370, 380, 340, 350, 360, 370});

void DescribeConversion(SimulatedEcu& ecu) {
  ecu.AddMap("MAP_INJTIME", "Injection time");
  ecu.AddMap("MAP_IGNADV", "Ignition advance");
  ecu.AddMap("MAP_INJCOR", "Injectors correction");
  ecu.AddMap("MAP_COILLOAD", "Ignition coil load");
  ecu.AddMap("MAP_INJPHASE", "Injection phase");
}

SampleAction Import(const std::string& label, const std::string& begin, const std::string& map,
                    const std::string& file) {
  return {.label = label,
          .begin = begin,
          .reset = "RSTSETCNV",
          .transmitted = "FEMSETCNV",
          .failed = "ERRSETCNV",
          .tag = "I" + map,
          .object = map,
          .file = file};
}

const SampleRegistration kSample({
    .name = "OrvCnv",
    .module = "ORVCNV",
    .exports = {"DEBCNVESS", "DEBCNVALL", "DEBCNVINJ", "DEBCNVCBO", "DEBCNVPHA", "RSTSETCNV", "FEMSETCNV",
                "ERRSETCNV", "CONSETCNV", "DECSETCNV", "TIMSETCNV"},
    .actions = {Import("Injection map", "DEBCNVESS", "MAP_INJTIME", kInjectionFile),
                Import("Ignition map", "DEBCNVALL", "MAP_IGNADV", kIgnitionFile),
                Import("Injectors correction", "DEBCNVINJ", "MAP_INJCOR", kInjectorFile),
                Import("Ignition coil load map", "DEBCNVCBO", "MAP_COILLOAD", kCoilFile),
                Import("Injection phase map", "DEBCNVPHA", "MAP_INJPHASE", kPhaseFile)},
    .describe = DescribeConversion,
});

}  // namespace
}  // namespace orv::sim
