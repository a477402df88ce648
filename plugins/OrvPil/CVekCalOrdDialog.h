#pragma once

#include <optional>

#include "dialogs/GridList.h"
#include "ecu/EcuTable.h"

namespace orv::pil {

class PilotMachine;

// Lists the modules in the order in which the ECU calculates them, and lets the user drag them into another.
// Apply numbers them by their places; OK does too, once no ordinal is in error.
class CVekCalOrdDialog : public CDialog {
 public:
  CVekCalOrdDialog(PilotMachine& machine, Text title, const EcuTable& order);

  // After OK: the ordinal of each module, by its place in the list.
  const EcuTable& order() const { return order_; }

 private:
  enum class Standing { Agreed, Repeated, OutOfLimits };
  struct Row {
    std::size_t module;
    Word ordinal;
    Standing standing;

    bool operator==(const Row&) const = default;
  };

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDismiss() override { EndDrag(); }
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) const;
  void Fill();
  void RefreshRows();
  void BeginDrag(int row);
  void Drag(POINT inDialog);
  void MoveDraggedRows(std::size_t target);
  bool EndDrag();
  bool IsDragging() const;
  void Apply();

  PilotMachine& machine_;
  std::vector<Row> rows_;
  std::vector<Row> shown_;
  std::vector<Row> saved_;
  std::vector<std::size_t> dragged_;  // Modules, in the order of the list.
  std::size_t hover_ = 0;
  std::size_t block_ = 0;  // Where the first dragged module is.
  bool dragging_ = false;
  EcuTable order_;
  GridList list_;
};

}  // namespace orv::pil
