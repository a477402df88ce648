#include "CanIds.h"
#include "XcanMachine.h"
#include "resource.h"

namespace orv::can {

const CanBus kXcanBus{
    .hasSensors = true,
    .allowedTypeBits = 0xFF00,
    .protocolTypes = {0x8000, 0x0200, 0x0400, 0x0100},
    .headingTag = "(XC%u) ",
    .fullDialog = IDD_FULL_SETTING,
    .restrictedDialog = IDD_RESTRICTED_SETTING,
    .fullDialogScrolls = true,
    .frameLimit = IDS_FRAME_LIMIT,
    .totalLimit = IDS_TOTAL_LIMIT,
};

}  // namespace orv::can
