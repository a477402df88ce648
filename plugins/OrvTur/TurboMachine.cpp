#include "TurboMachine.h"

#include <algorithm>

#include "dialogs/CVekCalMapDialog.h"
#include "resource.h"

namespace orv::tur {
namespace {

// After the size word, six identifiers for each pack: its maps by PackMap, then its configuration table.
constexpr std::size_t kIdsPerPack = kMapsPerPack + 1;

constexpr ReportLayout kReport{IDD_REPORT, IDC_REPORT_LIST, IDS_REPORT_TITLE, ReportForm::Blocks};
constexpr ScaleDialogLayout kScaleDialog{IDD_SCALE_INPUTS, IDC_VERTICAL, IDC_HORIZONTAL, IDS_NO_DATA};
// FEM and ERR follow the tables that the action sent, not the pack last written: a write counts until the
// next RUN, so a later OK on another pack sends that pack's table, whose answers would otherwise be heard
// for nothing, the action never ending and its ERR never shown.
constexpr EditRules kEdit{.notReceived = IDS_NOT_RECEIVED,
                          .captionInRefusal = true,
                          .captionInTransmissionError = ErrorCaption::BeforeErrorText,
                          .follows = Follows::TransmittedTables,
                          .written = WrittenUntil::NextRun};
constexpr TableMigration kMigration{TurboPackTable::kWordCount, UpgradePackTable};

}  // namespace

TurboMachine::TurboMachine(Host& host)
    : ControlledMachine(host, kReport), access_(host, MapInputAccess::Lists::Extended), edit_(*this, kEdit) {}

bool TurboMachine::Load(const std::string& descriptor) {
  if (!access_.Read()) return false;
  const auto ids = host_.ReadHostIntTable(descriptor);
  return ids && ids->size() > kIdsPerPack && (ids->size() - 1) % kIdsPerPack == 0 && LoadPacks(*ids);
}

bool TurboMachine::LoadPacks(const DescriptorTable& ids) {
  packs_.resize((ids.size() - 1) / kIdsPerPack);
  auto id = ids.begin() + 1;
  for (Pack& pack : packs_) {
    for (std::string& map : pack.maps) {
      if (!LoadName(host_, *id++, map)) return false;
    }
    if (!pack.table.Load(host_, *id++)) return false;
  }
  return true;
}

void TurboMachine::OpenReports() {
  report_.Open();
  Names tables;
  for (const Pack& pack : packs_) tables.push_back(pack.table.name);
  report_.AddLinesFor(tables);
}

void TurboMachine::Start() {
  for (std::size_t pack = 0; pack < packs_.size(); ++pack) CheckPack(pack);
}

bool TurboMachine::IsConfigurationUsable() const {
  return std::ranges::all_of(packs_, [](const Pack& pack) { return IsUsable(pack.table.state); });
}

TurboMachine::Pack* TurboMachine::FindPack(const std::string& table) {
  const auto found = std::ranges::find(packs_, table, [](const Pack& pack) { return pack.table.name; });
  return found == packs_.end() ? nullptr : &*found;
}

void TurboMachine::OnPackTableChanged(const std::string& name) {
  Pack* pack = IsLoaded() ? FindPack(name) : nullptr;
  if (!pack || packEcho_.Swallow(name) || !Reload(name, pack->table)) return;
  const auto index = static_cast<std::size_t>(pack - packs_.data());
  edit_.CheckOrDefer(name, [this, index] { CheckPack(index); });
}

void TurboMachine::CheckPack(std::size_t index) {
  Pack& pack = packs_.at(index);
  const Findings findings = pack.table.Control(host_, [&](const EcuTable&) {
    return CheckPackTable(pack.table.Migrate(host_, kMigration, packEcho_), access_.Test());
  });
  PublishScaleInputs(pack);
  report_.SetLine(index, findings);
}

// A table that was not accepted, or has changed since, indexes none of its maps.
void TurboMachine::PublishScaleInputs(const Pack& pack) {
  const auto table =
      pack.table.state == CheckState::Consistent ? TurboPackTable::From(pack.table.words) : std::nullopt;
  if (!table) {
    for (const std::string& map : pack.maps) host_.WriteHostScaleInputs(map, {});
    return;
  }
  for (std::size_t slot = 0; slot < kMapsPerPack; ++slot) {
    host_.WriteHostScaleInputs(pack.maps[MapInTableSlot(slot)], table->maps[slot]);
  }
}

// The tag is a letter, then the name of the map to edit.
void TurboMachine::BeginEdit(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const std::string object = action->ObjectInTag();
  for (Pack& pack : packs_) {
    const auto map = std::ranges::find(pack.maps, object);
    if (map != pack.maps.end()) return EditMap(*action, pack, static_cast<PackMap>(map - pack.maps.begin()));
  }
  action->End();
}

void TurboMachine::EditMap(EditAction& action, Pack& pack, PackMap map) {
  action.Edit(pack.table);
  auto table = action.Admit(pack.table, TurboPackTable::From(pack.table.words));
  if (!table) return;

  const Text title = CaptionTitle(host_, pack.table.name, IDS_PACK_TITLE, L" - ");
  ScaleInputs& inputs = table->maps[TableSlotOf(map)];
  CVekCalMapDialog dialog(host_, kScaleDialog, title, access_.Filter(), inputs);
  if (!action.Run(dialog)) return;
  inputs = dialog.inputs();
  action.Commit(pack.table, table->ToTable());
}

}  // namespace orv::tur
