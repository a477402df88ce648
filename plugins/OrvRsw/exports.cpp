#include "plugin/Exports.h"

#include "RaceSwitchMachine.h"

using COrvRswApp = orv::CWinApp<orv::rsw::RaceSwitchMachine>;
static COrvRswApp theApp({.captionRequest = orv::CaptionRequest::Nothing});

INIT_EXPORT(ORVRSW)

RUN_EXPORT(RUNSETRSW)
EXPORT(CLSSETRSW, CloseConfiguration)
EXPORT(SAVSETRSW, SaveControl)

EXPORT(VALSETRSW, OnConfigTableChanged)
EXPORT(SENSETRSW, OnSensorTableChanged)

EXPORT(DEBSETRSW, BeginEdit)
EXPORT(RSTSETRSW, edit().Reset)
FEM_EXPORT(FEMSETRSW, edit().OnTransmitted)
ERR_EXPORT(ERRSETRSW, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETRSW)
IGNORED_EXPORT(CONSETRSW)
IGNORED_EXPORT(DECSETRSW)
