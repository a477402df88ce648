#include "plugin/Exports.h"

#include "PilotMachine.h"

using COrvPilApp = orv::CWinApp<orv::pil::PilotMachine>;
static COrvPilApp theApp;

INIT_EXPORT(ORVPIL)

RUN_EXPORT(RUNSETPIL)
EXPORT(CLSSETPIL, CloseConfiguration)
EXPORT(SAVSETPIL, SaveControl)

EXPORT(VALSETPIL, OnModuleTableChanged)
EXPORT(SENSETPIL, OnSensorTableChanged)
EXPORT(ORDSETPIL, OnOrderTableChanged)
EXPORT(CONSETPIL, RequestOnConnection)

EXPORT(DEBSETPIL, BeginModuleEdit)
EXPORT(RSTSETPIL, edit().Reset)
FEM_EXPORT(FEMSETPIL, edit().OnTransmitted)
ERR_EXPORT(ERRSETPIL, edit().OnTransmissionError)

EXPORT(DEBORDPIL, BeginOrderEdit)
EXPORT(RSTORDPIL, AbortOrderEdit)
FEM_EXPORT(FEMORDPIL, ordering().OnTransmitted)
ERR_EXPORT(ERRORDPIL, ordering().OnTransmissionError)

EXPORT(INISETPIL, BeginReinitialisation)
EXPORT(NORSETPIL, NormaliseModuleMap)

EXPORT(COPSETPIL, CopyModule)
EXPORT(COLSETPIL, PasteModule)
EXPORT(COSSETPIL, BeginSpecialPaste)

IGNORED_EXPORT(DECSETPIL)
IGNORED_EXPORT(TIMSETPIL)

MACHINE_TEXT_EXPORT_WITH_FLAG(MAPPILOT, FormatMapValue)
MACHINE_TEXT_EXPORT_WITH_FLAG(VALPILOT, FormatVariableValue)
