#pragma once

#include "support/PluginTest.h"

// The conformance tests hold for every plug-in. Each test program runs them on the one sample linked into it.
namespace orv::sim {

inline const Sample& TheSample() { return *AllSamples().at(0); }

}  // namespace orv::sim
