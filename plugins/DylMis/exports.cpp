#include "plugin/Exports.h"

#include "ComplementaryMachine.h"

using CDylMisApp = orv::CWinApp<orv::mis::ComplementaryMachine>;
static CDylMisApp theApp({.testsSlotLevel = false});

INIT_EXPORT(DYLMIS)

CREATING_EXPORT(DEBSETCBO, BeginCoilLoading)
EXPORT(RSTSETCBO, edit().Reset)
FEM_EXPORT(FEMSETCBO, OnCoilTransmitted)

CREATING_EXPORT(DEBSETCUT, BeginDecelCutoff)
EXPORT(RSTSETCUT, edit().Reset)
FEM_EXPORT(FEMSETCUT, OnCutoffTransmitted)

ERR_EXPORT(ERRSETCBO, OnTransmissionError)
ERR_EXPORT(ERRSETCUT, OnTransmissionError)

IGNORED_EXPORT(CONSETMIS)
IGNORED_EXPORT(DECSETMIS)
IGNORED_EXPORT(TIMSETMIS)
