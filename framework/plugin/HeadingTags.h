#pragma once

#include "host/Host.h"

namespace orv {

// Numbers the headings of `object` as the user counts the instances: the format "(MD%u) " and the variable
// "PILVAR_A" give "(MD11) ". False only when the name `numberedBy` carries no instance number.
bool TagHeadings(Host& host, const std::string& object, const char* format, const std::string& numberedBy);
// The same for a module that finds the instance number elsewhere in the name.
void TagHeadings(Host& host, const std::string& object, const char* format, std::int32_t instance);

}  // namespace orv
