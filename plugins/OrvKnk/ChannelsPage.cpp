#include "ChannelsPage.h"

#include "resource.h"

namespace orv::knk {
namespace {

int SensorButton(std::size_t cylinder, bool sensor2) {
  return static_cast<int>(cylinder) + (sensor2 ? IDC_SENSOR_2 : IDC_SENSOR_1);
}

}  // namespace

ChannelsPage::ChannelsPage(KnockEdit& edit) : CDialog(IDD_CHANNELS), edit_(edit) {
  std::map<int, TextId> help;
  for (std::size_t cylinder = 0; cylinder < kMostCylinders; ++cylinder) {
    for (const bool sensor2 : {false, true})
      OnClick(SensorButton(cylinder, sensor2), [this, cylinder, sensor2] { Choose(cylinder, sensor2); });
  }
  for (int id = IDC_SENSOR_1; id <= IDC_CHANNELS_FRAME; ++id) help[id] = IDS_HELP_CHANNELS;
  SetHelp(help);
}

void ChannelsPage::Refresh() {
  const bool detects = edit_.config.detection != 0;
  for (std::size_t cylinder = 0; cylinder < kMostCylinders; ++cylinder) {
    const bool used = cylinder < edit_.usedCylinders();
    const bool onSensor2 = edit_.config.sensor2 >> cylinder & 1;
    for (const bool sensor2 : {false, true}) {
      Control button = Item(SensorButton(cylinder, sensor2));
      button.Enable(used && detects);
      if (used) button.SetChecked(detects && onSensor2 == sensor2);
    }
  }
}

void ChannelsPage::Choose(std::size_t cylinder, bool sensor2) {
  Item(SensorButton(cylinder, sensor2)).SetChecked(true);
  Item(SensorButton(cylinder, !sensor2)).SetChecked(false);
  const auto bit = static_cast<Word>(1u << cylinder);
  edit_.config.sensor2 = sensor2 ? edit_.config.sensor2 | bit : edit_.config.sensor2 & ~bit;
}

}  // namespace orv::knk
