#include "plugin/Exports.h"

#include "ComplementaryMachine.h"

using CDylMisApp = orv::CWinApp<orv::mis::ComplementaryMachine>;
static CDylMisApp theApp({.testsSlotLevel = false});

INIT_EXPORT(DYLMIS)

CREATING_EXPORT(DEBSETCBO, BeginCoilLoading)
EXPORT(RSTSETCBO, edit().Reset)
EXPORT(FEMSETCBO, OnCoilTransmitted)

CREATING_EXPORT(DEBSETCUT, BeginDecelCutoff)
EXPORT(RSTSETCUT, edit().Reset)
EXPORT(FEMSETCUT, OnCutoffTransmitted)

EXPORT(ERRSETCBO, OnTransmissionError)
EXPORT(ERRSETCUT, OnTransmissionError)

IGNORED_EXPORT(CONSETMIS)
IGNORED_EXPORT(DECSETMIS)
IGNORED_EXPORT(TIMSETMIS)
