#include "plugin/Exports.h"

#include "PidMachine.h"
#include "PidValueTexts.h"

using COrvPidApp = orv::CWinApp<orv::pid::PidMachine>;
static COrvPidApp theApp;

INIT_EXPORT(ORVPID)

RUN_EXPORT(RUNSETPID)
EXPORT(CLSSETPID, CloseConfiguration)
EXPORT(SAVSETPID, SaveControl)

EXPORT(VALSETPID, OnConfigTableChanged)
EXPORT(MAPSETPID, OnTargetMapChanged)
EXPORT(CONSETPID, OnConnected)

EXPORT(DEBSETPID, BeginEdit)
EXPORT(RSTSETPID, edit().Reset)
FEM_EXPORT(FEMSETPID, edit().OnTransmitted)
ERR_EXPORT(ERRSETPID, OnTransmissionError)

IGNORED_EXPORT(TIMSETPID)
IGNORED_EXPORT(DECSETPID)

MACHINE_TEXT_EXPORT(MAPPIDCNS, FormatTargetMapValue)
MACHINE_TEXT_EXPORT(VALPIDCNS, FormatSetpointText)
MACHINE_TEXT_EXPORT(VALPIDDLT, FormatDeviationText)
TEXT_EXPORT(AFFRSTI, orv::pid::FormatIntegralReset)
