// A host whose calls fail, whose replies are truncated, oversized or scrambled, and which comes back in at
// the worst moments, with a user who operates controls at random. The fixture fails the test for a leak or a
// damaged table; the checked build traps the rest.
//
// SWEEP_SEED sets the first seed, and SWEEP_SECONDS goes on to further seeds for that long.
// The default seeds are shared among four tests, so that a program's tests can run side by side.

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <random>

#include "conformance/Conformance.h"

namespace orv::sim {
namespace {

constexpr unsigned kSeedsByDefault = 24;
constexpr int kDeepestReentry = 3;

class HostileHost {
 public:
  explicit HostileHost(unsigned seed)
      : random_(seed), bench_(TheSample().name, seed % 4 == 0 ? kOfflineSlot : kLiveSlot) {
    bench_.user.tolerant = true;
    bench_.host.eager = OneIn(4);
    bench_.user.duringEveryMessage = [this] { MaybeComeBackIn(); };
    bench_.host.intercept = [this](const Request&, const std::function<Response()>& serve) {
      return Answer(serve);
    };
  }

  void Sweep() {
    // Half the runs load a sound machine first, or few would get as far as a dialog.
    if (OneIn(2)) bench_.RunModule();
    oneFaultIn_ = Pick(std::vector{8u, 40u, 200u});
    bench_.RunModule();
    for (int step = 0; step < 12; ++step) {
      if (OneIn(3) && !bench_.sample.actions.empty()) Perform(Pick(bench_.sample.actions));
      Disturb();
      if (OneIn(2)) bench_.Settle();
    }
    bench_.user.duringEveryMessage = nullptr;
    bench_.host.intercept = nullptr;
  }

 private:
  unsigned Below(std::size_t limit) { return static_cast<unsigned>(random_() % limit); }
  bool OneIn(unsigned odds) { return odds != 0 && Below(odds) == 0; }
  template <class Item>
  const Item& Pick(const std::vector<Item>& items) {
    return items[Below(items.size())];
  }
  int AnyInteger() {
    const std::vector<int> edges{0, 1, 2, -1, 0x7FFF, 0x8000, 0xFFFF, 0x10000, INT_MAX, INT_MIN};
    return OneIn(3) ? static_cast<int>(random_()) : Pick(edges);
  }

  Response Answer(const std::function<Response()>& serve) {
    if (!OneIn(oneFaultIn_)) return serve();
    if (OneIn(3)) return Refusal(static_cast<int>(1 + Below(7)));
    Response response = serve();
    response.data = OneIn(2) ? Scrambled(response.data) : Misshapen(response.data);
    return response;
  }

  // Other contents in a shape that the host interface accepts.
  Payload Scrambled(const Payload& payload) {
    if (payload.len == kOneInteger) return AnyInteger();
    EcuTable words = payload.words();
    if (words.empty() || words.front() != payload.len) {
      std::string bytes = payload.data.value_or("");
      if (bytes.size() > 1) bytes[Below(bytes.size() - 1)] = static_cast<char>(random_());
      return Payload::Bytes(bytes);
    }
    if (OneIn(3)) words.resize(1 + Below(words.size() + 8));
    for (unsigned changes = Below(4); changes > 0; --changes)
      words[Below(words.size())] = static_cast<Word>(AnyInteger());
    return MakeTable({words.begin() + 1, words.end()});
  }

  Payload Misshapen(const Payload& payload) {
    if (OneIn(4)) return {};
    std::string bytes = payload.data.value_or("");
    bytes.resize(Below(bytes.size() + 9), 'x');
    return Payload::Bytes(bytes);
  }

  void Disturb() {
    const Sample& sample = bench_.sample;
    SimulatedEcu& ecu = bench_.ecu();
    switch (Below(8)) {
      case 0: return bench_.Close(), bench_.RunModule();
      case 1: return bench_.Reset();
      case 2: return bench_.host.SetConnected(ecu, OneIn(2));
      case 3: return bench_.host.Tick(ecu, static_cast<int>(Below(3000)));
      case 4: return bench_.Call(Pick(sample.exports), OneIn(3) ? sample.descriptor : Pick(ecu.AllNames()));
      case 5: return AskValueTexts();
      default: return ChangeAWatchedVariable();
    }
  }

