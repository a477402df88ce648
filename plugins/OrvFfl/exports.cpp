#include "plugin/Exports.h"

#include "FuelMachine.h"

using COrvFflApp = orv::CWinApp<orv::ffl::FuelMachine>;
static COrvFflApp theApp;

INIT_EXPORT(ORVFFL)

RUN_EXPORT(RUNSETFFL)
EXPORT(CLSSETFFL, CloseConfiguration)
EXPORT(SAVSETFFL, SaveControl)

EXPORT(VALSETFFL, OnConfigTableChanged)
EXPORT(RAZSETFFL, OnResetDone)

EXPORT(DEBSETFFL, BeginEdit)
EXPORT(RSTSETFFL, edit().Reset)
FEM_EXPORT(FEMSETFFL, edit().OnTransmitted)
ERR_EXPORT(ERRSETFFL, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETFFL)
IGNORED_EXPORT(CONSETFFL)
IGNORED_EXPORT(DECSETFFL)
