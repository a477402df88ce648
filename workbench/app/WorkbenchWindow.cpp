#include "app/WorkbenchWindow.h"

#include "simulator/Faults.h"
#include "ui/MainWindow.h"

namespace orv::sim {
namespace {

constexpr int kTickMilliseconds = 50;
constexpr int kLongestLog = 2000;

}  // namespace

WorkbenchWindow::WorkbenchWindow(const std::vector<const Sample*>& samples, int language)
    : CDialog(IDD_WORKBENCH), actions_(*this, IDC_ACTIONS), log_(*this, IDC_LOG) {
  host_.language = language;
  for (const Sample* sample : samples) {
    const Plugin& plugin = host_.Load(*sample);
    plugin.Initialise();
    if (sample->actions.empty()) entries_.push_back({&plugin, nullptr});
    for (const SampleAction& action : sample->actions) entries_.push_back({&plugin, &action});
  }
  live_ = &host_.AddMachine(kLiveSlot);
  offline_ = &host_.AddMachine(kOfflineSlot);
  host_.intercept = [this](const Request& request, const std::function<Response()>& serve) {
    Record(request);
    return serve();
  };

  OnClick(IDC_START, [this] { StartSelected(); });
  OnClick(IDC_ABORT, [this] { host_.ResetActions(ecu()); });
  OnClick(IDC_SAVE, [this] { CallAll("SAV", ecu()); });
  OnClick(IDC_CONNECTED, [this] { host_.SetConnected(*live_, Item(IDC_CONNECTED).IsChecked()); });
  OnClick(IDC_FAIL_TRANSMISSIONS,
          [this] { SetTransmissionsFailing(Item(IDC_FAIL_TRANSMISSIONS).IsChecked()); });
  OnNotify(IDC_ACTIONS, NM_DBLCLK, [this](NMHDR&) { return PostMessageW(hwnd(), WM_COMMAND, IDC_START, 0); });
}

void WorkbenchWindow::OnInitDialog() {
  UnmarkPluginWindow(hwnd());
  for (const ListView& list : {actions_, log_}) list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  actions_.AddColumn(L"Plug-in", 70);
  actions_.AddColumn(L"Action", 265);
  log_.AddColumn(L"Event", 80);
  log_.AddColumn(L"Name", 130);
  log_.AddColumn(L"Value", 600);
  for (const Entry& entry : entries_) {
    actions_.AddRow({Widen(entry.plugin->sample().name),
                     entry.action ? FromUtf8(entry.action->label) : L"(has no action)"});
  }
  Item(IDC_LIVE).SetChecked(true);
  Item(IDC_CONNECTED).SetChecked(true);

  Show(true);  // The plug-ins' windows look for it as their owner.
  CallAll("RUN", *offline_);
  CallAll("RUN", *live_);
  host_.SetConnected(*live_, true);
  SetTimer(hwnd(), 1, kTickMilliseconds, nullptr);
}

void WorkbenchWindow::OnCancel() {
  for (SimulatedEcu* machine : {live_, offline_}) {
    host_.ResetActions(*machine);
    CallAll("CLS", *machine);
  }
  host_.intercept = nullptr;
  CDialog::OnCancel();
}

std::optional<LRESULT> WorkbenchWindow::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message != WM_TIMER) return std::nullopt;
  OnTimer();
  return 0;
}

void WorkbenchWindow::CallAll(const std::string& verb, SimulatedEcu& machine) {
  for (const Plugin& plugin : host_.plugins()) host_.CallLifeCycle(verb, plugin, machine);
}

void WorkbenchWindow::StartSelected() {
  const LRESULT row = actions_.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  if (row < 0) return;
  const auto [plugin, action] = entries_.at(static_cast<std::size_t>(row));
  if (!action) return;
  if (action->prepare) {
    host_.CallLifeCycle("CLS", *plugin, ecu());
    action->prepare(ecu());
    host_.CallLifeCycle("RUN", *plugin, ecu());
  }
  Log("begun", action->tag);
  host_.Begin(*plugin, *action, ecu());
}

void WorkbenchWindow::SetTransmissionsFailing(bool failing) {
  for (const std::string& name : live_->AllNames()) (*live_)[name].errorCode = failing;
}

void WorkbenchWindow::OnTimer() {
  host_.Tick(*live_, kTickMilliseconds);
  host_.Settle();
  live_->Forget();
  offline_->Forget();
  for (const std::string& fault : TakeFaults()) Log("FAULT", {}, fault);
}

void WorkbenchWindow::Record(const Request& request) {
  switch (request.service) {
    case HOST_WRITE_VALUE: return Log("written", request.name, Describe(request.data));
    case HOST_TRANSFER: return Log(request.data == kTransmit ? "transmitted" : "requested", request.name);
    case HOST_END_ACTION: return Log("ended", request.name);
    case HOST_MARK_UNUSABLE: return Log("unusable", {}, "The document cannot be saved");
    default: return;
  }
}

void WorkbenchWindow::Log(const std::string& event, const std::string& name, const std::string& value) {
  if (log_.RowCount() == kLongestLog) log_.Send(LVM_DELETEITEM, 0);
  log_.AddRow({Widen(event), Widen(name), Widen(value)});
  log_.Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(log_.RowCount() - 1));
}

}  // namespace orv::sim
