#include "plugin/Exports.h"

#include "DisplayMachine.h"
#include "resource.h"

using orv::disp::StateWord;

using CR52DispApp = orv::CWinApp<orv::disp::DisplayMachine>;
static CR52DispApp theApp({.testsSlotLevel = false, .messageBase = MESSAGE_BASE});

INIT_EXPORT(R52DISP)

CREATING_EXPORT(DEBENGSTA, StartEngineDisplay)
EXPORT(RSTENGSTA, StopEngineDisplay)
EXPORT(REGENGSTA, OnStateWordChanged, StateWord::EngineSpeed)
EXPORT(PHAENGSTA, OnStateWordChanged, StateWord::Phase)

CREATING_EXPORT(DEBRGLSTA, StartRegulationDisplay)
EXPORT(RSTRGLSTA, StopRegulationDisplay)
EXPORT(VALRGLSTA, OnStateWordChanged, StateWord::Regulation)
EXPORT(VALTRQSTA, OnStateWordChanged, StateWord::TorqueProtection)
EXPORT(VALSTPSTA, OnStateWordChanged, StateWord::StopProtection)

TEXT_EXPORT(CMDPSHPLL, orv::disp::PushPullText)
TEXT_EXPORT(CMDPKHLD, orv::disp::PeakHoldText)
