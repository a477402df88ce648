#include "simulator/Tour.h"

#include <commctrl.h>

#include <algorithm>
#include <set>

#include "simulator/Faults.h"
#include "simulator/HostWindow.h"
#include "simulator/LayoutAudit.h"
#include "simulator/SimulatedHost.h"
#include "simulator/SimulatedUser.h"

namespace orv::sim {
namespace {

constexpr int kMostTabsVisited = 4;

class Tour {
 public:
  Tour(const Sample& sample, const std::vector<const Sample*>& company, int language, const Visitor& visit)
      : sample_(sample), visit_(visit) {
    host_.language = language;
    for (const Sample* member : company) {
      const Plugin& plugin = host_.Load(*member);
      // The product version is the DLL's own, which its conformance tests compare with its declaration.
      const std::vector<int> reply = plugin.Initialise();
      if (reply.size() != 2 || reply[0] <= 0 || reply[1] != language)
        NoteFault(member->name + " fails the handshake");
      if (member == &sample) plugin_ = &plugin;
    }
  }

  void Make() {
    Start({});
    ExpectQuiet("loading");
    for (const SampleAction& action : sample_.actions) TryAction(action);
    if (sample_.spoil) ShowReport();
  }

 private:
  // Every stop has a machine of its own.
  SimulatedEcu& Start(const std::function<void(SimulatedEcu&)>& prepare) {
    SimulatedEcu& ecu = host_.AddMachine(nextSlot_++);
    if (prepare) prepare(ecu);
    host_.CallLifeCycle("RUN", *plugin_, ecu);
    host_.SetConnected(ecu, true);
    host_.Settle();
    return ecu;
  }

  void TryAction(const SampleAction& action) {
    SimulatedEcu& ecu = Start(action.prepare);
    const auto begin = [&] { host_.Begin(*plugin_, action, ecu); };
    if (action.dialog == 0) {
      user_.ChooseFileDuring(begin, action.file);
    } else {
      user_.Operate(begin, action.dialog, [&](Dialog& dialog) {
        if (dialog.templateId() != action.dialog) NoteFault(action.label + " opens another dialog");
        host_.Tick(ecu, 100);
        host_.Settle();
        LookAtEveryTab(dialog, action.label);
        action.cancel(dialog);
      });
    }
    host_.Settle();
    if (action.endsItself && host_.HasRunningAction(ecu)) NoteFault(action.label + " never ends");
    host_.ResetActions(ecu);
    host_.Settle();
    ExpectQuiet(action.label);
  }

  void ShowReport() {
    Start(sample_.spoil);
    if (!user_.Window(sample_.report)) NoteFault("a spoiled machine brings up no report");
    for (const Dialog& window : user_.OpenWindows()) Look(window, "report " + std::to_string(++reports_));
  }

  void LookAtEveryTab(Dialog& dialog, const std::string& name) {
    Look(dialog, name);
    const std::vector<HWND> controls = VisibleControls(dialog.hwnd());
    const auto tabs = std::ranges::find(controls, WC_TABCONTROLA, ClassOf);
    if (tabs == controls.end() || !IsWindowEnabled(*tabs)) return;
    const int id = GetDlgCtrlID(*tabs);
    const int first = dialog.SelectedTab(id);
    const int count = std::min(static_cast<int>(dialog.Tabs(id).size()), kMostTabsVisited);
    for (int tab = 0; tab < count; ++tab) {
      if (tab == first) continue;
      dialog.SelectTab(id, tab);
      Look(dialog, name + " tab " + std::to_string(tab + 1));
    }
  }

  void Look(const Dialog& window, std::string name) {
    for (const std::string& flaw : AuditLayout(window)) NoteFault(name + ": " + flaw);
    std::ranges::replace_if(
        name, [](unsigned char c) { return !std::isalnum(c); }, '-');
    if (visit_) visit_(window, sample_.name + '-' + name);
  }

  // Questions and notices may be part of an action; errors are not.
  void ExpectQuiet(const std::string& when) {
    for (const ShownMessage& message : user_.messages()) {
      if ((message.flags & MB_ICONMASK) == MB_ICONSTOP) NoteFault(when + " shows \"" + message.text + '"');
    }
    user_.TakeMessages();
    for (const Dialog& window : user_.OpenWindows()) {
      if (window.templateId() == sample_.report) NoteFault(when + " leaves the error report open");
    }
  }

  const Sample& sample_;
  const Visitor& visit_;
  // The host's window, which owns the plug-ins' windows: it goes last.
  HostWindow window_;
  SimulatedUser user_;
  SimulatedHost host_;
  const Plugin* plugin_ = nullptr;
  unsigned nextSlot_ = kLiveSlot;
  int reports_ = 0;
};

// The process's top-level and message-only windows, but for the input method's, which the system keeps for
// as long as the thread lives.
std::set<HWND> OwnWindows() {
  std::set<HWND> windows;
  for (HWND window : ProcessWindows()) {
    if (ClassOf(window) != "IME") windows.insert(window);
  }
  return windows;
}

}  // namespace

Names TourPlugin(const Sample& sample, const std::vector<const Sample*>& company, int language,
                 const Visitor& visit) {
  const std::set<HWND> before = OwnWindows();
  Tour(sample, company, language, visit).Make();
  // Unloaded, the plug-ins have taken every window of theirs with them.
  for (HWND window : OwnWindows()) {
    if (!before.contains(window))
      NoteFault("a window of class " + ClassOf(window) + " outlives the plug-ins");
  }
  return TakeFaults();
}

}  // namespace orv::sim
