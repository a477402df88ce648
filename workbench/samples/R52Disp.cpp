#include "simulator/Sample.h"

namespace orv::sim {
namespace {

// Running, usage ready and phased on its main mark; no regulation or protection at work.
constexpr int kSpeedStatus = 0x1006 | 0x40;
constexpr int kPhaseStatus = 0x0006;

void DescribeDisplays(SimulatedEcu& ecu) {
  ecu.Add("FLAG_RPMMES_0", "Engine speed measurement status", kSpeedStatus);
  ecu.Add("FLAG_PHAMES_0", "Phase measurement status", kPhaseStatus);
  ecu.Add("FLAG_ETARGL_0", "Engine regulation state", 0);
  ecu.Add("FLAG_PRTTRQ_0", "Torque protection state", 0);
  ecu.Add("FLAG_PRTSTP_0", "Engine stop protection state", 0);
  for (const char* text : {"ETAT_REGIME", "ETAT_MOTEUR", "ETAT_REGUL", "ETAT_PRTTRQ", "ETAT_PRTSTP"})
    ecu.Add(text, "Display text", "");
}

SampleAction Display(const std::string& label, const std::string& object) {
  return {.label = label,
          .begin = "DEB" + object,
          .reset = "RST" + object,
          .tag = "D" + object,
          .endsItself = false};
}

const SampleRegistration kSample({
    .name = "R52Disp",
    .module = "R52DISP",
    .exports = {"DEBENGSTA", "RSTENGSTA", "REGENGSTA", "PHAENGSTA", "DEBRGLSTA", "RSTRGLSTA", "VALRGLSTA",
                "VALTRQSTA", "VALSTPSTA"},
    .textExports = {"CMDPSHPLL", "CMDPKHLD"},
    .watches = {{"FLAG_RPMMES_0", "REGENGSTA"},
                {"FLAG_PHAMES_0", "PHAENGSTA"},
                {"FLAG_ETARGL_0", "VALRGLSTA"},
                {"FLAG_PRTTRQ_0", "VALTRQSTA"},
                {"FLAG_PRTSTP_0", "VALSTPSTA"}},
    .actions = {Display("Engine display", "ENGSTA"), Display("Regulation display", "RGLSTA")},
    .describe = DescribeDisplays,
});

}  // namespace
}  // namespace orv::sim
