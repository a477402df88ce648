#include "plugin/Exports.h"

#include "TurboMachine.h"

using COrvTurApp = orv::CWinApp<orv::tur::TurboMachine>;
static COrvTurApp theApp;

INIT_EXPORT(ORVTUR)

RUN_EXPORT(RUNSETTUR)
EXPORT(CLSSETTUR, CloseConfiguration)
EXPORT(SAVSETTUR, SaveControl)

EXPORT(VALSETTUR, OnPackTableChanged)

EXPORT(DEBECHTUR, BeginEdit)
EXPORT(RSTECHTUR, edit().Reset)
FEM_EXPORT(FEMSETTUR, edit().OnTransmitted)
ERR_EXPORT(ERRSETTUR, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETTUR)
IGNORED_EXPORT(CONSETTUR)
IGNORED_EXPORT(DECSETTUR)
