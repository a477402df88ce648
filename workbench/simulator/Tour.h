#pragma once

#include "simulator/Sample.h"

namespace orv::sim {

// Gets each window that the tour comes by, under a name that suits a file.
using Visitor = std::function<void(const Dialog& window, const std::string& name)>;

// Loads `company` together on the sample machine, and has one of them open and cancel each of its dialogs,
// tab by tab, and show its error report. Gives what went wrong, flaws of layout included.
Names TourPlugin(const Sample& sample, const std::vector<const Sample*>& company, int language,
                 const Visitor& visit = {});

}  // namespace orv::sim
