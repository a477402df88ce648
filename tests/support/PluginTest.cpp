#include "support/PluginTest.h"

#include <commctrl.h>

#include "simulator/Faults.h"

namespace orv::sim {

FaultCheck::~FaultCheck() {
  for (const std::string& fault : TakeFaults()) ADD_FAILURE() << fault;
}

PluginBench::PluginBench(const std::string& pluginName, unsigned slot, int language)
    : plugin(host.Load(SampleNamed(pluginName))), sample(plugin.sample()) {
  host.language = language;
  plugin.Initialise();
  NewMachine(slot);
}

PluginBench::~PluginBench() {
  for (const std::string& message : Messages()) SimulatedUser::Complain("unexpected message: " + message);
}

void PluginBench::NewMachine(unsigned slot) {
  if (ecu_) {
    Reset();
    Settle();
    Close();
    for (Dialog& window : user.OpenWindows()) ShowWindow(window.hwnd(), SW_HIDE);
  }
  ecu_ = &host.AddMachine(slot);
}

bool PluginBench::Save() {
  const std::size_t before = ecu().NamesAsked(HOST_MARK_UNUSABLE).size();
  host.CallLifeCycle("SAV", plugin, ecu());
  return ecu().NamesAsked(HOST_MARK_UNUSABLE).size() == before;
}

void PluginBench::Change(const std::string& variable, const Payload& value) {
  ecu()[variable].value = value;
  host.Notify(ecu(), variable);
}

void PluginBench::Begin(const std::string& symbol, const std::string& tag, const Script& script) {
  Begin(sample.Action(symbol, tag), script, tag);
}

void PluginBench::Begin(const SampleAction& action, const Script& script, const std::string& tag) {
  const auto begin = [&] { host.Begin(plugin, action, ecu(), tag); };
  const auto operate = [&] { script ? user.Operate(begin, action.dialog, script) : begin(); };
  user.ChooseFileDuring(operate, action.file);
}

bool PluginBench::RefusalIsShownOverTheDialog(const std::string& symbol, const std::string& tag,
                                              const std::string& table, const Script& edit) {
  ecu().Refuse(HOST_WRITE_VALUE, table);
  bool asked = false, open = false;
  Begin(symbol, tag, [&](Dialog& dialog) {
    if (edit) edit(dialog);
    user.AnswerNext([&] {
      asked = true;
      open = dialog.IsOpen();
      return IDOK;
    });
    dialog.Ok();
  });
  ecu().Behave();
  return asked && open;
}

Names PluginBench::Report() const {
  const auto report = user.Window(sample.report);
  if (!report) return {};
  return report->Rows(GetDlgCtrlID(FindWindowExW(report->hwnd(), nullptr, WC_LISTVIEWW, nullptr)));
}

std::string PluginBench::String(int id) const {
  const wchar_t* text = nullptr;
  const int length =
      LoadStringW(plugin.module(), static_cast<UINT>(id), reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? ToUtf8({text, static_cast<std::size_t>(length)}) : std::string();
}

}  // namespace orv::sim
