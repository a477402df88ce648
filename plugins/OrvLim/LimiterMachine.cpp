#include "LimiterMachine.h"

#include <algorithm>

#include "LimiterDialog.h"
#include "dialogs/CVekCalMapDialog.h"
#include "resource.h"

namespace orv::lim {
namespace {

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
constexpr EditRules kLimiterEdit{.notReceived = IDS_NOT_RECEIVED};
constexpr EditRules kMapEdit{.notReceived = IDS_NOT_RECEIVED, .captionInRefusal = true};
constexpr TableMigration kMigration{LimiterTable::kWordCount, UpgradeLimiterTable};

}  // namespace

LimiterMachine::LimiterMachine(Host& host)
    : ControlledMachine(host, kReport),
      access_(host, MapInputAccess::Lists::Basic),
      limiterEdit_(*this, kLimiterEdit),
      mapEdit_(*this, kMapEdit) {}

bool LimiterMachine::Load(const std::string& descriptor) {
  return access_.Read() && LoadDescriptor(descriptor);
}

bool LimiterMachine::LoadDescriptor(const std::string& name) {
  const auto words = host_.ReadHostIntTable(name);
  const auto descriptor = words ? LimiterDescriptor::From(*words) : std::nullopt;
  if (!descriptor || !host_.GetVariableName(descriptor->state)) return false;
  allowedModes_ = descriptor->allowedModes;
  if (!config_.Load(host_, descriptor->configTable)) return false;
  for (std::size_t map = 0; map < kMapCount; ++map) {
    if (!LoadName(host_, descriptor->maps[map], maps_[map])) return false;
  }
  return true;
}

void LimiterMachine::OnConfigTableChanged(const std::string& name) {
  if (!IsLoaded() || configEcho_.Swallow(name) || !Reload(name, config_)) return;
  edits_.CheckOrDefer(name, [this] { Check(); });
}

// A table that the machine has not sent keeps its state and says nothing. One of the wrong size gets no
// error mark, and no table that is not consistent changes what the maps are indexed on.
void LimiterMachine::Check() {
  if (!host_.IsReceived(config_.name)) return report_.SetText(Text());
  const EcuTable words = config_.Migrate(host_, kMigration, configEcho_);
  const Findings findings = CheckLimiterTable(words, allowedModes_, access_.Test());
  config_.state = findings.state();
  if (config_.state != CheckState::Malformed) MarkCheckState(host_, config_.name, config_.state);
  if (config_.state == CheckState::Consistent) PublishScaleInputs(*LimiterTable::From(words));
  report_.SetText(findings);
}

void LimiterMachine::PublishScaleInputs(const LimiterTable& table) {
  host_.WriteHostHorizontalScaleInput(maps_[kCutoffMap], table.maps[kCutoffMap].horizontal.id());
  for (std::size_t map = kPermissionMap; map < kMapCount; ++map) {
    host_.WriteHostScaleInputs(maps_[map], table.maps[map]);
  }
}

void LimiterMachine::BeginLimiterEdit(const std::string& tag) {
  EditAction* action = limiterEdit_.Begin(tag);
  if (!action) return;
  action->Edit(config_);
  const auto table = action->Admit(config_.state, LimiterTable::From(config_.words), {});
  if (!table) return;

  LimiterDialog dialog(MachineTitle(host_, LoadTextW(IDS_LIMITER_TITLE)), allowedModes_, *table);
  action->RunAndCommit(dialog, config_, [&] { return dialog.edited().ToTable(); });
}

// The action's object is the map to edit.
void LimiterMachine::BeginMapEdit(const std::string& tag) {
  EditAction* action = mapEdit_.Begin(tag);
  if (!action) return;
  const auto object = host_.ReadActionObjectName(tag);
  const auto map = object ? std::ranges::find(maps_, *object) : maps_.end();
  if (map == maps_.end()) return action->End();
  EditMap(*action, static_cast<LimiterMap>(map - maps_.begin()));
}

void LimiterMachine::EditMap(EditAction& action, LimiterMap map) {
  action.Edit(config_);
  auto table = LimiterTable::From(config_.words);
  if (!action.Admit(config_.state, table.has_value(), maps_[map])) return;

  const Axes axes = map == kCutoffMap ? Axes::HorizontalOnly : Axes::Both;
  CVekCalMapDialog dialog(host_, kScaleDialog, CaptionTitle(host_, maps_[map]), access_.Filter(),
                          table->maps[map], axes);
  if (!action.Run(dialog)) return;
  table->maps[map] = dialog.inputs();
  action.Commit(config_, table->ToTable());
}

}  // namespace orv::lim
