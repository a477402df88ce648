#pragma once

#include "app/resource.h"
#include "simulator/SimulatedHost.h"
#include "ui/ListView.h"

namespace orv::sim {

// Lets a person start the plug-ins' actions on the sample machine, and shows what reaches it.
class WorkbenchWindow : public CDialog {
 public:
  WorkbenchWindow(const std::vector<const Sample*>& samples, int language);

 private:
  struct Entry {
    const Plugin* plugin;
    const SampleAction* action;
  };

  void OnInitDialog() override;
  void OnOK() override { StartSelected(); }
  void OnCancel() override;
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  SimulatedEcu& ecu() { return Item(IDC_OFFLINE).IsChecked() ? *offline_ : *live_; }
  void CallAll(const std::string& verb, SimulatedEcu& machine);
  void StartSelected();
  void SetTransmissionsFailing(bool failing);
  void OnTimer();
  void Record(const Request& request);
  void Log(const std::string& event, const std::string& name, const std::string& value = {});

  SimulatedHost host_;
  SimulatedEcu* live_ = nullptr;
  SimulatedEcu* offline_ = nullptr;
  std::vector<Entry> entries_;
  ListView actions_;
  ListView log_;
};

}  // namespace orv::sim
