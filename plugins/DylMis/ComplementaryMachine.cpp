#include "ComplementaryMachine.h"

#include "CVekCalCutDialog.h"
#include "ecu/EcuMap.h"
#include "plugin/ActionObject.h"
#include "resource.h"

namespace orv::mis {
namespace {

constexpr char kEngineTable[] = "TAB_CNFENG";
constexpr char kSensorTable[] = "TAB_CNFVLM";
constexpr char kCutoff[] = "PERM_COUDECEL_0";
constexpr std::size_t kEngineBytes = 68;
constexpr std::size_t kSensorBytes = 34;
constexpr std::size_t kShortestMapBytes = 18;

// One action at a time: a begin takes the place of a finished one, never of one whose dialog is open. The
// tables' names are the machine's: a newcomer would name its own under the open dialog, whose OK would then
// write its map and times over another coil's, and the two dialogs would share one tag's RST.
constexpr EditRules kEdit{
    .whenBusy = Busy::TakeOverUnlessOpen, .notReceived = IDS_NOT_RECEIVED, .linkStateBeforeSlot = true};

// The coil time table of map "XXX_NAME" is "TAB_NAME".
std::string CoilTimeTableOf(const std::string& map) {
  const auto underscore = map.find('_');
  return underscore == std::string::npos ? std::string() : "TAB" + map.substr(underscore);
}

}  // namespace

ComplementaryMachine::ComplementaryMachine(Host& host) : MachineInstance(host), edit_(*this, kEdit) {}

void ComplementaryMachine::BeginCoilLoading(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  const bool found = FindCoilTables(tag);
  FollowTransmissions(*action);
  if (!found) return action->End();
  const auto saved = ReadCoilTables(*action);
  if (!saved) return;
  const auto engine = host_.ReadHostShortTable(kEngineTable);
  if (!engine || !CheckTableSize(*engine, kEngineBytes)) return action->Refuse(IDS_ENGINE_FORMAT);
  const auto sensors = host_.ReadHostShortTable(kSensorTable);
  if (!sensors || !CheckTableSize(*sensors, kSensorBytes)) return action->Refuse(IDS_ENGINE_FORMAT);

  bool writeFailed = false;
  CVekCalCboDialog dialog(
      MachineTitle(host_, LoadTextW(IDS_COIL_TITLE)), *saved, EngineIgnition(*engine, *sensors),
      [&](const CoilTables& edited) { return ApplyCoilLoading(*action, edited, *saved, writeFailed); });
  // A refused write has ended the action, and what the host holds still goes to the machine.
  if (action->Run(dialog) && (!writeFailed || action->TransmitsAfterFailedWrite()))
    TransmitCoilTables(*action);
}

// The map that the action works on, and the table of its times.
bool ComplementaryMachine::FindCoilTables(const std::string& tag) {
  coilMap_.clear();
  coilTimes_.clear();
  const auto map = FindActionVariable(host_, tag);
  if (!map) return false;
  coilMap_ = *map;
  coilTimes_ = CoilTimeTableOf(coilMap_);
  // A map without "_" keeps a nameless table, which has not been received.
  return coilTimes_.empty() || host_.HostVariableExists(coilTimes_);
}

std::optional<CoilTables> ComplementaryMachine::ReadCoilTables(EditAction& action) {
  for (const std::string& name :
       {coilMap_, coilTimes_, std::string(kEngineTable), std::string(kSensorTable)}) {
    if (!host_.IsReceived(name)) {
      action.Refuse(IDS_NOT_RECEIVED);
      return std::nullopt;
    }
  }
  auto map = host_.ReadHostShortTable(coilMap_);
  if (!map) {
    action.End();
    return std::nullopt;
  }
  if (map->size() * sizeof(Word) < kShortestMapBytes || !CheckMapShape(*map)) {
    action.Refuse(IDS_MAP_FORMAT);
    return std::nullopt;
  }
  auto times = host_.ReadHostShortTable(coilTimes_);
  if (!times) {
    action.End();
    return std::nullopt;
  }
  if (!IsCoilTimeTable(*times)) {
    action.Refuse(IDS_MAP_FORMAT);
    return std::nullopt;
  }
  return CoilTables{std::move(*map), std::move(*times)};
}

// Each failed write ends the action; the map's skips the table. A map that was written takes its times
// along, even when an RST came in under its write: the document would otherwise hold a map that its
// times do not make.
bool ComplementaryMachine::WriteCoilTables(EditAction& action, const CoilTables& tables) {
  if (!action.IsCurrent()) return true;
  return action.Write(coilMap_, tables.map) && action.WriteWithLast(coilTimes_, tables.times);
}

// The host rebuilds its view of the map on the map's inputs; when it will not, the ECU's tables go back.
// The dialog goes on after a failed write, which it notes in `writeFailed`.
bool ComplementaryMachine::ApplyCoilLoading(EditAction& action, const CoilTables& edited,
                                            const CoilTables& saved, bool& writeFailed) {
  if (!WriteCoilTables(action, edited)) writeFailed = true;
  const VariableId vertical = host_.ReadHostVerticalScaleInput(coilMap_).value_or(kNoVariable);
  const VariableId horizontal = host_.ReadHostHorizontalScaleInput(coilMap_).value_or(kNoVariable);
  if (host_.ApplyHostMapInputs(coilMap_, vertical, horizontal).value_or(0) != 0) return true;
  if (!WriteCoilTables(action, saved)) writeFailed = true;
  return false;
}

// The host's confirmation of the map ends the action; the table's is not waited for.
void ComplementaryMachine::TransmitCoilTables(EditAction& action) {
  if (!action.ReachesMachine()) return action.End();
  action.Send({coilMap_}, {coilTimes_});
}

// The FEM of the cut-off value, or of the coil loading's map, ends whichever action runs, even one that
// has sent nothing. One that awaits the FEM of what it sent waits for that one: the other object's proves
// nothing of it, and an ERR of its own would then end nothing.
void ComplementaryMachine::FollowTransmissions(EditAction& action) {
  action.Follow(kCutoff);
  if (!coilMap_.empty()) action.Follow(coilMap_);
}

void ComplementaryMachine::BeginDecelCutoff(const std::string& tag) {
  EditAction* action = edit_.Begin(tag);
  if (!action) return;
  FollowTransmissions(*action);
  if (!host_.HostVariableExists(kCutoff)) return action->End();
  if (!host_.IsReceived(kCutoff)) return action->Refuse(IDS_NOT_RECEIVED);
  const auto value = host_.ReadHostInt(kCutoff);
  if (!value) return action->End();

  bool written = true;
  // The value is written even when unchanged: its two unused bits are cleared so.
  CVekCalCutDialog dialog(MachineTitle(host_, LoadTextW(IDS_CUTOFF_TITLE)), *value, [&](int chosen) {
    if (action->IsCurrent()) written = action->Write(kCutoff, chosen);
  });
  if (action->Run(dialog) && (written || action->TransmitsAfterFailedWrite())) action->Transmit({kCutoff});
}

void ComplementaryMachine::OnCoilTransmitted(const std::string& name) {
  if (name == coilMap_) edit_.OnTransmitted(name);
}

void ComplementaryMachine::OnCutoffTransmitted(const std::string& name) {
  if (name == kCutoff) edit_.OnTransmitted(name);
}

// For whatever the name, since the host may report on either table of the coil loading.
void ComplementaryMachine::OnTransmissionError(const std::string& name) {
  if (EditAction* action = edit_.action()) action->ReportTransmissionError(name);
}

}  // namespace orv::mis
