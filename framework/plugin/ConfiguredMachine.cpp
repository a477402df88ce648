#include "plugin/ConfiguredMachine.h"

#include <algorithm>

#include "plugin/EditFamily.h"

namespace orv {

void ConfiguredMachine::Run(const std::string& descriptor) {
  if (phase_ == Phase::Busy || phase_ == Phase::Loaded) return;
  phase_ = Phase::Busy;
  erroneous_ = false;
  runTag_ = descriptor;
  CloseReports();
  host_.RefreshMachineName();
  if (!Load(descriptor)) return FailRun();

  // Loaded before the reports ask for their captions: a message of theirs lets a CLS in, which must count.
  phase_ = Phase::Loaded;
  OpenReports();
  if (IsLoaded()) Start();
}

void ConfiguredMachine::FailRun() {
  erroneous_ = true;
  ShowMajorError();
  host_.EndHostAction(runTag_);
  phase_ = Phase::Failed;
}

void ConfiguredMachine::CloseConfiguration(const std::string& descriptor) {
  if (!IsLoaded() || descriptor != runTag_) return;
  phase_ = Phase::Busy;
  erroneous_ = !IsConfigurationUsable();
  for (EditFamily* family : families()) family->OnConfigurationClosed();
  CloseReports();
  phase_ = Phase::Closed;
}

bool ConfiguredMachine::IsSpent() const {
  return (phase_ == Phase::Failed || phase_ == Phase::Closed) &&
         std::ranges::none_of(families(), &EditFamily::OutlivesConfiguration);
}

void ConfiguredMachine::ShowMajorError() { ShowMachineMessage(host_, majorError_); }

void ConfiguredMachine::Abort() {
  MachineInstance::Abort();
  if (phase_ != Phase::Busy) return;
  phase_ = Phase::Closed;
  erroneous_ = true;
  host_.EndHostAction(runTag_);
}

bool ConfiguredMachine::HasChanged(const std::string& notified, const std::string& watched) {
  return IsLoaded() && !watched.empty() && notified == watched && host_.ReadHostTableValidity(watched);
}

bool ConfiguredMachine::Reload(const std::string& notified, HostTable& table) {
  return HasChanged(notified, table.name) && table.Read(host_) && IsLoaded();
}

bool ConfiguredMachine::Reload(const std::string& notified, const std::string& watched, int& value) {
  const auto read = HasChanged(notified, watched) ? host_.ReadHostInt(watched) : std::nullopt;
  if (read) value = *read;
  return read && IsLoaded();
}

void ControlledMachine::SaveControl(const std::string& descriptor) {
  if (descriptor != runTag() || !(IsLoaded() || IsErroneous())) return;
  const bool usable = IsLoaded() && IsConfigurationUsable();
  if (IsLoaded() || report_.IsOpen()) {
    UpdateReportVisibility();
  } else {
    ReportMajorError();
  }
  if (!usable) host_.DeclareDocumentUnusable();
}

void ControlledMachine::ReportMajorError() {
  report_.Open();
  report_.SetText(LoadTextW(majorError()));
}

void ControlledMachine::Retire() {
  ConfiguredMachine::Retire();
  CloseReports();
}

}  // namespace orv
