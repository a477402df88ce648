#include "plugin/Exports.h"

#include "SpeedMachine.h"

using COrvVitApp = orv::CWinApp<orv::vit::SpeedMachine>;
static COrvVitApp theApp;

INIT_EXPORT(ORVVIT)

RUN_EXPORT(RUNSETVIT)
EXPORT(CLSSETVIT, CloseConfiguration)
EXPORT(SAVSETVIT, SaveControl)

EXPORT(VALSETVIT, OnConfigTableChanged)
EXPORT(SENSETVIT, OnSensorTableChanged)
EXPORT(STASETVIT, OnStateChanged)
EXPORT(ACMSETVIT, OnParameterChanged, orv::vit::kAcm)
EXPORT(DCMSETVIT, OnParameterChanged, orv::vit::kDcm)
EXPORT(TVDSETVIT, OnParameterChanged, orv::vit::kTvd)
EXPORT(TMDSETVIT, OnParameterChanged, orv::vit::kTmd)
EXPORT(TVFSETVIT, OnParameterChanged, orv::vit::kTvf)
EXPORT(CONSETVIT, OnConnected)

EXPORT(DEBECHVIT, BeginEdit)
EXPORT(RSTECHVIT, edit().Reset)
FEM_EXPORT(FEMSETVIT, edit().OnTransmitted)
ERR_EXPORT(ERRSETVIT, edit().OnTransmissionError)

IGNORED_EXPORT(TIMSETVIT)
IGNORED_EXPORT(DECSETVIT)

TEXT_EXPORT(TIMVITERR, orv::vit::FormatErrorTime)
TEXT_EXPORT(TIMMODERR, orv::vit::FormatModeTime)
TEXT_EXPORT(TIMVITOUT, orv::vit::FormatTimeout)
