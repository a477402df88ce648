#include "plugin/Exports.h"

#include "TestMachine.h"

using COrvTmoApp = orv::CWinApp<orv::tmo::TestMachine>;
static COrvTmoApp theApp;

INIT_EXPORT(ORVTMO)

RUN_EXPORT(RUNSETTMO)
EXPORT(CLSSETTMO, Close)
EXPORT(SAVSETTMO, SaveControl)

EXPORT(VALSETTMO, OnTestTableChanged)
EXPORT(RECSETTMO, OnTestTableReceived)
EXPORT(ENGSETTMO, OnChannelsChanged)

EXPORT(DEBSETTMO, BeginTest)
EXPORT(RSTSETTMO, Reset)
FEM_EXPORT(FEMSETTMO, OnTransmitted)
ERR_EXPORT(ERRSETTMO, OnTransmissionError)
EXPORT(CONSETTMO, OnConnected)
EXPORT(DECSETTMO, OnDisconnected)

EXPORT(TIMSETTMO, OnTick)
