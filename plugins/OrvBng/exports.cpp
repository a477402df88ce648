#include "plugin/Exports.h"

#include "BangBangMachine.h"

using COrvBngApp = orv::CWinApp<orv::bng::BangBangMachine>;
static COrvBngApp theApp;

INIT_EXPORT(ORVBNG)

RUN_EXPORT(RUNSETBNG)
EXPORT(CLSSETBNG, CloseConfiguration)
EXPORT(SAVSETBNG, SaveControl)

EXPORT(VALSETBNG, OnConfigTableChanged)
EXPORT(SENSETBNG, OnSensorTableChanged)
EXPORT(CMDSETBNG, OnCommandTableChanged)
EXPORT(MAXSETBNG, OnActivationChanged)

EXPORT(DEBECHBNG, BeginEdit)
EXPORT(RSTECHBNG, edit().Reset)
FEM_EXPORT(FEMSETBNG, edit().OnTransmitted)
ERR_EXPORT(ERRSETBNG, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETBNG)
IGNORED_EXPORT(CONSETBNG)
IGNORED_EXPORT(DECSETBNG)
