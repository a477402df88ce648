#include "CanSample.h"

namespace orv::sim {
namespace {

const SampleRegistration kSample(CanSample({.letter = 'Y',
                                            .fullDialog = 1012,
                                            .restrictedDialog = 1011,
                                            .receptionClass = kClassRyc,
                                            .allowedTypes = 0xF800,
                                            .hasSensors = false}));

}  // namespace
}  // namespace orv::sim
