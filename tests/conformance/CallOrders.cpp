// Orders of host calls that the host can see, and that show when two of the calls fail: each failure is
// shown as it happens, so the order of the calls is the order of the error boxes.

#include <algorithm>
#include <map>
#include <set>

#include "conformance/Conformance.h"

namespace orv::sim {
namespace {

// What ERR asks about the failed table after its error code, by the modules whose message names the table.
const std::vector<HostService> kErrorTextFirst{HOST_GET_ERROR_TEXT, HOST_GET_CAPTION};
const std::vector<HostService> kCaptionFirst{HOST_GET_CAPTION, HOST_GET_ERROR_TEXT};
const std::map<std::string, std::vector<HostService>> kTransmissionErrorReads = {
    {"OrvPil", kErrorTextFirst}, {"OrvPid", kErrorTextFirst}, {"OrvApr", kCaptionFirst},
    {"OrvTur", kCaptionFirst},   {"OrvVit", kCaptionFirst},   {"OrvDep", kCaptionFirst},
    {"OrvWhl", kCaptionFirst},
};

// The captions and error texts asked about `name` after its error code.
std::vector<HostService> ReadsAfterErrorCode(const std::vector<Request>& log, const std::string& name) {
  auto request = std::find_if(log.begin(), log.end(), [&](const Request& asked) {
    return asked.service == HOST_GET_ERROR_CODE && asked.name == name;
  });
  std::vector<HostService> reads;
  for (; request != log.end(); ++request) {
    const bool read = request->service == HOST_GET_CAPTION || request->service == HOST_GET_ERROR_TEXT;
    if (read && request->name == name) reads.push_back(request->service);
  }
  return reads;
}

TEST(CallOrderConformance, TransmissionErrorsReadCaptionAndErrorTextInTheModulesOrder) {
  const auto expected = kTransmissionErrorReads.find(TheSample().name);
  if (expected == kTransmissionErrorReads.end()) GTEST_SKIP() << "no caption in its transmission errors";
  bool failed = false;
  for (const SampleAction& action : TheSample().actions) {
    if (action.failed.empty()) continue;
    SCOPED_TRACE(action.label);
    PluginBench bench(TheSample().name);
    if (action.prepare) action.prepare(bench.ecu());
    bench.RunModule();
    bench.Settle();
    for (const std::string& name : bench.ecu().AllNames()) bench.ecu()[name].errorCode = HOST_ERR_ACTION;
    bench.user.tolerant = true;
    bench.ecu().Forget();
    bench.Begin(action, action.dialog ? action.confirm : Script());
    bench.Settle();
    for (const Request& request : bench.ecu().log()) {
      if (request.service != HOST_GET_ERROR_CODE) continue;
      failed = true;
      EXPECT_EQ(ReadsAfterErrorCode(bench.ecu().log(), request.name), expected->second) << request.name;
      break;
    }
    bench.Messages();
  }
  EXPECT_TRUE(failed) << "no action of the sample saw its transmission fail";
}

// The user lists that RUN asks for, in their order, by module.
const std::map<std::string, Names> kUserListsRead = {
    {"OrvXcan", {"VALUSER_LSTSEL", "VALUSER_LSTINF", "VALUSER_LSTRME"}},
    {"OrvYcan", {"VALUSER_LSTSEL", "VALUSER_LSTINF", "VALUSER_LSTRME"}},
    {"OrvPil", {"VALUSER_LSTSEL", "VALUSER_LSTRME", "VALUSER_LSTRXC", "VALUSER_LSTRYC"}},
    {"OrvPid", {"VALUSER_LSTSEL", "VALUSER_LSTPID", "VALUSER_LSTRME", "VALUSER_LSTRXC", "VALUSER_LSTRYC"}},
    {"OrvFfl",
     {"VALUSER_LSTSEL", "VALUSER_LSTSXC", "VALUSER_LSTSYC", "VALUSER_LSTPIL", "VALUSER_LSTPID",
      "VALUSER_LSTAAN", "VALUSER_LSTARS"}},
};

TEST(CallOrderConformance, RunReadsTheUserListsInTheModulesOrder) {
  const auto expected = kUserListsRead.find(TheSample().name);
  if (expected == kUserListsRead.end()) GTEST_SKIP() << "reads the lists in the order of their bits";
  PluginBench bench(TheSample().name);
  bench.RunModule();
  EXPECT_EQ(bench.ecu().NamesAsked(HOST_GET_USER_VALUE), expected->second);
}

// The modules whose transmissions ask for the machine's link state before they look at the slot.
const std::set<std::string> kLinkStateBeforeSlot = {"DylMis", "OrvCal", "OrvCnv"};

TEST(CallOrderConformance, AnOfflineEditAsksForTheLinkStateWhereTheModuleDoes) {
  if (!kLinkStateBeforeSlot.contains(TheSample().name)) GTEST_SKIP() << "looks at the slot first";
  for (const SampleAction& action : TheSample().actions) {
    if (action.needsMachine) continue;
    SCOPED_TRACE(action.label);
    PluginBench bench(TheSample().name, kOfflineSlot);
    if (action.prepare) action.prepare(bench.ecu());
    bench.RunModule();
    bench.Settle();
    bench.ecu().Forget();
    bench.Begin(action, action.dialog ? action.confirm : Script());
    bench.Settle();
    EXPECT_THAT(bench.ecu().NamesAsked(HOST_GET_LINK_STATE), SizeIs(1));
    EXPECT_THAT(bench.ecu().NamesAsked(HOST_TRANSFER), IsEmpty());
    EXPECT_THAT(bench.ecu().Ended(), ElementsAre(action.tag));
  }
}

}  // namespace
}  // namespace orv::sim
