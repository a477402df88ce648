#pragma once

#include <functional>

#include "CoilLoad.h"
#include "ui/IntegerEdit.h"

namespace orv::mis {

struct CoilTables {
  EcuTable map;
  EcuTable times;
};

// Computes the coil load map from the coil loading times that the user enters, for an ignition that the
// user may change for the calculation alone.
class CVekCalCboDialog : public CDialog {
 public:
  // Writes the tables and has the host take the new map; false keeps the dialog open.
  using Apply = std::function<bool(const CoilTables&)>;

  CVekCalCboDialog(Text title, const CoilTables& ecu, const IgnitionSetup& ignition, Apply apply);

 private:
  void OnInitDialog() override;
  void OnOK() override;

  std::optional<CoilTimes> ReadTimes() const;
  std::optional<std::uint32_t> ReadCycle() const;
  IgnitionSetup CheckedIgnition(unsigned cylinders) const;

  IgnitionSetup ignition_;
  CoilTimes initial_;
  unsigned cylinders_;
  Apply apply_;
  std::array<IntegerEdit, kVoltages.size()> times_;
  IntegerEdit cylindersEdit_;
  Control distributed_;
  Control twinSpark_;
  Control fullStatic_;
};

}  // namespace orv::mis
