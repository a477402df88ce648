#include "plugin/Exports.h"

#include "TractionMachine.h"

using COrvCtcApp = orv::CWinApp<orv::ctc::TractionMachine>;
static COrvCtcApp theApp;

INIT_EXPORT(ORVCTC)

RUN_EXPORT(RUNSETCTC)
EXPORT(CLSSETCTC, CloseConfiguration)
EXPORT(SAVSETCTC, SaveControl)

EXPORT(VALSETCTC, OnConfigTableChanged)
EXPORT(SENSETCTC, OnInputTableChanged)
EXPORT(WHLSETCTC, OnWheelVariableChanged)
EXPORT(CONSETCTC, OnConnected)

EXPORT(DEBSETCTC, BeginMapEdit)
EXPORT(RSTSETCTC, edit().Reset)
FEM_EXPORT(FEMSETCTC, edit().OnTransmitted)
ERR_EXPORT(ERRSETCTC, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETCTC)
IGNORED_EXPORT(DECSETCTC)
