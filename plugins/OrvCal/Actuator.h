#pragma once

#include "Procedure.h"
#include "host/Host.h"

namespace orv::cal {

// A motor or servo of the engine, which stays forced from the first command until it is released.
class Actuator {
 public:
  Actuator(Host& host, std::string commandVariable) : host_(host), variable_(std::move(commandVariable)) {}

  // Both are false when the host refused, which the user has then been told.
  bool WriteCalibrationCommand(Command command);
  bool Release();  // One try, and none unless the actuator is forced.

 private:
  Host& host_;
  std::string variable_;
  bool forced_ = false;
};

}  // namespace orv::cal
