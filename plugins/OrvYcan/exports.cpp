#include "plugin/Exports.h"

#include "YcanMachine.h"

using COrvYcanApp = orv::CWinApp<orv::can::YcanMachine>;
static COrvYcanApp theApp;

INIT_EXPORT(ORVYCA)

RUN_EXPORT(RUNSETYCA)
EXPORT(CLSSETYCA, CloseConfiguration)
EXPORT(SAVSETYCA, SaveControl)

EXPORT(VALSETYCA, OnFrameTableChanged)
EXPORT(VERSETYCA, OnCompanionTableChanged)
EXPORT(CONSETYCA, OnConnection)
EXPORT(DECSETYCA, OnDisconnection)

EXPORT(DEBSETYCA, BeginSetting)
EXPORT(RSTSETYCA, edit().Reset)
FEM_EXPORT(FEMSETYCA, edit().OnTransmitted)
ERR_EXPORT(ERRSETYCA, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETYCA)

MACHINE_TEXT_EXPORT(VALYCAN, FormatValue)
