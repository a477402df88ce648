#include "plugin/Exports.h"

#include "LearningMachine.h"
#include "ValueTexts.h"

using COrvAprApp = orv::CWinApp<orv::apr::LearningMachine>;
static COrvAprApp theApp;

using orv::apr::Sent;

INIT_EXPORT(ORVAPR)

RUN_EXPORT(RUNSETAPR)
EXPORT(CLSSETAPR, Close)
EXPORT(SAVSETAPR, SaveControl)

EXPORT(SENSETAPR, OnSensorTableChanged)
EXPORT(VALSETAPR, OnTimeMapChanged)
EXPORT(QUASETAPR, OnQualityMapChanged)
EXPORT(STASETAPR, OnStateChanged)
EXPORT(CMDSETAPR, OnCommandChanged)
EXPORT(DATSETAPR, OnRecordArrived)
EXPORT(CONSETAPR, OnConnected)

EXPORT(DEBSETAPR, BeginLearning)
EXPORT(RSTSETAPR, Reset)
FEM_EXPORT(FEMSETAPR, OnCommandTransmitted)
ERR_EXPORT(ERRSETAPR, OnTransmissionError, Sent::Command)
ERR_EXPORT(ERQSETAPR, OnTransmissionError, Sent::Record)
ERR_EXPORT(ERTSETAPR, OnTransmissionError, Sent::Times)
// The maps' transmissions need no answer of the machine's own.
IDLE_FEM_EXPORT(FEQSETAPR)
IDLE_FEM_EXPORT(FETSETAPR)

IDLE_EXPORT(TIMSETAPR)
IDLE_EXPORT(DECSETAPR)

TEXT_EXPORT(STAAPPREN, orv::apr::LearningStateText)
TEXT_EXPORT(QUALAPP, orv::apr::QualityText)
