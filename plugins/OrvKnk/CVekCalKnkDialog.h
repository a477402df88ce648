#pragma once

#include "ChannelsPage.h"
#include "ConfigurationPage.h"
#include "CylindersPage.h"
#include "ui/ScrollingDialog.h"
#include "ui/TabControl.h"

namespace orv::knk {

// The knock calibration: three pages on one copy of the configuration.
class CVekCalKnkDialog : public ScrollingDialog {
 public:
  CVekCalKnkDialog(KnockOwner owner, Text title, const KnockConfig& config, int cylinders, bool live);

  const KnockConfig& config() const { return edit_.config; }
  void AddLevel(std::size_t cylinder, std::uint32_t value) { cylinders_.AddLevel(cylinder, value); }
  void StopMeasurement() { cylinders_.StopMeasurement(); }

 private:
  void OnInitDialog() override;
  void OnOK() override;
  void ShowPage(int page);

  KnockEdit edit_;
  ConfigurationPage configuration_;
  ChannelsPage channels_;
  CylindersPage cylinders_;
  TabControl tabs_;
  int page_ = -1;
};

}  // namespace orv::knk
