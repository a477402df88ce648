#pragma once

#include "ecu/EcuTable.h"
#include "resource.h"
#include "ui/CDialog.h"

namespace orv::knk {

// Tells the user of the host's map editor how many lines or columns the correction map may have. It shows
// itself only while the map is too large.
class CCorMap : public CDialog {
 public:
  CCorMap(Text title, int cellLimit) : CDialog(IDD_MAP_SIZE, std::move(title)), cellLimit_(cellLimit) {}

  void Update(const EcuTable& map);

 private:
  void OnInitDialog() override;
  // Neither Enter nor Escape closes it: the map editor does.
  void OnOK() override {}
  void OnCancel() override {}

  int cellLimit_;
  std::optional<EcuTable> shown_;
};

}  // namespace orv::knk
