#pragma once

#include "CanIds.h"

#define IDD_RESTRICTED_SETTING 1010
#define IDD_FULL_SETTING 1011
