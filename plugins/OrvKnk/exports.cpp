#include "plugin/Exports.h"

#include "KnockMachine.h"

using COrvKnkApp = orv::CWinApp<orv::knk::KnockMachine>;
static COrvKnkApp theApp;

INIT_EXPORT(ORVKNK)

RUN_EXPORT(RUNSETKNK)
EXPORT(CLSSETKNK, CloseConfiguration)
EXPORT(SAVSETKNK, SaveControl)

EXPORT(VALSETKNK, OnConfigChanged)
EXPORT(ENGSETKNK, OnEngineChanged)
EXPORT(MAPSETKNK, OnMapChanged)
EXPORT(MAPEDIKNK, OnMapEditor)
EXPORT(IMASETKNK, BeginImport)
EXPORT(EMASETKNK, EndImport)

EXPORT(DEBSETKNK, BeginEdit)
EXPORT(RSTSETKNK, edit().Reset)
FEM_EXPORT(FEMSETKNK, edit().OnTransmitted)
ERR_EXPORT(ERRSETKNK, OnTransmissionError)
EXPORT(LEVSETKNK, OnLevel)

EXPORT(CONSETKNK, OnConnected)
EXPORT(DECSETKNK, OnDisconnection)
IGNORED_EXPORT(TIMSETKNK)
