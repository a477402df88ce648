#include "plugin/Exports.h"

#include "SensorMachine.h"

using CDylSrnApp = orv::CWinApp<orv::srn::SensorMachine>;
static CDylSrnApp theApp;

using orv::srn::kCrank;

INIT_EXPORT(DYLSRN)

RUN_EXPORT(RUNSETSRN)
EXPORT(CLSSETSRN, CloseConfiguration)
EXPORT(SAVSETSRN, SaveControl)

EXPORT(VALSETSRN, OnConfigTableChanged)
EXPORT(VLMSETSRN, OnCamshaftTableChanged)

// Camshaft roles 0 to 3: bank 1 intake, bank 1 exhaust, bank 2 intake, bank 2 exhaust.
EXPORT(PMHTYPSRN, BeginTypeAction, kCrank)
EXPORT(AD0TYPSRN, BeginTypeAction, 0)
EXPORT(EC0TYPSRN, BeginTypeAction, 1)
EXPORT(AD1TYPSRN, BeginTypeAction, 2)
EXPORT(EC1TYPSRN, BeginTypeAction, 3)
EXPORT(RSTTYPSRN, typeEdit().Reset)
FEM_EXPORT(FEMTYPSRN, typeEdit().OnTransmitted)
ERR_EXPORT(ERRTYPSRN, typeEdit().OnTransmissionError)

EXPORT(PMHANGSRN, BeginAngleAction, kCrank)
EXPORT(AD0ANGSRN, BeginAngleAction, 0)
EXPORT(EC0ANGSRN, BeginAngleAction, 1)
EXPORT(AD1ANGSRN, BeginAngleAction, 2)
EXPORT(EC1ANGSRN, BeginAngleAction, 3)
EXPORT(RSTANGSRN, angleEdit().Reset)
FEM_EXPORT(FEMANGSRN, OnAngleTransmitted)
ERR_EXPORT(ERRANGSRN, OnAngleTransmissionError)

IDLE_EXPORT(TIMSETSRN)
IDLE_EXPORT(CONSETSRN)
IDLE_EXPORT(DECSETSRN)
