#include "plugin/Exports.h"

#include "SpeedControlMachine.h"

using COrvPtlApp = orv::CWinApp<orv::ptl::SpeedControlMachine>;
static COrvPtlApp theApp;

INIT_EXPORT(ORVPTL)

RUN_EXPORT(RUNSETPTL)
EXPORT(CLSSETPTL, CloseConfiguration)
EXPORT(SAVSETPTL, SaveControl)

EXPORT(VALSETPTL, OnConfigTableChanged)
EXPORT(SENSETPTL, OnInputTableChanged)
EXPORT(WHLSETPTL, OnWheelVariableChanged)
EXPORT(CONSETPTL, OnConnected)

EXPORT(DEBSETPTL, BeginMapEdit)
EXPORT(SPDSETPTL, BeginSpeedSourceEdit)
EXPORT(RSTSETPTL, edit().Reset)
FEM_EXPORT(FEMSETPTL, edit().OnTransmitted)
ERR_EXPORT(ERRSETPTL, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETPTL)
IGNORED_EXPORT(DECSETPTL)
