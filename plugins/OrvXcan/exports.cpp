#include "plugin/Exports.h"

#include "XcanMachine.h"

using COrvXcanApp = orv::CWinApp<orv::can::XcanMachine>;
static COrvXcanApp theApp;

INIT_EXPORT(ORVXCA)

RUN_EXPORT(RUNSETXCA)
EXPORT(CLSSETXCA, CloseConfiguration)
EXPORT(SAVSETXCA, SaveControl)

EXPORT(VALSETXCA, OnFrameTableChanged)
EXPORT(VERSETXCA, OnCompanionTableChanged)
EXPORT(SENSETXCA, OnSensorTableChanged)
EXPORT(CONSETXCA, OnConnection)
EXPORT(DECSETXCA, OnDisconnection)

EXPORT(DEBSETXCA, BeginSetting)
EXPORT(RSTSETXCA, edit().Reset)
FEM_EXPORT(FEMSETXCA, edit().OnTransmitted)
ERR_EXPORT(ERRSETXCA, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETXCA)

MACHINE_TEXT_EXPORT(VALXCAN, FormatValue)
