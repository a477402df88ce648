#pragma once

#include <list>
#include <memory>

#include "simulator/Plugin.h"

namespace orv::sim {

constexpr int kEnglish = 0x0409;
constexpr int kFrench = 0x040C;
constexpr unsigned kOfflineSlot = 3;
constexpr unsigned kLiveSlot = kFirstLiveSlot;

// Our stand-in for the host: it answers ACTIONDLL from simulated machines, and calls the plug-ins back as a
// host would. A write is followed by its notification, a transmission by FEM or ERR on the actions that run
// or are being reset, the end of an action by RST. Those calls wait for Settle(), unless the host is `eager`.
// There is one at a time.
class SimulatedHost {
 public:
  SimulatedHost();
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;
  ~SimulatedHost();  // Unloads the plug-ins and notes what they leaked.

  Plugin& Load(const Sample& sample);  // Without the handshake.
  // Unloads it, as a host that quits does; the machines stay.
  void Unload(const Plugin& plugin);
  // Ends the process with the plug-in loaded: nothing more is delivered, the DLL is detached as the process's
  // end detaches it, `takeWindows` takes away what it left on the screen, and it is unloaded.
  void EndProcess(const Plugin& plugin, const std::function<void()>& takeWindows);
  const std::list<Plugin>& plugins() const { return plugins_; }
  // The base engine with the module of each plug-in loaded so far.
  SimulatedEcu& AddMachine(unsigned slot);

  // Calls every export of the plug-in that begins with the verb: RUN, CLS or SAV.
  void CallLifeCycle(const std::string& verb, const Plugin& plugin, SimulatedEcu& ecu);
  void Begin(const Plugin& plugin, const SampleAction& action, SimulatedEcu& ecu,
             const std::string& tag = {});
  void ResetActions(SimulatedEcu& ecu);
  bool HasRunningAction(const SimulatedEcu& ecu) const;

  // Tells the plug-ins that watch a variable, at once.
  void Notify(SimulatedEcu& ecu, const std::string& variable);
  // Queues a call, for whichever plug-in has the export.
  void Post(SimulatedEcu& ecu, const std::string& symbol, const std::string& name);
  void SetConnected(SimulatedEcu& ecu, bool connected);
  void Tick(SimulatedEcu& ecu, int milliseconds);
  void Settle();
  // For a sample's script, which has no host at hand: ticks and settles each machine that runs an action.
  static void LetTimePass(int milliseconds);
  // The user switches each machine that runs an action off and on again.
  static void RestartMachines();

  int version = 0x50000;
  int language = kEnglish;
  bool eager = false;                                        // Calls back from inside ACTIONDLL.
  std::vector<std::pair<unsigned, std::string>> registered;  // Index and module name.
  // Stands between the plug-ins and every answer.
  std::function<Response(const Request&, const std::function<Response()>& serve)> intercept;

  static int Dispatch(unsigned slot, int service, const char* name, HostData& io);
  // Accepts a transmission that never reaches the machine: ERR comes where FEM would have.
  Response Lose(unsigned slot, const Request& request);
  // Accepts a transmission and answers it otherwise than after the call: lost, with ERR from inside the
  // request; or delivered to the machine and never answered.
  enum class Answer { LostInside, Never };
  Response Deliver(unsigned slot, const Request& request, Answer answer);

 private:
  struct RunningAction {
    const Plugin* plugin;
    const SampleAction* action;
    unsigned slot;
    std::string tag;
  };

  Response Serve(unsigned slot, const Request& request);
  void FollowUp(SimulatedEcu& ecu, const Request& request);
  void AnswerTransmission(SimulatedEcu& ecu, const std::string& name, bool failed);
  void Broadcast(SimulatedEcu& ecu, const std::string& verb);
  void Reset(unsigned slot, const std::string& tag);
  std::vector<RunningAction> RunningOn(unsigned slot) const;

  std::map<unsigned, SimulatedEcu> machines_;
  std::list<Plugin> plugins_;
  std::vector<RunningAction> running_;
  std::vector<RunningAction> resetting_;  // Those whose RST is being handled.
  std::deque<std::function<void()>> queue_;
};

}  // namespace orv::sim
