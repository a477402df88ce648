#pragma once

#include "MapFiles.h"
#include "plugin/EditFamilies.h"

namespace orv::cnv {

// Imports the map files of the older product into the machine's maps, one file type to an action.
class ConversionMachine : public MachineInstance {
 public:
  explicit ConversionMachine(Host& host);

  void BeginImport(MapFile type, const std::string& tag);
  EditFamilies& edits() { return edits_; }

 private:
  void Import(MapFile type, EditAction& action, const std::string& map);
  // The bytes of a file that the user chose, or nothing once the import is over.
  std::optional<std::string> PickFile(MapFile type, EditAction& action);

  // One family for each file type: a begin takes over a running import of its own type only.
  EditFamily imports_[5];
  EditFamilies edits_{imports_};
};

}  // namespace orv::cnv
