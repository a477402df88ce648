#include "simulator/Sample.h"

namespace orv::sim {
namespace {

constexpr char kAvailability[] =
    "CN0=TMP_WATER_0 CN1=PRS_OILPRT_0 CN5=0x1000 FNC=RFNC_PRTWATER SUP=RPAG_PRTWATER DAT=MAP_PRTWATER_0\n"
    "CN0=PRS_OILPRT_0 FNC=RFNC_PRTOIL DAT=MAP_PRTOIL_0\n";
constexpr char kSelection[] = "CN0=PRS_OILPRT_0 CN1=TMP_WATER_0 DAT=MAP_PRTWATER_0 DAT=MAP_PRTOIL_0\n";

void DescribeProtections(SimulatedEcu& ecu) {
  ecu.Add("PRS_OILPRT_0", "Oil pressure");
  ecu.functions["RFNC_PRTWATER"] = std::nullopt;
  ecu.functions["RFNC_PRTOIL"] = std::nullopt;
  ecu.pages["RPAG_PRTWATER"] = std::nullopt;
  ecu.AddMap("MAP_PRTWATER_0", "Water temperature protection");
  ecu.AddMap("MAP_PRTOIL_0", "Oil pressure protection");
  ecu.AddDescriptor("DSC_PRT", {ecu.Add("TXT_PRTAVAIL", "Protections", kAvailability).id,
                                ecu.Add("TXT_PRTMEASURE", "Protection measures", kSelection).id,
                                ecu.Id(kSensorTable), ecu.Id(kCommandTable)});
}

const SampleRegistration kSample({
    .name = "OrvPrt",
    .module = "ORVPRT",
    .exports = {"RUNSETPRT", "CLSSETPRT", "SENSETPRT", "CMDSETPRT", "CONSETPRT", "DECSETPRT", "TIMSETPRT"},
    .descriptor = "DSC_PRT",
    .watches = {{kSensorTable, "SENSETPRT"}, {kCommandTable, "CMDSETPRT"}},
    .describe = DescribeProtections,
});

}  // namespace
}  // namespace orv::sim
