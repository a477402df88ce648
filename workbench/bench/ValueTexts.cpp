#include "ValueTexts.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "HostTiming.h"
#include "host/Host.h"
#include "host/Libraries.h"
#include "simulator/HostHeap.h"

namespace orv::sim {
namespace {

constexpr double kMostTimesSnprintf = 5;
constexpr int kRounds = 9;
// Long beside the counter's resolution, short beside the system's interruptions.
constexpr double kRoundSeconds = 0.01;
constexpr std::size_t kBlockSize = 16;
constexpr int kBlocksEachPass = 100;

const std::vector<int> kValues{0, 1, 2, 3, 5, 10, 100, 1000, 0x7FFF, 0x8000, 0xFFFF, -1};
// A machine's export is asked of every variable, with fewer values.
const std::vector<int> kMachineValues{0, 1, 100, 0x8000};

using TextExport = char*(WINAPI*)(int value, int difference);
using MachineTextExport = char*(WINAPI*)(unsigned slot, int id, int value, int difference);
using Input = std::function<char*()>;  // One call of an export.

// The run-time's heap, and the simulator's watch over it, which the real host does not keep.
struct HostHeap {
  using Allocate = void* (*)(std::size_t);
  using Free = void (*)(void*);

  HostHeap() {
    heap::Prepare();
    const HMODULE runtime = GetModuleHandleW(L"msvcr100.dll");
    allocate = FindEntry<Allocate>(runtime, "malloc");
    free = FindEntry<Free>(runtime, "free");
    const FARPROC watched = runtime ? heap::Substitute(runtime, "malloc") : nullptr;
    watchedAllocate = reinterpret_cast<Allocate>(reinterpret_cast<void*>(watched));
    if (!allocate || !free || !watchedAllocate) throw std::runtime_error("the host's run-time is missing");
  }

  Allocate allocate;
  Free free;
  Allocate watchedAllocate;  // Freed by heap::Free.
};

// Work repeated often enough that one round of it lasts long beside the counter's resolution.
class Pass {
 public:
  Pass(std::function<void()> once, double count) : once_(std::move(once)), count_(count) {
    repetitions_ = std::clamp(static_cast<int>(kRoundSeconds / std::max(SecondsOf(once_), 1e-9)), 1, 100000);
  }

  // Seconds for each of the `count` that a pass does.
  double SecondsEach() const {
    const double seconds = SecondsOf([&] {
      for (int repetition = 0; repetition < repetitions_; ++repetition) once_();
    });
    return seconds / (repetitions_ * count_);
  }
  int repetitions() const { return repetitions_; }

 private:
  std::function<void()> once_;
  double count_;
  int repetitions_;
};

// What an export is measured against, and what is left out of its figure.
struct Yardsticks {
  explicit Yardsticks(const HostHeap& heap)
      : snprintf_(
            [&heap, value = 0]() mutable {
              for (int block = 0; block < kBlocksEachPass; ++block) {
                auto* text = static_cast<char*>(heap.allocate(kBlockSize));
                std::snprintf(text, kBlockSize, "%8d", value++);
                heap.free(text);
              }
            },
            kBlocksEachPass),
        watched_(
            [&heap] {
              for (int block = 0; block < kBlocksEachPass; ++block)
                heap::Free(heap.watchedAllocate(kBlockSize));
            },
            kBlocksEachPass),
        bare_(
            [&heap] {
              for (int block = 0; block < kBlocksEachPass; ++block) heap.free(heap.allocate(kBlockSize));
            },
            kBlocksEachPass) {}

  // The value written into a block that the host then frees.
  double Snprintf() const { return snprintf_.SecondsEach(); }
  // What watching a block costs, from its allocation to its release.
  double Watch() const { return std::max(watched_.SecondsEach() - Bare(), 0.0); }
  double Bare() const { return bare_.SecondsEach(); }

