// An edit works on the value that its begin admitted, whole. Each action with a dialog is first confirmed
// undisturbed, which shows the tables that it writes, what it writes, and the host calls that it makes
// before its dialog is on the screen. Then, for each written table, from inside each of those calls in
// turn, the host gives the table fewer words, or other words, and notifies the plug-in that watches it, as a
// host does when the machine sends while the user waits. Confirmed the same way, the action must write what
// it wrote undisturbed, or what it writes when the table had that shape before the begin, or nothing: an
// edit of the table as it was admitted, or as it became before the admission, and never a table parsed
// anew, or parts of both. The first call from inside which it writes what it wrote undisturbed shows that
// the table was admitted by then, and ends the search for that table and that shape.

#include <windows.h>

#include <cstdio>

#include "conformance/Conformance.h"
#include "conformance/Scenarios.h"

namespace orv::sim {
namespace {

struct Written {
  std::string name;
  Payload value;
  bool operator==(const Written&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Written& written) {
  out << written.name << " (";
  for (const Word word : written.value.words()) out << ' ' << word;
  return out << " )";
}

// Where, and how, the host gives a table another shape.
struct Disturbance {
  std::optional<std::size_t> call;  // Among the action's host calls, from its begin; else before it.
  std::string table;
  Reshaping way;
};

struct Outcome {
  std::vector<Written> writes;
  std::vector<Request> asked;  // The host calls before the dialog opened, without their data.
};

Outcome Perform(const SampleAction& action, std::optional<Disturbance> disturbance) {
  PluginBench bench(TheSample().name, kLiveSlot);
  PrepareFor(bench, action);
  const auto reshape = [&] {
    Variable& variable = bench.ecu()[disturbance->table];
    variable.value = Reshaped(variable.value, disturbance->way);
    bench.host.Notify(bench.ecu(), disturbance->table);
  };
  if (disturbance && !disturbance->call) reshape();
  Outcome outcome;
  std::size_t calls = 0;
  bool open = false, inside = false;
  bench.host.intercept = [&](const Request& request, const std::function<Response()>& serve) {
    if (inside) return serve();
    const std::size_t call = calls++;
    if (request.service == HOST_WRITE_VALUE) outcome.writes.push_back({request.name, request.data});
    if (!open) outcome.asked.push_back({request.service, request.name, {}});
    const Response response = serve();
    if (disturbance && disturbance->call == call) {
      inside = true;
      reshape();
      inside = false;
    }
    return response;
  };
  bench.Begin(action, [&](Dialog& dialog) {
    open = true;
    if (dialog.IsOpen()) action.confirm(dialog);
  });
  bench.host.intercept = nullptr;
  SettleAndReset(bench);
  return outcome;
}

// The sample's actions that open a dialog; each is a test of its own.
const std::vector<SampleAction>& DialogActions() {
  static const std::vector<SampleAction> actions = [] {
    std::vector<SampleAction> each;
    for (const SampleAction& action : TheSample().actions) {
      if (EditsInADialog(action)) each.push_back(action);
    }
    return each;
  }();
  return actions;
}

class AdmittedValueConformance : public testing::TestWithParam<std::size_t> {};

TEST_P(AdmittedValueConformance, TheDialogEditsTheTableAsItWasAdmitted) {
  const SampleAction& action = DialogActions().at(GetParam());
  const ULONGLONG start = GetTickCount64();
  const Outcome clean = Perform(action, std::nullopt);
  int runs = 1;
  Names tables;
  for (const Written& written : clean.writes) {
    if (std::ranges::count(tables, written.name) == 0) tables.push_back(written.name);
  }
  for (const std::string& table : tables) {
    for (const Reshaping way : {Reshaping::Shorter, Reshaping::OtherWords}) {
      const Outcome before = Perform(action, Disturbance{std::nullopt, table, way});
      ++runs;
      for (std::size_t call = 0; call < clean.asked.size(); ++call) {
        ++runs;
        const Outcome outcome = Perform(action, Disturbance{call, table, way});
        // Admitted before that call: any later reading of the table would have found the new shape too.
        if (outcome.writes == clean.writes) break;
        if (outcome.writes.empty() || outcome.writes == before.writes) continue;
        EXPECT_THAT(outcome.writes, ElementsAreArray(clean.writes))
            << table << (way == Reshaping::Shorter ? " shortened" : " given other words")
            << " from inside call " << call + 1 << " of " << clean.asked.size() << " before the dialog, "
            << "service " << clean.asked[call].service << ' ' << clean.asked[call].name
            << "; with that shape before the begin it writes " << testing::PrintToString(before.writes);
      }
    }
  }
  std::printf("%s, %s: %zu tables written, %zu calls before the dialog, %d runs, %llu ms\n",
              TheSample().name.c_str(), action.label.c_str(), tables.size(), clean.asked.size(), runs,
              GetTickCount64() - start);
}

// A plug-in without dialogs has none of these tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AdmittedValueConformance);
INSTANTIATE_TEST_SUITE_P(Sample, AdmittedValueConformance,
                         testing::ValuesIn(ScenarioIndices(DialogActions().size())),
                         ScenarioTestNameOf<DialogActions>);

}  // namespace
}  // namespace orv::sim
