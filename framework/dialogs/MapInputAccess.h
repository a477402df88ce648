#pragma once

#include "dialogs/UserAccess.h"
#include "ecu/MapInputsTable.h"

namespace orv {

// Which variables may index a module's maps, and which of them this user may choose.
class MapInputAccess {
 public:
  enum class Lists {
    Basic,     // VALUSER_LSTSEL; an input of any class passes the control, if the host can name it.
    Extended,  // The three optional lists too; the control accepts nothing else.
  };

  MapInputAccess(Host& host, Lists lists) : host_(host), extended_(lists == Lists::Extended) {}

  // False when one of the basic lists is missing or empty.
  bool Read();

  VariableFilter Filter() const;  // For the scale input dialog.
  InputTest Test() const;         // For the homogeneity control.

 private:
  Host& host_;
  bool extended_;
  UserAccess access_;
};

}  // namespace orv
