#include "bonus/panel_host.h"

#include "platform/loop/app.h"

namespace bonus {

PanelHost* PanelHost::find() {
    platform::App* app = platform::App::current();
    platform::GameObject* manager = app ? app->scene().find("Manager") : nullptr;
    return manager ? manager->get<PanelHost>() : nullptr;
}

PanelRandom::PanelRandom() : generator_(std::random_device{}()) {}

std::int32_t PanelRandom::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(generator_);
}

}  // namespace bonus
