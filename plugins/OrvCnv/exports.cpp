#include "plugin/Exports.h"

#include "ConversionMachine.h"

using orv::cnv::MapFile;

using COrvCnvApp = orv::CWinApp<orv::cnv::ConversionMachine>;
static COrvCnvApp theApp({.testsSlotLevel = false, .captionRequest = orv::CaptionRequest::Nothing});

INIT_EXPORT(ORVCNV)

CREATING_EXPORT(DEBCNVESS, BeginImport, MapFile::Injection)
CREATING_EXPORT(DEBCNVALL, BeginImport, MapFile::Ignition)
CREATING_EXPORT(DEBCNVINJ, BeginImport, MapFile::InjectorCorrection)
CREATING_EXPORT(DEBCNVCBO, BeginImport, MapFile::CoilLoad)
CREATING_EXPORT(DEBCNVPHA, BeginImport, MapFile::InjectionPhase)

EXPORT(RSTSETCNV, edits().Reset)
FEM_EXPORT(FEMSETCNV, edits().OnTransmitted)
ERR_EXPORT(ERRSETCNV, edits().OnTransmissionError)

IGNORED_EXPORT(CONSETCNV)
IGNORED_EXPORT(DECSETCNV)
IGNORED_EXPORT(TIMSETCNV)
