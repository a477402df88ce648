#include "plugin/Exports.h"

#include "RevAveragingMachine.h"

using COrvMrgApp = orv::CWinApp<orv::mrg::RevAveragingMachine>;
static COrvMrgApp theApp;

INIT_EXPORT(ORVMRG)

RUN_EXPORT(RUNSETMRG)
EXPORT(CLSSETMRG, CloseConfiguration)
EXPORT(SAVSETMRG, SaveControl)

EXPORT(VALSETMRG, OnConfigTableChanged)

EXPORT(DEBSETMRG, BeginEdit)
EXPORT(RSTSETMRG, edit().Reset)
FEM_EXPORT(FEMSETMRG, edit().OnTransmitted)
ERR_EXPORT(ERRSETMRG, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETMRG)
IGNORED_EXPORT(CONSETMRG)
IGNORED_EXPORT(DECSETMRG)
