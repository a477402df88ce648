// Opening a dialog with variable lists on a large machine makes the same host calls, in the same order and
// with the same payloads, and its lists show the same entries, as when its fingerprint was recorded.
//
// PICKER_LOGS=print prints each log in full with its fingerprint; tools/record-picker-logs records the
// fingerprints of PickerLogs.inc anew after a change of host calls that is meant, and the logs beside them in
// PickerLogs.txt.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "conformance/Conformance.h"
#include "simulator/BaseEngine.h"
#include "simulator/Dialog.h"
#include "ui/Texts.h"

namespace orv::sim {
namespace {

struct Fingerprint {
  const char* plugin;
  const char* dialog;
  const char* fingerprint;
};

const std::vector<Fingerprint> kRecorded{
#include "conformance/PickerLogs.inc"
};

constexpr std::size_t kVariables = 1000;
constexpr char kAddedPrefix[] = "LISTED_VALUE_";

bool Printing() {
  const char* setting = std::getenv("PICKER_LOGS");
  return setting && std::strcmp(setting, "print") == 0;
}

// FNV-1a over every byte of the log.
class Digest {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
    hash_ = (hash_ ^ 0xFF) * 0x100000001b3ull;  // Ends each part, so that parts cannot run together.
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Opening {
  std::string log;  // One line for each host call, then each list's entries.
  std::string fingerprint;
  std::size_t longestList = 0;
};

// The calls that the plug-in made from its begin export until the dialog was ready, and what its lists show.
Opening Record(const std::vector<Request>& requests, const Dialog& dialog) {
  Opening opening;
  Digest digest;
  for (const Request& request : requests) {
    digest.Add(std::to_string(request.service));
    digest.Add(request.name);
    digest.Add(std::to_string(request.data.len));
    digest.Add(request.data.data.value_or(std::string()));
    opening.log +=
        Format("%#x %s %s\n", request.service, request.name.c_str(), Describe(request.data).c_str());
  }
  for (const HWND control : VisibleControls(dialog.hwnd())) {
    if (ClassOf(control) != WC_COMBOBOXA) continue;
    const int id = GetDlgCtrlID(control);
    const Names entries = dialog.Entries(id);
    opening.longestList = std::max(opening.longestList, entries.size());
    opening.log += Format("list %d shows \"%s\" of %zu:\n", id, dialog.Text(id).c_str(), entries.size());
    digest.Add(dialog.Text(id));
    for (const std::string& entry : entries) {
      digest.Add(entry);
      opening.log += "  " + entry + '\n';
    }
  }
  opening.fingerprint = digest.Hex();
  return opening;
}

TEST(PickerLogConformance, DialogsWithVariableListsCallTheHostAsRecorded) {
  std::map<std::string, std::string> recorded;
  for (const Fingerprint& entry : kRecorded) {
    if (entry.plugin == TheSample().name) recorded[entry.dialog] = entry.fingerprint;
  }
  for (const SampleAction& action : TheSample().actions) {
    if (action.dialog == 0 || action.file) continue;
    SCOPED_TRACE(action.label);
    PluginBench bench(TheSample().name);
    SimulatedEcu& ecu = bench.ecu();
    if (action.prepare) action.prepare(ecu);
    for (std::size_t added = ecu.AllNames().size(); added < kVariables; ++added) {
      const std::string number = std::to_string(added);
      ecu.AddListed(kAddedPrefix + number, "Listed value " + number, kClassSel);
    }
    const auto addedCount = static_cast<std::size_t>(std::ranges::count_if(
        ecu.AllNames(), [](const std::string& name) { return name.starts_with(kAddedPrefix); }));
    bench.RunModule();
    bench.Settle();
    ecu.Forget();
    Opening opening;
    bench.Begin(action, [&](Dialog& dialog) {
      opening = Record(ecu.log(), dialog);
      action.cancel(dialog);
    });
    bench.Settle();
    bench.Messages();
    if (opening.longestList < addedCount) continue;  // No list that offers the machine's variables.

    if (Printing()) {
      std::printf("== %s: %s\n%s", TheSample().name.c_str(), action.label.c_str(), opening.log.c_str());
      std::printf("{\"%s\", \"%s\", \"%s\"},\n", TheSample().name.c_str(), action.label.c_str(),
                  opening.fingerprint.c_str());
    }
    const auto found = recorded.find(action.label);
    if (found == recorded.end()) {
      ADD_FAILURE() << "no fingerprint recorded: " << opening.fingerprint;
      continue;
    }
    EXPECT_EQ(opening.fingerprint, found->second) << "the host calls or the lists changed";
    recorded.erase(found);
  }
  for (const auto& [dialog, fingerprint] : recorded)
    ADD_FAILURE() << dialog << " no longer lists the machine";
}

}  // namespace
}  // namespace orv::sim
