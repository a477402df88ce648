#include "plugin/Exports.h"

#include "FuelPressureMachine.h"

using COrvPmfApp = orv::CWinApp<orv::pmf::FuelPressureMachine>;
static COrvPmfApp theApp;

INIT_EXPORT(ORVPMF)

RUN_EXPORT(RUNSETPMF)
EXPORT(CLSSETPMF, CloseConfiguration)
EXPORT(SAVSETPMF, SaveControl)

EXPORT(VALSETPMF, OnConfigTableChanged)
EXPORT(SENSETPMF, OnSensorTableChanged)
EXPORT(CMDSETPMF, OnCommandTableChanged)
EXPORT(MAPSETPMF, OnMapChanged)

EXPORT(IMASETPMF, BeginImport)
EXPORT(EMASETPMF, EndImport)

EXPORT(DEBSETPMF, BeginEdit)
EXPORT(RSTSETPMF, edit().Reset)
FEM_EXPORT(FEMSETPMF, edit().OnTransmitted)
ERR_EXPORT(ERRSETPMF, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETPMF)
IGNORED_EXPORT(CONSETPMF)
IGNORED_EXPORT(DECSETPMF)
