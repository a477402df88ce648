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
EXPORT(FEMSETPMF, edit().OnTransmitted)
EXPORT(ERRSETPMF, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETPMF)
IGNORED_EXPORT(CONSETPMF)
IGNORED_EXPORT(DECSETPMF)
