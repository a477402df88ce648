#include "plugin/Exports.h"

#include "CommandMachine.h"

using COrvCmpApp = orv::CWinApp<orv::cmp::CommandMachine>;
static COrvCmpApp theApp({.captionRequest = orv::CaptionRequest::Nothing});

INIT_EXPORT(ORVCMP)

RUN_EXPORT(RUNSETCMP)
EXPORT(CLSSETCMP, CloseConfiguration)
EXPORT(SAVSETCMP, SaveControl)

EXPORT(VALSETCMP, OnCommandTableChanged)
EXPORT(KNKSETCMP, OnKnockActivationChanged)

EXPORT(DEBSETCMP, BeginEdit)
EXPORT(RSTSETCMP, edit().Reset)
FEM_EXPORT(FEMSETCMP, edit().OnTransmitted)
ERR_EXPORT(ERRSETCMP, edit().OnTransmissionError)

IGNORED_EXPORT(CONSETCMP)
IGNORED_EXPORT(DECSETCMP)
IGNORED_EXPORT(TIMSETCMP)

TEXT_EXPORT(AFFCBNG, orv::cmp::CuttingStateText)
TEXT_EXPORT(AFFCLMB, orv::cmp::CuttingStateText)
TEXT_EXPORT(AFFCKNK, orv::cmp::FreezingStateText)
TEXT_EXPORT(AFFGLIC, orv::cmp::FreezingStateText)
