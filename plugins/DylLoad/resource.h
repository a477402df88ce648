#pragma once

#define IDS_LOAD_ABORTED 17014

// Forced engine states, as the first point of an axis shows them: eight characters, right-aligned.
#define IDS_BANG 17100
#define IDS_TOV_CUT 17101
#define IDS_TOV_BANG 17102
#define IDS_TOV 17103
#define IDS_CUTOFF 17104
