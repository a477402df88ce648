// An edit works on the value that its begin admitted, whole. Each action with a dialog is first confirmed
// undisturbed, which shows the tables that it writes, what it writes, and the host calls that it makes
// before its dialog is on the screen. Then, for each written table, from inside each of those calls in
// turn, the host gives the table fewer words, or other words, and notifies the plug-in that watches it, as a
// host does when the machine sends while the user waits. Confirmed the same way, the action must write what
// it wrote undisturbed, or what it writes when the table had that shape before the begin, or nothing: an
// edit of the table as it was admitted, or as it became before the admission, and never a table parsed
// anew, or parts of both. The first call from inside which it writes what it wrote undisturbed shows that
// the table was admitted by then, and ends the search for that table and that shape.
//
// From there on, an OK that changes nothing must write what it writes undisturbed, or nothing: never the
// table as it was admitted over the newer one that the host now holds. An action whose OK writes even
// what is unchanged says why in its declaration.
//
// An action whose confirmation writes no table says why in its declaration; any other must write one, for
// this test has nothing to disturb without it.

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

Outcome Perform(const SampleAction& action, const Script& confirm, std::optional<Disturbance> disturbance) {
  PluginBench bench(TheSample().name, kLiveSlot);
  PrepareFor(bench, action);
  const auto reshape = [&] {
    Variable& variable = bench.ecu()[disturbance->table];
    Payload reshaped = Reshaped(variable, disturbance->way);
    EXPECT_NE(reshaped, variable.value) << disturbance->table << " was not reshaped";
    variable.value = std::move(reshaped);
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
    if (dialog.IsOpen()) confirm(dialog);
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

std::string Describe(const Disturbance& disturbance, const Outcome& clean) {
  const std::size_t call = *disturbance.call;
  return disturbance.table + (disturbance.way == Reshaping::Shorter ? " shortened" : " given other words") +
         " from inside call " + std::to_string(call + 1) + " of " + std::to_string(clean.asked.size()) +
         " before the dialog, service " + std::to_string(clean.asked[call].service) + ' ' +
         clean.asked[call].name;
}

TEST_P(AdmittedValueConformance, TheDialogEditsTheTableAsItWasAdmitted) {
  const SampleAction& action = DialogActions().at(GetParam());
  const ULONGLONG start = GetTickCount64();
  const Script untouched = [](Dialog& dialog) { dialog.Ok(); };
  const Outcome clean = Perform(action, action.confirm, std::nullopt);
  const Outcome still = Perform(action, untouched, std::nullopt);
  int runs = 2;
  Names tables;
  for (const Written& written : clean.writes) {
    if (std::ranges::count(tables, written.name) == 0) tables.push_back(written.name);
  }
  if (action.writesNoTable.empty()) {
    EXPECT_THAT(tables, testing::Not(IsEmpty())) << action.label << " writes nothing to disturb";
  } else {
    EXPECT_THAT(tables, IsEmpty()) << action.label
                                   << " was declared to write nothing: " << action.writesNoTable;
  }
  for (const std::string& table : tables) {
    for (const Reshaping way : {Reshaping::Shorter, Reshaping::OtherWords}) {
      const Outcome before = Perform(action, action.confirm, Disturbance{std::nullopt, table, way});
      ++runs;
      std::optional<std::size_t> admitted;
      for (std::size_t call = 0; call < clean.asked.size() && !admitted; ++call) {
        ++runs;
        const Disturbance disturbance{call, table, way};
        const Outcome outcome = Perform(action, action.confirm, disturbance);
        // Admitted before that call: any later reading of the table would have found the new shape too.
        if (outcome.writes == clean.writes) admitted = call;
        if (admitted || outcome.writes.empty() || outcome.writes == before.writes) continue;
        EXPECT_THAT(outcome.writes, ElementsAreArray(clean.writes))
            << Describe(disturbance, clean) << "; with that shape before the begin it writes "
            << testing::PrintToString(before.writes);
      }
      // Once the table is admitted, the first call and the last before the dialog.
      if (!admitted || !action.writesUnchanged.empty()) continue;
      for (const std::size_t call : {*admitted, clean.asked.size() - 1}) {
        ++runs;
        const Disturbance disturbance{call, table, way};
        const Outcome outcome = Perform(action, untouched, disturbance);
        if (outcome.writes.empty() || outcome.writes == still.writes) continue;
        ADD_FAILURE() << "An OK that changed nothing wrote " << testing::PrintToString(outcome.writes)
                      << " with " << Describe(disturbance, clean) << "; undisturbed it writes "
                      << testing::PrintToString(still.writes);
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
