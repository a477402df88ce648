#include "CanIds.h"
#include "CanTypes.h"
#include "YcanMachine.h"
#include "resource.h"

namespace orv::can {

const CanBus kYcanBus{
    .hasSensors = false,
    .allowedTypeBits = 0xF800,
    .protocolTypes = {CanType::kQintar},
    .headingTag = "(YC%u) ",
    .fullDialog = IDD_FULL_SETTING,
    .restrictedDialog = IDD_RESTRICTED_SETTING,
    .fullDialogScrolls = false,
    .frameLimit = IDS_OWN_FRAME_LIMIT,
    .totalLimit = IDS_OWN_FRAME_LIMIT,
};

}  // namespace orv::can
