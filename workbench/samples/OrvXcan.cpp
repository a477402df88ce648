#include "CanSample.h"

namespace orv::sim {
namespace {

const SampleRegistration kSample(CanSample({.letter = 'X',
                                            .fullDialog = 1011,
                                            .restrictedDialog = 1010,
                                            .receptionClass = kClassRxc,
                                            .allowedTypes = 0xFF00,
                                            .hasSensors = true}));

}  // namespace
}  // namespace orv::sim
