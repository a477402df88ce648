#pragma once

#include <optional>
#include <set>
#include <unordered_map>

#include "CanBus.h"
#include "DialogInput.h"
#include "host/Host.h"
#include "ui/ComboBox.h"
#include "ui/ScrollingDialog.h"
#include "ui/TabControl.h"

namespace orv::can {

// A number as the user types it: decimal, or hexadecimal after "0x". Nothing unless the text starts with one.
std::optional<int> ReadNumber(const Text& text);
// An identifier, which the user types in hexadecimal without "0x".
std::optional<FrameId> ReadIdentifier(const Text& text);

// What the full dialog knows of the machine beyond its table.
struct FullDialogContext {
  std::vector<std::string> receptionNames;
  std::uint32_t emissionClasses;  // A variable of none of them is not kept from a loaded table.
  // The sensors that the input table asks for; nothing when the table cannot be used.
  std::optional<std::set<VariableId>> requestedSensors;
};

// The whole configuration of a bus: its type, its frames with their variables, and its sensor frames.
// Edits stay in the dialog until OK has built the new table, which the action writes as OK closes it.
class FullDialog : public ScrollingDialog {
 public:
  FullDialog(Host& host, const CanBus& bus, const DialogInput& input, FullDialogContext context);

  const EcuTable& table() const { return table_; }

 private:
  // Why a frame or a slot is refused; kAccepted when it is not.
  enum Refusal : int {
    kAccepted = -1,
    kShortIdentifier,
    kLongIdentifier,
    kReceptionPeriod,
    kEmissionPeriod,
    kSharedByte,
    kUnplacedSlot,
    kValue,
  };
  // Why OK cannot build the table.
  enum BuildRefusal : int {
    kBuilt = 0,
    kQintarReserved = -1,
    kExtensionReserved = -2,
    kSensorReserved = -3,
    kDuplicateSensor = -4
  };

  void Load(const DialogInput& input);
  CanSlot Normalised(const CanSlot& slot, bool emission);

  void OnInitDialog() override;
  void OnOK() override;

  // --- Editing.
  void OnCanType(int index);
  void OnFrameCount(int count);
  void OnSensorCount(int count);
  void OnSlotCount(int count);
  void OnVariable(int selection);
  void OnPosition(bool mostSignificant, int selection);
  void OnSensor(int sensor);
  void OnFrameTab(int index);
  void OnSlotTab(int index);
  void OnSensorTab(int index);
  void OnFrameMenu(int tab, POINT at);
  void OnSlotMenu(int tab, POINT at);
  void OnSensorMenu(int tab, POINT at);
  void OnDirection(bool emission);
  void OnExtended();

  // --- Showing.
  void ShowControls(std::initializer_list<int> ids, bool shown);
  // Of the current frame, and of its current slot when it has one.
  void ShowFrameControls(bool shown);
  void ShowSlotControls(bool shown);
  bool ValueApplies() const;
  void ShowCurrentFrame();
  void ShowCurrentSlot();
  void ShowCurrentSensor();
  void FillCanTypeList();
  void FillFrameCountList();
  void FillSensorCountList();
  void FillSlotCountList();
  void FillPositionLists();
  void FillVariableList();
  void FillSensorList();
  void SyncFrameTabs();
  void SyncSlotTabs();
  void SyncSensorTabs();
  void UpdateHelp();
  const Text& CaptionOf(const std::string& name);

  // --- Validation.
  int ValidateCurrentFrame();
  int CommitCurrentSlot();
  void ShowValidationMessage(int refusal) const;
  int BuildFrameTable();

  CanFrame* currentFrame();
  const CanFrame* currentFrame() const;
  CanSlot* currentSlot();

  Host& host_;
  const CanBus& bus_;
  FullDialogContext context_;
  CanBusHeader header_;
  CheckState state_;
  bool modifiedOnLoad_ = false;
  bool unreadable_ = false;  // The table could not be read at all.
  Word loadedCanType_ = 0;
  EcuTable table_;

  std::vector<CanFrame> frames_;
  std::vector<CanFrame> sensorFrames_;
  std::vector<std::string> emissionNames_;
  std::vector<Word> canTypes_;                      // Of the CAN type list's entries.
  std::unordered_map<std::string, Text> captions_;  // Each variable's, asked once.

  int canTypeIndex_ = 0;
  int frameCountListTop_ = -1;
  int sensorCountListTop_ = -1;
  int currentFrame_ = -1;
  int currentSlot_ = -1;
  int currentVariableSelection_ = 0;
  int currentSensor_ = -1;
  int currentSensorNumber_ = 0;

  ComboBox canType_;
  ComboBox frameCount_;
  ComboBox sensorCount_;
  ComboBox slotCount_;
  ComboBox variable_;
  ComboBox lsb_;
  ComboBox msb_;
  ComboBox sensor_;
  TabControl frameTabs_;
  TabControl slotTabs_;
  TabControl sensorTabs_;
};

}  // namespace orv::can
