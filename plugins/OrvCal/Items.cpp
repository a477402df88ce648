#include "Items.h"

#include "ecu/CommandTable.h"

namespace orv::cal {
namespace {

// In the order of Item.
constexpr ItemTraits kItems[] = {
    {Mechanism::TickOver},
    {Mechanism::TickOver},
    {Mechanism::TickOver},
    {Mechanism::Pedal},
    {Mechanism::Throttle, "FORCE_ELMOT_0", kMotorisedThrottleBank0},
    {Mechanism::Throttle, "FORCE_ELMOT_0", kMotorisedThrottleBank0},
    {Mechanism::Throttle, "FORCE_ELMOT_1", kMotorisedThrottleBank1},
    {Mechanism::Motor, "FORCE_ELMOT_0"},
    {Mechanism::Motor, "FORCE_ELMOT_1"},
    {Mechanism::Servo, "FORCE_TURVGT_0"},
    {Mechanism::Servo, "FORCE_TURVGT_1"},
    {Mechanism::Servo, "FORCE_TURVGT_2"},
};
static_assert(std::size(kItems) == kItemCount);

}  // namespace

const ItemTraits& TraitsOf(Item item) { return kItems[static_cast<std::size_t>(item)]; }

}  // namespace orv::cal
