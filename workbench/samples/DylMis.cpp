#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr int kTime8VEdit = 1008;
constexpr int kCutoffCombo = 1087;

// Built from 5000, 4000, 3000, 2500 and 2000 microseconds for a full static ignition.
EcuMap CoilLoadMap() {
  return {.moduleWords = {2, 0, 0, 0, 0xFFFF},
          .vertical = {100, 200, 500, 1000, 20869, 25263, 32000, 36923, 43636},
          .horizontal = {8000, 10000, 12000, 14000, 16000},
          .cells = {273,   218,   163,   136,   109,   546,   436,   327,   273,   218,   1365,  1092,
                    819,   682,   546,   2730,  2184,  1638,  1365,  1092,  56989, 45593, 34197, 28489,
                    22791, 55186, 55186, 41387, 34497, 27597, 52428, 52428, 52428, 43690, 34952, 50417,
                    50417, 50417, 50417, 40331, 47659, 47659, 47659, 47659, 47659}};
}

void DescribeComplementary(SimulatedEcu& ecu) {
  EcuTable engine = MakeTable(std::vector<Word>(33));
  engine[6] = 4;     // Cylinders.
  engine[20] = 0x4;  // A static ignition...
  EcuTable sensors = MakeTable(std::vector<Word>(16));
  sensors[11] = 0x1;  // ... with a coil for each cylinder.
  ecu.AddTable("TAB_CNFENG", "Engine configuration", engine);
  ecu.AddTable("TAB_CNFVLM", "Sensor configuration", sensors);
  ecu.AddMap("MAP_COILLOAD_0", "Coil load", CoilLoadMap());
  ecu.AddTable("TAB_COILLOAD_0", "Coil loading times", MakeTable({5000, 4000, 3000, 2500, 2000}));
  ecu.Add("PERM_COUDECEL_0", "Deceleration cutoff", 1);
}

const SampleRegistration kSample({
    .name = "DylMis",
    .module = "DYLMIS",
    .exports = {"DEBSETCBO", "RSTSETCBO", "FEMSETCBO", "DEBSETCUT", "RSTSETCUT", "FEMSETCUT", "ERRSETCBO",
                "ERRSETCUT", "CONSETMIS", "DECSETMIS", "TIMSETMIS"},
    .actions = {{
                    .label = "Ignition coil loading",
                    .begin = "DEBSETCBO",
                    .reset = "RSTSETCBO",
                    .transmitted = "FEMSETCBO",
                    .failed = "ERRSETCBO",
                    .tag = "CBO_MAP_COILLOAD_0",
                    .object = "MAP_COILLOAD_0",
                    .dialog = 1004,
                    .confirm =
                        [](Dialog& dialog) {
                          dialog.Type(kTime8VEdit, "5500");
                          dialog.Ok();
                        },
                },
                {
                    .label = "Deceleration cutoff",
                    .begin = "DEBSETCUT",
                    .reset = "RSTSETCUT",
                    .transmitted = "FEMSETCUT",
                    .failed = "ERRSETCUT",
                    .tag = "CUT_PERM_COUDECEL_0",
                    .dialog = 1011,
                    .confirm =
                        [](Dialog& dialog) {
                          dialog.Choose(kCutoffCombo, "INJECTION+IGNITION");
                          dialog.Ok();
                        },
                    .writesUnchanged = "its OK writes the value even unchanged, to clear its two unused bits",
                }},
    .describe = DescribeComplementary,
});

}  // namespace
}  // namespace orv::sim
