#include "plugin/Exports.h"

#include "CalibrationMachine.h"

using orv::cal::Item;
using COrvCalApp = orv::CWinApp<orv::cal::CalibrationMachine>;
static COrvCalApp theApp({.captionRequest = orv::CaptionRequest::Nothing});

INIT_EXPORT(ORVCAL)

RUN_EXPORT(RUNSETCAL)
EXPORT(CLSSETCAL, CloseConfiguration)
EXPORT(SAVSETCAL, SaveControl)

EXPORT(VALSETCAL, OnPotentiometerTableChanged)
EXPORT(SENSETCAL, OnSensorTableChanged)
EXPORT(CMDSETCAL, OnCommandTableChanged)

EXPORT(TIMSETCAL, OnTimerTick)
EXPORT(DECSETCAL, OnDisconnection)
IDLE_EXPORT(CONSETCAL)

EXPORT(DEBSETBRA, BeginTickOverReference)
EXPORT(RSTSETBRA, ResetCalibration, Item::TickOverReference)
FEM_EXPORT(FEMSETBRA, OnCalibrationTransmitted, Item::TickOverReference)
ERR_EXPORT(ERRSETBRA, OnCalibrationTransmitError, Item::TickOverReference)

EXPORT(DEBSETRAC, BeginTickOverSetting, Item::TickOverByPedal)
EXPORT(RSTSETRAC, ResetCalibration, Item::TickOverByPedal)
FEM_EXPORT(FEMSETRAC, OnCalibrationTransmitted, Item::TickOverByPedal)
ERR_EXPORT(ERRSETRAC, OnCalibrationTransmitError, Item::TickOverByPedal)
EXPORT(VALSETRAC, OnPresentValue, Item::TickOverByPedal)

EXPORT(DEBSETRAP, BeginTickOverSetting, Item::TickOverByThrottle)
EXPORT(RSTSETRAP, ResetCalibration, Item::TickOverByThrottle)
FEM_EXPORT(FEMSETRAP, OnCalibrationTransmitted, Item::TickOverByThrottle)
ERR_EXPORT(ERRSETRAP, OnCalibrationTransmitError, Item::TickOverByThrottle)
EXPORT(VALSETRAP, OnPresentValue, Item::TickOverByThrottle)

EXPORT(DEBSETPED, BeginCalibration, Item::Pedal)
EXPORT(RSTSETPED, ResetCalibration, Item::Pedal)
FEM_EXPORT(FEMSETPED, OnCalibrationTransmitted, Item::Pedal)
ERR_EXPORT(ERRSETPED, OnCalibrationTransmitError, Item::Pedal)
EXPORT(VALSETPED, OnPresentValue, Item::Pedal)

EXPORT(DEBSETPAP, BeginCalibration, Item::MainThrottle)
EXPORT(RSTSETPAP, ResetCalibration, Item::MainThrottle)
FEM_EXPORT(FEMSETPAP, OnCalibrationTransmitted, Item::MainThrottle)
ERR_EXPORT(ERRSETPAP, OnCalibrationTransmitError, Item::MainThrottle)
EXPORT(VALSETPAP, OnPresentValue, Item::MainThrottle)

EXPORT(DEBSETPA0, BeginCalibration, Item::Throttle0)
EXPORT(RSTSETPA0, ResetCalibration, Item::Throttle0)
FEM_EXPORT(FEMSETPA0, OnCalibrationTransmitted, Item::Throttle0)
ERR_EXPORT(ERRSETPA0, OnCalibrationTransmitError, Item::Throttle0)
EXPORT(VALSETPA0, OnPresentValue, Item::Throttle0)

EXPORT(DEBSETPA1, BeginCalibration, Item::Throttle1)
EXPORT(RSTSETPA1, ResetCalibration, Item::Throttle1)
FEM_EXPORT(FEMSETPA1, OnCalibrationTransmitted, Item::Throttle1)
ERR_EXPORT(ERRSETPA1, OnCalibrationTransmitError, Item::Throttle1)
EXPORT(VALSETPA1, OnPresentValue, Item::Throttle1)

EXPORT(DEBSETME0, BeginCalibration, Item::Motor0)
EXPORT(RSTSETME0, ResetCalibration, Item::Motor0)
FEM_EXPORT(FEMSETME0, OnCalibrationTransmitted, Item::Motor0)
ERR_EXPORT(ERRSETME0, OnCalibrationTransmitError, Item::Motor0)
EXPORT(VALSETME0, OnPresentValue, Item::Motor0)

EXPORT(DEBSETME1, BeginCalibration, Item::Motor1)
EXPORT(RSTSETME1, ResetCalibration, Item::Motor1)
FEM_EXPORT(FEMSETME1, OnCalibrationTransmitted, Item::Motor1)
ERR_EXPORT(ERRSETME1, OnCalibrationTransmitError, Item::Motor1)
EXPORT(VALSETME1, OnPresentValue, Item::Motor1)

EXPORT(DEBSETVG0, BeginCalibration, Item::Servo0)
EXPORT(RSTSETVG0, ResetCalibration, Item::Servo0)
FEM_EXPORT(FEMSETVG0, OnCalibrationTransmitted, Item::Servo0)
ERR_EXPORT(ERRSETVG0, OnCalibrationTransmitError, Item::Servo0)
EXPORT(VALSETVG0, OnPresentValue, Item::Servo0)

EXPORT(DEBSETVG1, BeginCalibration, Item::Servo1)
EXPORT(RSTSETVG1, ResetCalibration, Item::Servo1)
FEM_EXPORT(FEMSETVG1, OnCalibrationTransmitted, Item::Servo1)
ERR_EXPORT(ERRSETVG1, OnCalibrationTransmitError, Item::Servo1)
EXPORT(VALSETVG1, OnPresentValue, Item::Servo1)

EXPORT(DEBSETVG2, BeginCalibration, Item::Servo2)
EXPORT(RSTSETVG2, ResetCalibration, Item::Servo2)
FEM_EXPORT(FEMSETVG2, OnCalibrationTransmitted, Item::Servo2)
ERR_EXPORT(ERRSETVG2, OnCalibrationTransmitError, Item::Servo2)
EXPORT(VALSETVG2, OnPresentValue, Item::Servo2)
