#pragma once

// What the X-CAN and Y-CAN samples share: one bus of the same module, under another letter.

#include "simulator/Sample.h"

namespace orv::sim {

struct CanSampleBus {
  char letter;  // 'X' or 'Y'.
  int fullDialog;
  int restrictedDialog;
  std::uint32_t receptionClass;
  Word allowedTypes;
  bool hasSensors;  // Y-CAN's descriptor has no word for the input table, and it has no SEN export.
};

inline Sample CanSample(const CanSampleBus& bus) {
  constexpr int kCanTypeCombo = 1075;
  constexpr Word kLongMasks = 0x2000;
  constexpr Word k500Kbits = 0x2000;

  const std::string letter(1, bus.letter);
  const std::string suffix = letter + "CA";   // Of the exports.
  const std::string prefix = letter + "CAN";  // Of the variables.
  const std::string frames = "TAB_" + prefix + "CFG", companion = "TAB_" + prefix + "CMP";

  // Emits the engine speed and a fixed value in frame 100, and receives the first input of the bus in
  // frame 200.
  const auto frameTable = [prefix](SimulatedEcu& ecu) {
    const std::string input = prefix + "VAR_0";
    return MakeTable({2,
                      12,
                      24,
                      kLongMasks,
                      1,
                      0x0200,
                      0x0000,
                      k500Kbits,
                      100,
                      0x0100,
                      0x4000,
                      2,
                      ecu.Low(kEngineSpeed),
                      ecu.High(kEngineSpeed),
                      0,
                      0x0100,
                      0,
                      0xFFFF,
                      1234,
                      0x0302,
                      500,
                      0x0200,
                      0x0000,
                      1,
                      ecu.Low(input),
                      ecu.High(input),
                      0,
                      0x0100});
  };
  const auto describe = [=](SimulatedEcu& ecu) {
    std::vector<int> pairs;
    for (const char* number : {"0", "1"}) {
      pairs.push_back(
          ecu.AddListed(prefix + "VAR_" + number, letter + "-CAN input " + number, bus.receptionClass).id);
      pairs.push_back(ecu.Add(prefix + "CMP_" + number, letter + "-CAN input value " + number).id);
    }
    ecu.AddTable(frames, letter + "-CAN frames", {});
    ecu[frames].value = frameTable(ecu);
    std::vector<int> body{ecu.Id(frames),
                          ecu.AddTable(companion, letter + "-CAN input values", MakeTable({0, 0})).id};
    if (bus.hasSensors) body.push_back(ecu.Id(kSensorTable));
    body.insert(body.end(), {16, bus.allowedTypes, kLongMasks});
    body.insert(body.end(), pairs.begin(), pairs.end());
    ecu.AddDescriptor("DSC_" + prefix, body);
  };
  const auto setting = [=](const std::string& label, int dialog, bool fullRights, Script confirm) {
    return SampleAction{.label = label,
                        .begin = "DEBSET" + suffix,
                        .reset = "RSTSET" + suffix,
                        .transmitted = "FEMSET" + suffix,
                        .failed = "ERRSET" + suffix,
                        .tag = "S" + prefix,
                        .dialog = dialog,
                        // A user without full rights chooses only the type of a bus that carries no frame.
                        .prepare =
                            [fullRights, frames](SimulatedEcu& ecu) {
                              ecu.rights = fullRights ? 5 : kLimitedRights;
                              if (!fullRights) ecu[frames].value = MakeTable({0, kLongMasks, 0, 0});
                            },
                        .confirm = std::move(confirm)};
  };

  Names exports;
  for (const char* verb :
       {"RUN", "CLS", "SAV", "VAL", "VER", "SEN", "DEB", "RST", "FEM", "ERR", "TIM", "CON", "DEC"}) {
    if (bus.hasSensors || std::string(verb) != "SEN") exports.push_back(verb + std::string("SET") + suffix);
  }
  std::vector<Watch> watches{{frames, "VALSET" + suffix}, {companion, "VERSET" + suffix}};
  if (bus.hasSensors) watches.push_back({kSensorTable, "SENSET" + suffix});

  return {.name = "Orv" + letter + "can",
          .module = "ORV" + suffix,
          .exports = exports,
          .machineTextExports = {"VAL" + prefix},
          .descriptor = "DSC_" + prefix,
          .report = 1009,
          .watches = watches,
          .actions = {setting(letter + "-CAN frames", bus.fullDialog, true,
                              [](Dialog& dialog) {
                                dialog.Choose(kCanTypeCombo, "1 Mbit");
                                dialog.Ok();
                              }),
                      setting(letter + "-CAN bus type", bus.restrictedDialog, false,
                              [](Dialog& dialog) {
                                constexpr int kRestrictedTypeCombo = 1097;
                                const Names types = dialog.Entries(kRestrictedTypeCombo);
                                if (types.size() > 1) dialog.Choose(kRestrictedTypeCombo, types.back());
                                dialog.Ok();
                              })},
          .describe = describe,
          .spoil = [frames](SimulatedEcu& ecu) { ecu[frames].SetWord(9, 4); }};
}

}  // namespace orv::sim
