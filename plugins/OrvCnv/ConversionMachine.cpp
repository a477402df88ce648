#include "ConversionMachine.h"

#include "dialogs/MachineMessages.h"
#include "resource.h"
#include "ui/FileDialog.h"
#include "ui/WholeFile.h"

namespace orv::cnv {
namespace {

constexpr EditRules kImport{
    .notReceived = IDS_CNV_NOT_RECEIVED, .captionInRefusal = true, .linkStateBeforeSlot = true};

struct FileType {
  TextId title;
  const wchar_t* filter;
};

const FileType& FileTypeOf(MapFile type) {
  static const FileType kTypes[] = {
      {IDS_IMPORT_INJECTION, L"Qintar map (*.ess)|*.ess|All Files (*.*)|*.*||"},
      {IDS_IMPORT_IGNITION, L"Qintar map (*.all)|*.all|All Files (*.*)|*.*||"},
      {IDS_IMPORT_INJECTORS, L"Qintar map (*.inj)|*.inj|All Files (*.*)|*.*||"},
      {IDS_IMPORT_COIL_LOAD, L"Qintar map (*.bob)|*.bob|All Files (*.*)|*.*||"},
      {IDS_IMPORT_PHASE, L"Qintar map (*.phs)|*.phs|All Files (*.*)|*.*||"},
  };
  return kTypes[static_cast<int>(type)];
}

}  // namespace

ConversionMachine::ConversionMachine(Host& host)
    : MachineInstance(host),
      imports_{{*this, kImport}, {*this, kImport}, {*this, kImport}, {*this, kImport}, {*this, kImport}} {}

void ConversionMachine::BeginImport(MapFile type, const std::string& tag) {
  EditAction* action = imports_[static_cast<int>(type)].Begin(tag);
  if (!action) return;
  const auto map = host_.ReadActionObjectName(tag);
  if (!map) return action->End();
  action->Follow(*map);
  // A map in error is imported all the same.
  if (host_.ClassifyHostVariable(*map, Strictness::Lenient) == Availability::NotReceived)
    return action->Refuse(IDS_CNV_NOT_RECEIVED, *map);
  Import(type, *action, *map);
}

void ConversionMachine::Import(MapFile type, EditAction& action, const std::string& map) {
  const auto file = PickFile(type, action);
  if (!file) return;
  // A file that is refused ends the action without a word.
  const auto converted = ConvertMapFile(type, *file);
  if (!converted) return action.End();
  if (!action.Write(map, *converted)) return;
  if (!action.ReachesMachine()) return action.End();
  // The action ends at once, and again when the host has sent the map.
  host_.SendHostCommand(map);
  action.End();
}

std::optional<std::string> ConversionMachine::PickFile(MapFile type, EditAction& action) {
  const FileType& kind = FileTypeOf(type);
  for (;;) {
    const auto path = AskFileToOpen(kind.filter, LoadTextW(kind.title));
    // While the dialog was open the host may have reset the action, or another may have taken its place:
    // then nothing is imported.
    if (!action.IsCurrent()) {
      host_.EndHostAction(action.tag());
      return std::nullopt;
    }
    if (!path) {
      action.End();
      return std::nullopt;
    }
    const WholeFile file = ReadWholeFile(*path, kLargestMapFile);
    if (file.outcome == WholeFile::Outcome::TooLong) {
      action.End();
      return std::nullopt;
    }
    if (file.outcome == WholeFile::Outcome::Read && !file.bytes.empty()) return file.bytes;
    ShowMessage(LoadTextW(IDS_EMPTY_FILE));
  }
}

}  // namespace orv::cnv
