#pragma once

#include <span>

#include "dialogs/CVekReport.h"
#include "plugin/HostTable.h"
#include "plugin/MachineInstance.h"
#include "plugin/resource.h"

namespace orv {

// A machine whose configuration RUN loads and CLS closes.
//
// An object serves one load: the next RUN gets a new one, so members need no resetting, and CLS frees
// nothing that a call further up the stack may be using. Such a call only finds IsLoaded() false.
class ConfiguredMachine : public MachineInstance {
 public:
  explicit ConfiguredMachine(Host& host, TextId majorError = IDS_MAJOR_ERROR)
      : MachineInstance(host), majorError_(majorError) {}

  void Run(const std::string& descriptor);                 // RUN
  void CloseConfiguration(const std::string& descriptor);  // CLS

  bool IsLoaded() const final { return phase_ == Phase::Loaded; }
  // True when a RUN must start from a new object.
  bool IsSpent() const;

  void ShowMajorError() final;
  void Abort() override;

 protected:
  // Reads the descriptor and all it names. False fails the RUN.
  virtual bool Load(const std::string& descriptor) = 0;
  // The first control and the first pushes, once loaded.
  virtual void Start() = 0;
  virtual bool IsConfigurationUsable() const { return true; }
  virtual void OpenReports() {}
  virtual void CloseReports() {}

  // For a notification of `notified`: true when it is about `watched`, and the host holds a new value.
  bool HasChanged(const std::string& notified, const std::string& watched);
  // The same, and the new value has been read into the copy.
  bool Reload(const std::string& notified, HostTable& table);
  bool Reload(const std::string& notified, const std::string& watched, int& value);
  bool Reload(const std::string& notified, HostValue& variable) {
    return Reload(notified, variable.name, variable.value);
  }

  // A list that the load built, as the host may see it: empty once CLS has closed the configuration. The
  // list itself stays, for a call further up the stack that still walks it.
  template <class T>
  std::span<const T> Configured(const std::vector<T>& list) const {
    return phase_ == Phase::Closed ? std::span<const T>() : std::span<const T>(list);
  }

  bool IsErroneous() const { return erroneous_; }
  const std::string& runTag() const { return runTag_; }
  TextId majorError() const { return majorError_; }

 private:
  enum class Phase { New, Busy, Loaded, Failed, Closed };

  void FailRun();

  TextId majorError_;
  Phase phase_ = Phase::New;
  bool erroneous_ = false;  // The load failed, or an unusable configuration was closed.
  std::string runTag_;
};

// A configured machine with a homogeneity control: it has an error report and answers SAV.
class ControlledMachine : public ConfiguredMachine {
 public:
  ControlledMachine(Host& host, const ReportLayout& report, TextId majorError = IDS_MAJOR_ERROR)
      : ConfiguredMachine(host, majorError), report_(host, report) {}

  void SaveControl(const std::string& descriptor);  // SAV

  void Retire() override;

 protected:
  bool IsConfigurationUsable() const override = 0;

  // A module with more windows than `report_`, or with another way to fill it, extends these.
  void OpenReports() override { report_.Open(); }
  void CloseReports() override { report_.Close(); }
  virtual void UpdateReportVisibility() { report_.UpdateVisibility(); }
  virtual void ReportMajorError();

  CVekReport report_;
};

}  // namespace orv