  void ChangeAWatchedVariable() {
    if (bench_.sample.watches.empty()) return;
    Variable& variable = bench_.ecu()[Pick(bench_.sample.watches).variable];
    if (OneIn(4))
      variable.status =
          Pick(std::vector{AttributeClass::NotReceived, AttributeClass::InError, AttributeClass::Usable});
    bench_.Change(variable.name, Scrambled(variable.value));
  }

  void AskValueTexts() {
    for (const std::string& symbol : bench_.sample.textExports)
      bench_.plugin.ValueText(symbol, AnyInteger(), OneIn(2));
    for (const std::string& symbol : bench_.sample.machineTextExports) {
      for (const std::string& name : bench_.ecu().AllNames()) {
        bench_.plugin.ValueText(symbol, bench_.ecu().slot(), bench_.ecu().Id(name), AnyInteger(), OneIn(2));
      }
    }
  }

  void MaybeComeBackIn() {
    if (depth_ == kDeepestReentry || reentriesLeft_ == 0 || !OneIn(3)) return;
    ++depth_, --reentriesLeft_;
    Disturb();
    --depth_;
  }

  void Perform(const SampleAction& action) {
    bench_.Begin(action, [&](Dialog& dialog) {
      for (unsigned moves = Below(8); moves > 0 && dialog.IsOpen(); --moves)
        OneIn(4) ? Disturb() : Fiddle(dialog);
      if (dialog.IsOpen()) (OneIn(4) ? action.cancel : action.confirm)(dialog);
    });
  }

  void Fiddle(Dialog& dialog) {
    const HWND control = Pick(VisibleControls(dialog.hwnd()));
    const int id = GetDlgCtrlID(control);
    const std::string type = ClassOf(control);
    if (type == WC_BUTTONA && id != IDCANCEL) dialog.Click(id);
    if (type == WC_EDITA) dialog.Type(id, OneIn(5) ? "x" : std::to_string(AnyInteger()));
    if (type == WC_COMBOBOXA) dialog.ChooseIndex(id, static_cast<int>(Below(dialog.Entries(id).size() + 1)));
    if (type == WC_TABCONTROLA && !dialog.Tabs(id).empty())
      dialog.SelectTab(id, static_cast<int>(Below(dialog.Tabs(id).size())));
    if (type == TRACKBAR_CLASSA) dialog.Slide(id, AnyInteger());
    if (type == UPDOWN_CLASSA) dialog.Spin(id, OneIn(2) ? 2 : -2);
  }

  std::mt19937 random_;
  unsigned oneFaultIn_ = 0;
  int depth_ = 0;
  int reentriesLeft_ = 40;
  PluginBench bench_;
};

unsigned Setting(const char* name) {
  const char* value = std::getenv(name);
  return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : 0;
}

// The default seeds in groups, each a test of its own; the last group goes on for SWEEP_SECONDS.
constexpr unsigned kSeedGroups = 4;
constexpr unsigned kSeedsInAGroup = kSeedsByDefault / kSeedGroups;

class HostileHostConformance : public testing::TestWithParam<unsigned> {};

TEST_P(HostileHostConformance, NothingCrashesHangsOrLeaks) {
  const unsigned first = Setting("SWEEP_SEED") + GetParam() * kSeedsInAGroup;
  const bool last = GetParam() + 1 == kSeedGroups;
  const ULONGLONG deadline = GetTickCount64() + (last ? Setting("SWEEP_SECONDS") * 1000ull : 0);
  for (unsigned seed = first; seed < first + kSeedsInAGroup || GetTickCount64() < deadline; ++seed) {
    // Printed as well as traced: a crash would take the trace with it.
    std::printf("%u ", seed);
    SCOPED_TRACE(seed);
    HostileHost(seed).Sweep();
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileHostConformance, testing::Range(0u, kSeedGroups));

}  // namespace
}  // namespace orv::sim
