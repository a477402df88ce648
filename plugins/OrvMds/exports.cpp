#include "plugin/Exports.h"

#include "ModificationMachine.h"

using COrvMdsApp = orv::CWinApp<orv::mds::ModificationMachine>;
static COrvMdsApp theApp({.captionRequest = orv::CaptionRequest::Nothing});

INIT_EXPORT(ORVMDS)

RUN_EXPORT(RUNSETMDS)
EXPORT(CLSSETMDS, CloseConfiguration)
EXPORT(SAVSETMDS, SaveControl)

EXPORT(VALSETMDS, OnConfigTableChanged)
EXPORT(TITSETMDS, OnTitleChanged)

EXPORT(DEBSETMDS, BeginEdit)
EXPORT(RSTSETMDS, edit().Reset)
FEM_EXPORT(FEMSETMDS, edit().OnTransmitted)
ERR_EXPORT(ERRSETMDS, edit().OnTransmissionError)

IGNORED_EXPORT(CONSETMDS)
IGNORED_EXPORT(DECSETMDS)
IGNORED_EXPORT(TIMSETMDS)
