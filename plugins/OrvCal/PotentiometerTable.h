#pragma once

#include "Travel.h"
#include "ecu/EcuMap.h"
#include "ecu/Findings.h"

namespace orv::cal {

// The calibration of one potentiometer: a map of one line and two columns, from tension to position.
class PotentiometerTable {
 public:
  static std::optional<PotentiometerTable> From(const EcuTable& table);
  static PotentiometerTable Default();
  EcuTable ToTable() const { return map_.ToTable(); }

  bool CoversTheWholeTravel() const;
  void Calibrate(const Travel& travel);

 private:
  explicit PotentiometerTable(EcuMap map) : map_(std::move(map)) {}

  EcuMap map_;
};

Findings CheckPotentiometerTable(const EcuTable& words);

}  // namespace orv::cal
