#include "plugin/Exports.h"

#include "ProtectionMachine.h"

using COrvPrtApp = orv::CWinApp<orv::prt::ProtectionMachine>;
static COrvPrtApp theApp({.testsSlotLevel = false});

INIT_EXPORT(ORVPRT)

RUN_EXPORT(RUNSETPRT)
EXPORT(CLSSETPRT, CloseConfiguration)

EXPORT(SENSETPRT, OnSensorTableChanged)
EXPORT(CMDSETPRT, OnCommandTableChanged)

IGNORED_EXPORT(CONSETPRT)
IGNORED_EXPORT(DECSETPRT)
IGNORED_EXPORT(TIMSETPRT)
