#include "plugin/Exports.h"

#include "OvershootMachine.h"
#include "OvershootTable.h"

using COrvDepApp = orv::CWinApp<orv::dep::OvershootMachine>;
static COrvDepApp theApp;

INIT_EXPORT(ORVDEP)

RUN_EXPORT(RUNSETDEP)
EXPORT(CLSSETDEP, CloseConfiguration)
EXPORT(SAVSETDEP, SaveControl)

EXPORT(VALSETDEP, OnTableChanged)

EXPORT(DEBSETDEP, BeginEdit)
EXPORT(RSTSETDEP, edit().Reset)
FEM_EXPORT(FEMSETDEP, edit().OnTransmitted)
ERR_EXPORT(ERRSETDEP, edit().OnTransmissionError)

IGNORED_EXPORT(CONSETDEP)
IGNORED_EXPORT(DECSETDEP)
IGNORED_EXPORT(TIMSETDEP)

TEXT_EXPORT(ENREGDEP, orv::dep::RecordingStateText)
