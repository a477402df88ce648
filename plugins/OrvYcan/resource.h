#pragma once

#include "CanIds.h"

#define IDD_RESTRICTED_SETTING 1011
#define IDD_FULL_SETTING 1012

// The Y-CAN bus has no extension type; this id tells of too many frames instead.
#define IDS_OWN_FRAME_LIMIT 18309
