#pragma once

#include "LoadRules.h"
#include "plugin/ConfiguredMachine.h"
#include "plugin/HostTable.h"

namespace orv::load {

// A host variable that shows another one, the source.
struct Shown {
  std::string name;
  std::string sourceName;
};

// A display item follows one of two sources, by the commands present.
struct DisplayItem {
  std::string display;
  VariableId displayId = kNoVariable;
  VariableId sources[2]{kNoVariable, kNoVariable};
  std::string sourceNames[2];
  // 32 bits each, where the command table's codes are words: a code beyond a word is never present.
  std::int32_t commandA = 0;
  std::int32_t commandB = 0;
  int current = 0;  // 1 or 2 once chosen.
};

// One direction of a map: its scale input shows the value of the input's source.
struct ScaleDisplay {
  VariableId input = kNoVariable;
  Shown shown;
  int sourceValue = 0;
};

struct DisplayedMap {
  std::string name;
  unsigned flags = 0;
  MapAxes axes;
  std::optional<ScaleDisplay> vertical, horizontal;
};

enum class Direction { Vertical, Horizontal };

// Keeps the engine load display's variables up to date; it has no dialog and no report.
class LoadDisplayMachine : public ConfiguredMachine {
 public:
  explicit LoadDisplayMachine(Host& host);

  void OnCommandTableChanged(const std::string& name);  // VALCMDLOA
  void OnStateChanged(const std::string& name);         // VALSTALOA
  void OnBangBangChanged(const std::string& name);      // VALBNGLOA
  void OnModeChanged(const std::string& name);          // VALTMBLOA
  void OnLimitChanged(const std::string& name);         // VALRALLOA
  void OnSourceChanged(const std::string& name);        // VALDATLOA
  void OnMapChanged(const std::string& name);           // VALMAPLOA
  void OnSourceHeadingsChanged(const std::string& name);
  void OnSourceCommentsChanged(const std::string& name);

  // AFFVALLOA. Only a flag of 1 marks a difference.
  std::string ValueText(VariableId id, int value, int flag);

 private:
  bool Load(const std::string& descriptor) override;
  void Start() override;

  bool LoadItems(const DescriptorTable& table);
  void LoadEngineState(const DescriptorTable& parameters);
  std::optional<int> LoadStateValue(VariableId id);
  bool LoadMaps(const DescriptorTable& parameters);
  bool LoadScaleDisplay(const std::string& map, Direction direction, std::optional<ScaleDisplay>& display);

  void SelectSources();
  void UpdateAllDisplays();
  void UpdateDisplay(DisplayedMap& map, Direction direction);
  void RefreshAllMaps();
  bool CopyHeadings(const std::string& source, const std::string& display);
  bool CopyComments(const std::string& source, const std::string& display);
  // Calls `copy` for every display whose source is `source`.
  void ForEachDisplayOf(const std::string& source, const std::function<void(const std::string&)>& copy);
  void OnEngineValueChanged(const std::string& name, int& kept);

  std::string FormatValue(const std::string& source, int value, bool difference);
  std::string AxisPointText(VariableId map, int value, bool difference);
  // Whether the axis of `map` on which the host's cursor stands starts at 0; `shown` uses its scale input.
  bool StartsAtZero(const std::string& map, bool alternate, const DisplayedMap& shown, Direction direction);
  // The map whose scale input in `direction` is `input`, among those that the host may still see.
  const DisplayedMap* MapShowing(Direction direction, VariableId input) const;

  HostTable commandTable_;
  CommandTable commands_;
  EngineState engine_;
  std::vector<DisplayItem> items_;
  std::vector<DisplayedMap> maps_;
};

}  // namespace orv::load
