#include "plugin/Exports.h"

#include "LoadDisplayMachine.h"

using CDylLoadApp = orv::CWinApp<orv::load::LoadDisplayMachine>;
static CDylLoadApp theApp({.testsSlotLevel = false});

INIT_EXPORT(DYLLOA)

RUN_EXPORT(RUNSETLOA)
EXPORT(CLSSETLOA, CloseConfiguration)

EXPORT(VALCMDLOA, OnCommandTableChanged)
EXPORT(VALSTALOA, OnStateChanged)
EXPORT(VALBNGLOA, OnBangBangChanged)
EXPORT(VALTMBLOA, OnModeChanged)
EXPORT(VALRALLOA, OnLimitChanged)
EXPORT(VALDATLOA, OnSourceChanged)
EXPORT(VALMAPLOA, OnMapChanged)
EXPORT(TITDATLOA, OnSourceHeadingsChanged)
EXPORT(HLPDATLOA, OnSourceCommentsChanged)

IGNORED_EXPORT(CONSETLOA)
IGNORED_EXPORT(DECSETLOA)
IGNORED_EXPORT(TIMSETLOA)

MACHINE_TEXT_EXPORT_WITH_FLAG(AFFVALLOA, ValueText)
