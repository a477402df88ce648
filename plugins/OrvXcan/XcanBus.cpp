#include "CanIds.h"
#include "CanTypes.h"
#include "XcanMachine.h"
#include "resource.h"

namespace orv::can {

const CanBus kXcanBus{
    .hasSensors = true,
    .allowedTypeBits = 0xFF00,
    .protocolTypes = {CanType::kQintar, CanType::kBrevix, CanType::kExtension, CanType::kReducedExtension},
    .headingTag = "(XC%u) ",
    .fullDialog = IDD_FULL_SETTING,
    .restrictedDialog = IDD_RESTRICTED_SETTING,
    .fullDialogScrolls = true,
    .frameLimit = IDS_FRAME_LIMIT,
    .totalLimit = IDS_TOTAL_LIMIT,
};

}  // namespace orv::can
