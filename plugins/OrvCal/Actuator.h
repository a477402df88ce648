#pragma once

#include "Procedure.h"
#include "plugin/EngineHold.h"

namespace orv::cal {

// A motor or servo of the engine, which stays forced from the first command until it is released.
class Actuator {
 public:
  Actuator(Host& host, std::string commandVariable)
      : host_(host), variable_(commandVariable), hold_(host, {{std::move(commandVariable), kRelease}}) {}

  // Both are false when the host refused, which the user has then been told. A release that was refused
  // is sent again at the plug-in's later exports until it gets through.
  bool WriteCalibrationCommand(Command command);
  bool Release();  // None unless the actuator is forced.

 private:
  Host& host_;
  std::string variable_;
  EngineHold hold_;
};

}  // namespace orv::cal
