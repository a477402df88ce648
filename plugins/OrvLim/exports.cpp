#include "plugin/Exports.h"

#include "LimiterMachine.h"

using COrvLimApp = orv::CWinApp<orv::lim::LimiterMachine>;
static COrvLimApp theApp;

INIT_EXPORT(ORVLIM)

RUN_EXPORT(RUNSETLIM)
EXPORT(CLSSETLIM, CloseConfiguration)
EXPORT(SAVSETLIM, SaveControl)

EXPORT(VALSETLIM, OnConfigTableChanged)

EXPORT(DEBSETLIM, BeginLimiterEdit)
EXPORT(DEBMAPLIM, BeginMapEdit)
EXPORT(RSTSETLIM, edits().Reset)
FEM_EXPORT(FEMSETLIM, edits().OnTransmitted)
ERR_EXPORT(ERRSETLIM, edits().OnTransmissionError)

IGNORED_EXPORT(TIMSETLIM)
IGNORED_EXPORT(CONSETLIM)
IGNORED_EXPORT(DECSETLIM)
