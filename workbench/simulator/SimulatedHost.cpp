#include "simulator/SimulatedHost.h"

#include <algorithm>
#include <set>
#include <utility>

#include "simulator/Faults.h"
#include "simulator/HostHeap.h"

extern "C" __declspec(dllexport) int __stdcall ACTIONDLL(int index, int code, const char* name,
                                                         orv::HostData* io) noexcept {
  return orv::sim::SimulatedHost::Dispatch(static_cast<unsigned>(index), code, name, *io);
}

namespace orv::sim {
namespace {

SimulatedHost* theHost = nullptr;

// More than this many calls in one Settle() are a plug-in answering its own notifications for ever.
constexpr int kMostCallsToSettle = 10000;

bool IsDamagedTable(const Payload& written) {
  if (written.len == kOneInteger) return false;
  const bool isText = written.data && written.text().size() + 1 == written.data->size();
  const EcuTable words = written.words();
  return !isText && (words.empty() || words.front() != written.len);
}

}  // namespace

SimulatedHost::SimulatedHost() { theHost = this; }

SimulatedHost::~SimulatedHost() {
  intercept = nullptr;
  eager = false;
  running_.clear();
  // Out of the list first: a plug-in may still call while it is being unloaded.
  std::exchange(plugins_, {}).clear();
  heap::NoteLeaks();
  theHost = nullptr;
}

Plugin& SimulatedHost::Load(const Sample& sample) { return plugins_.emplace_back(sample); }

void SimulatedHost::Unload(const Plugin& plugin) {
  // A host that quits delivers nothing more.
  queue_.clear();
  std::erase_if(running_, [&](const RunningAction& running) { return running.plugin == &plugin; });
  // Out of the list first, as in the destructor.
  std::list<Plugin> unloaded;
  for (auto loaded = plugins_.begin(); loaded != plugins_.end(); ++loaded) {
    if (&*loaded == &plugin) {
      unloaded.splice(unloaded.end(), plugins_, loaded);
      break;
    }
  }
  unloaded.clear();
}

void SimulatedHost::EndProcess(const Plugin& plugin, const std::function<void()>& takeWindows) {
  queue_.clear();
  running_.clear();
  plugin.EndProcess();
  takeWindows();
  Unload(plugin);
}

SimulatedEcu& SimulatedHost::AddMachine(unsigned slot) {
  SimulatedEcu& ecu = machines_.try_emplace(slot, slot).first->second;
  if (slot < kFirstLiveSlot) ecu.name = "Offline document";
  DescribeBaseEngine(ecu);
  for (const Plugin& plugin : plugins_) {
    plugin.sample().describe(ecu);
    for (const SampleAction& action : plugin.sample().actions) {
      if (!action.object.empty()) ecu.actionObjects[action.tag] = action.object;
    }
  }
  return ecu;
}

void SimulatedHost::CallLifeCycle(const std::string& verb, const Plugin& plugin, SimulatedEcu& ecu) {
  for (const std::string& symbol : plugin.sample().ExportsFor(verb))
    plugin.Call(symbol, ecu.slot(), plugin.sample().descriptor);
}

void SimulatedHost::Begin(const Plugin& plugin, const SampleAction& action, SimulatedEcu& ecu,
                          const std::string& tag) {
  if (!action.follows.empty()) {
    Begin(plugin, plugin.sample().Action(action.follows), ecu);
    Settle();
  }
  const RunningAction begun{&plugin, &action, ecu.slot(), tag.empty() ? action.tag : tag};
  std::erase_if(running_, [&](const RunningAction& other) {
    return other.slot == begun.slot && other.tag == begun.tag;
  });
  running_.push_back(begun);
  if (action.onBegin) action.onBegin(ecu);
  plugin.Call(action.begin, begun.slot, begun.tag);
}

std::vector<SimulatedHost::RunningAction> SimulatedHost::RunningOn(unsigned slot) const {
  std::vector<RunningAction> found = running_;
  std::erase_if(found, [slot](const RunningAction& running) { return running.slot != slot; });
  return found;
}

bool SimulatedHost::HasRunningAction(const SimulatedEcu& ecu) const { return !RunningOn(ecu.slot()).empty(); }

void SimulatedHost::ResetActions(SimulatedEcu& ecu) {
  for (const RunningAction& running : RunningOn(ecu.slot())) Reset(running.slot, running.tag);
}

void SimulatedHost::Reset(unsigned slot, const std::string& tag) {
  const auto found = std::ranges::find_if(
      running_, [&](const RunningAction& running) { return running.slot == slot && running.tag == tag; });
  if (found == running_.end()) return;
  const RunningAction ended = *found;
  running_.erase(found);
  const auto machine = machines_.find(slot);
  if (ended.action->onReset && machine != machines_.end()) ended.action->onReset(machine->second);
  if (ended.action->reset.empty()) return;
  // What the plug-in sends as it is reset is answered on the action that it ends.
  resetting_.push_back(ended);
  ended.plugin->Call(ended.action->reset, slot, ended.tag);
  resetting_.pop_back();
}

void SimulatedHost::Notify(SimulatedEcu& ecu, const std::string& variable) {
  for (const Plugin& plugin : plugins_) {
    for (const Watch& watch : plugin.sample().watches) {
      if (watch.variable == variable) plugin.Call(watch.notification, ecu.slot(), variable);
    }
  }
}

void SimulatedHost::Post(SimulatedEcu& ecu, const std::string& symbol, const std::string& name) {
  for (const Plugin& plugin : plugins_) {
    if (std::ranges::count(plugin.sample().exports, symbol) == 0) continue;
    queue_.emplace_back([&plugin, symbol, slot = ecu.slot(), name] { plugin.Call(symbol, slot, name); });
  }
}

// TIM, CON and DEC carry the tag of the plug-in's running action, if it has one.
void SimulatedHost::Broadcast(SimulatedEcu& ecu, const std::string& verb) {
  for (const Plugin& plugin : plugins_) {
    std::string tag;
    for (const RunningAction& running : RunningOn(ecu.slot())) {
      if (running.plugin == &plugin) tag = running.tag;
    }
    for (const std::string& symbol : plugin.sample().ExportsFor(verb)) plugin.Call(symbol, ecu.slot(), tag);
  }
}

void SimulatedHost::SetConnected(SimulatedEcu& ecu, bool connected) {
  ecu.connected = connected;
  Broadcast(ecu, connected ? "CON" : "DEC");
}

void SimulatedHost::Tick(SimulatedEcu& ecu, int milliseconds) {
  ecu.timeMs += milliseconds;
  for (const Plugin& plugin : plugins_) {
    if (plugin.sample().onTick) plugin.sample().onTick(*this, ecu);
  }
  Broadcast(ecu, "TIM");
}

void SimulatedHost::Settle() {
  for (int calls = 0; !queue_.empty(); ++calls) {
    if (calls == kMostCallsToSettle) {
      queue_.clear();
      return NoteFault("the plug-in never stops causing notifications");
    }
    const std::function<void()> call = std::move(queue_.front());
    queue_.pop_front();
    call();
  }
}

void SimulatedHost::LetTimePass(int milliseconds) {
  constexpr int kTickMilliseconds = 100;
  for (int passed = 0; passed < milliseconds; passed += kTickMilliseconds) {
    for (auto& [slot, ecu] : theHost->machines_) {
      if (theHost->HasRunningAction(ecu)) theHost->Tick(ecu, kTickMilliseconds);
    }
    theHost->Settle();
  }
}

void SimulatedHost::RestartMachines() {
  for (auto& [slot, ecu] : theHost->machines_) {
    if (!theHost->HasRunningAction(ecu)) continue;
    theHost->SetConnected(ecu, false);
    theHost->SetConnected(ecu, true);
  }
}

int SimulatedHost::Dispatch(unsigned slot, int service, const char* name, HostData& io) {
  if (!theHost) return HOST_ERR_TARGET;
  const Request request{static_cast<HostService>(service), name, heap::Copy(io)};
  if (request.service == HOST_WRITE_VALUE && IsDamagedTable(request.data)) {
    NoteFault(request.name + " was written with a wrong size word: " + Describe(request.data));
  }
  const auto serve = [&] { return theHost->Serve(slot, request); };
  const Response response = theHost->intercept ? theHost->intercept(request, serve) : serve();
  if (response.code == HOST_OK) {
    heap::Free(io.data);
    io = heap::Give(response.data);
  }
  return response.code;
}

Response SimulatedHost::Serve(unsigned slot, const Request& request) {
  switch (request.service) {
    case HOST_GET_VERSION: return {version};
    case HOST_GET_LANGUAGE: return {language};
    case HOST_REGISTER_MODULE: registered.emplace_back(slot, request.name); return {};
    default: break;
  }
  const auto machine = machines_.find(slot);
  if (machine == machines_.end()) return Refusal(HOST_ERR_TARGET);
  Response response = machine->second.Serve(request);
  if (response.code == HOST_OK) FollowUp(machine->second, request);
  if (eager) Settle();
  return response;
}

void SimulatedHost::FollowUp(SimulatedEcu& ecu, const Request& request) {
  const std::string& name = request.name;
  if (request.service == HOST_WRITE_VALUE) {
    queue_.emplace_back([this, &ecu, name] { Notify(ecu, name); });
  } else if (request.service == HOST_END_ACTION) {
    queue_.emplace_back([this, slot = ecu.slot(), name] { Reset(slot, name); });
  } else if (request.service == HOST_TRANSFER && request.data.integer() == kTransmit) {
    const Variable* sent = ecu.Find(name);
    AnswerTransmission(ecu, name, sent && sent->errorCode != 0);
  }
  for (const Plugin& plugin : plugins_) {
    if (plugin.sample().onRequest) plugin.sample().onRequest(*this, ecu, request);
  }
}

Response SimulatedHost::Lose(unsigned slot, const Request& request) {
  const auto machine = machines_.find(slot);
  if (machine == machines_.end()) return Refusal(HOST_ERR_TARGET);
  AnswerTransmission(machine->second, request.name, true);
  return {};
}

Response SimulatedHost::Deliver(unsigned slot, const Request& request, Answer answer) {
  const auto machine = machines_.find(slot);
  if (machine == machines_.end()) return Refusal(HOST_ERR_TARGET);
  if (answer == Answer::Never) return machine->second.Serve(request);
  AnswerTransmission(machine->second, request.name, true);
  Settle();
  return {};
}

// FEM or ERR, on the actions that run on the machine, and on one that is being reset.
void SimulatedHost::AnswerTransmission(SimulatedEcu& ecu, const std::string& name, bool failed) {
  std::set<std::string> answers;
  std::vector<RunningAction> answering = RunningOn(ecu.slot());
  for (const RunningAction& ending : resetting_) {
    if (ending.slot == ecu.slot()) answering.push_back(ending);
  }
  for (const RunningAction& running : answering) {
    answers.insert(failed ? running.action->failed : running.action->transmitted);
  }
  for (const std::string& answer : answers) Post(ecu, answer, name);
}

}  // namespace orv::sim
