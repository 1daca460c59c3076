/*
 * Finds the open play screen for a panel and makes the panel's own random draws.
 */
#include "bonus/panel_host.h"

#include "platform/loop/scene_instance.h"

namespace bonus {

PanelHost* PanelHost::find() {
    return platform::componentOn<PanelHost>("Manager");
}

PanelRandom::PanelRandom() : generator_(std::random_device{}()) {}

// The distribution includes both its ends, hence max - 1; an empty range answers min.
std::int32_t PanelRandom::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(generator_);
}

}  // namespace bonus
