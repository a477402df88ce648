#include "TickOverActions.h"

#include "CVekCalBraDialog.h"
#include "dialogs/MachineMessages.h"
#include "resource.h"

namespace orv::cal {
namespace {

constexpr char kRpmTarget[] = "BASE_REGRAL";
constexpr char kCutoffOffset[] = "OFFSET_REGRAL";
constexpr char kPositionTarget[] = "OFFSET_ANGRAL";

std::optional<TickOverSetting> LoadTickOverSetting(Host& host) {
  const auto rpm = host.ReadHostInt(kRpmTarget);
  const auto offset = rpm ? host.ReadHostInt(kCutoffOffset) : std::nullopt;
  const auto position = offset ? host.ReadHostInt(kPositionTarget) : std::nullopt;
  if (!position) return std::nullopt;
  return TickOverSetting{*rpm, *offset, *position};
}

// The first refused write skips the rest. The offsets go with an accepted target even when an RST came in
// under its write, for the host would otherwise hold half a setting.
void WriteTickOverSetting(EditAction& action, const TickOverSetting& setting) {
  if (action.Write(kRpmTarget, setting.rpmTarget) &&
      action.WriteWithLast(kCutoffOffset, setting.cutoffOffset)) {
    action.WriteWithLast(kPositionTarget, setting.positionTarget);
  }
}

}  // namespace

const TickOverSource kPedalSource{"POS_THROTPED_0",    IDS_BY_PEDAL_CAPTION, IDS_BY_PEDAL_PRESENT,
                                  IDS_BY_PEDAL_TARGET, IDS_BY_PEDAL_RECORD,  IDS_BY_PEDAL_FRAME,
                                  IDS_BY_PEDAL_HELP};
const TickOverSource kThrottleSource{"POS_THROTTLE_0",       IDS_BY_THROTTLE_CAPTION, IDS_BY_THROTTLE_PRESENT,
                                     IDS_BY_THROTTLE_TARGET, IDS_BY_THROTTLE_RECORD,  IDS_BY_THROTTLE_FRAME,
                                     IDS_BY_THROTTLE_HELP};

void EditTickOverReference(Host& host, EditAction& action) {
  action.Follow(kRpmTarget);
  const auto rpm = host.ReadHostInt(kRpmTarget);
  if (!rpm) return action.End();

  // Every OK writes: after a bad entry, the value that the dialog opened with.
  CVekCalBraDialog dialog(MachineTitle(host, LoadTextW(IDS_BY_PEDAL_CAPTION)), *rpm,
                          [&](int rpmTarget) { action.Write(kRpmTarget, rpmTarget); });
  if (action.Run(dialog)) action.Transmit({kRpmTarget});
}

void EditTickOverSetting(Host& host, EditAction& action, const TickOverSource& source) {
  const auto setting = LoadTickOverSetting(host);
  if (!setting) return action.End();
  CVekCalTickOverDialog dialog(host, source, *setting,
                               [&](const TickOverSetting& edited) { WriteTickOverSetting(action, edited); });
  // Even after a refused write: the machine gets whatever the host now holds.
  if (action.Run(dialog)) action.Transmit({kRpmTarget, kCutoffOffset, kPositionTarget});
}

}  // namespace orv::cal