 private:
  Pass snprintf_, watched_, bare_;
};

struct Figures {
  double times = 0;  // The export's own cost in snprintfs.
  double own = 0;
  double call = 0;
  double requests = 0;
};

// Round by round, the export and its yardsticks are measured close together, so that a busy system slows
// them alike. The host's share is timed at its entry, along with what the timing adds; the blocks of the
// host's heap are the text and the data of each request.
Figures Measure(const std::vector<Input>& inputs, const Yardsticks& yardsticks, double timing,
                SimulatedEcu& ecu) {
  const Pass calls(
      [&] {
        for (const Input& input : inputs) heap::Free(input());
      },
      static_cast<double>(inputs.size()));
  std::vector<double> times, own, call;
  double requests = 0;
  for (int round = 0; round < kRounds; ++round) {
    const double snprintfSeconds = yardsticks.Snprintf();
    const double watch = yardsticks.Watch();
    const host_timing::Totals before = host_timing::Now();
    call.push_back(calls.SecondsEach());
    const host_timing::Totals after = host_timing::Now();
    ecu.Forget();
    const double count = calls.repetitions() * static_cast<double>(inputs.size());
    requests = static_cast<double>(after.calls - before.calls) / count;
    const double host = (after.seconds - before.seconds) / count + requests * timing;
    own.push_back(call.back() - host - (1 + requests) * watch);
    times.push_back(own.back() / snprintfSeconds);
  }
  return {Median(times), Median(own), Median(call), requests};
}

// A host that answers every request at once with the same short text, through the run-time's own heap.
const HostHeap* answeringHeap = nullptr;
int WINAPI AnswerAtOnce(int, int, const char*, HostData* io) noexcept {
  constexpr char kAnswer[] = "1234 rpm";
  answeringHeap->free(io->data);
  io->data = std::memcpy(answeringHeap->allocate(sizeof kAnswer), kAnswer, sizeof kAnswer);
  io->len = sizeof kAnswer;
  return HOST_OK;
}

// What asking the host for a value text costs the framework on its own side of the call.
double FrameworkSeconds(const HostHeap& heap, const Yardsticks& yardsticks) {
  answeringHeap = &heap;
  Host host(AnswerAtOnce, kLiveSlot);
  const Pass asks([&] { host.ReadHostValueTextA("ENGINE_RPMMES_0", 1234); }, 1);
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) rounds.push_back(asks.SecondsEach() - yardsticks.Bare());
  return Median(rounds);
}

std::string TextOf(const Input& input) {
  char* text = input();
  std::string copy = text ? text : "";
  heap::Free(text);
  return copy;
}

// The inputs whose text is more than the blank answer to what the export does not know; all of them if
// none is.
std::vector<Input> Telling(std::vector<Input> inputs) {
  std::vector<Input> telling = inputs;
  std::erase_if(telling, [](const Input& input) { return TextOf(input) == "        "; });
  return telling.empty() ? inputs : telling;
}

Outcome Judge(const std::string& what, const Figures& figures) {
  char figure[128];
  std::snprintf(figure, sizeof figure, "%.1f x (%s of %s, %.1f host calls)", figures.times,
                Duration(figures.own).c_str(), Duration(figures.call).c_str(), figures.requests);
  char limit[16];
  std::snprintf(limit, sizeof limit, "%.0f x", kMostTimesSnprintf);
  return {what, figure, limit, figures.times <= kMostTimesSnprintf};
}

}  // namespace

std::vector<Outcome> MeasureValueTexts(Rig& rig, SimulatedEcu& ecu) {
  const HostHeap hostHeap;
  const Yardsticks yardsticks(hostHeap);
  const double timing = host_timing::CostOfTiming();
  const double framework = FrameworkSeconds(hostHeap, yardsticks);
  std::vector<Outcome> outcomes{
      {"snprintf into a block of the host's heap", Duration(yardsticks.Snprintf()), ""},
      {"left out: the simulator's watch over a block", Duration(yardsticks.Watch()), ""},
      {"left out: timing a call of the host", Duration(timing), ""},
      {"kept in: our side of a host call (a value text)", Duration(framework), ""}};
  const unsigned slot = ecu.slot();
  const auto measure = [&](const Plugin& plugin, const std::string& symbol,
                           const std::vector<Input>& inputs) {
    outcomes.push_back(
        Judge(plugin.sample().name + " " + symbol, Measure(Telling(inputs), yardsticks, timing, ecu)));
  };

  for (const Plugin& plugin : rig.plugins()) {
    for (const std::string& symbol : plugin.sample().textExports) {
      const auto entry = FindEntry<TextExport>(plugin.module(), symbol.c_str());
      std::vector<Input> inputs;
      for (const int value : kValues) {
        for (const int difference : {0, 1}) inputs.push_back([=] { return entry(value, difference); });
      }
      measure(plugin, symbol, inputs);
    }
    for (const std::string& symbol : plugin.sample().machineTextExports) {
      const auto entry = FindEntry<MachineTextExport>(plugin.module(), symbol.c_str());
      std::vector<Input> inputs;
      for (const std::string& name : ecu.AllNames()) {
        const int id = static_cast<int>(ecu.Id(name));
        for (const int value : kMachineValues) {
          for (const int difference : {0, 1})
            inputs.push_back([=] { return entry(slot, id, value, difference); });
        }
      }
      measure(plugin, symbol, inputs);
    }
  }
  ecu.Forget();
  return outcomes;
}

}  // namespace orv::sim
