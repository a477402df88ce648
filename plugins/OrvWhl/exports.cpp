#include "plugin/Exports.h"

#include "WheelMachine.h"

using COrvWhlApp = orv::CWinApp<orv::whl::WheelMachine>;
static COrvWhlApp theApp;

INIT_EXPORT(ORVWHL)

RUN_EXPORT(RUNSETWHL)
EXPORT(CLSSETWHL, CloseConfiguration)
EXPORT(SAVSETWHL, SaveControl)

EXPORT(VALSETWHL, OnConfigurationChanged)
EXPORT(SENSETWHL, OnSensorTableChanged)
EXPORT(CONSETWHL, OnConnected)

EXPORT(DEBSETWHL, BeginEdit)
EXPORT(RSTSETWHL, edit().Reset)
FEM_EXPORT(FEMSETWHL, edit().OnTransmitted)
ERR_EXPORT(ERRSETWHL, edit().OnTransmissionError)

IGNORED_EXPORT(DECSETWHL)
IGNORED_EXPORT(TIMSETWHL)
