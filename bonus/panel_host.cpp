#include "bonus/panel_host.h"

#include <random>

#include "platform/app.h"

namespace bonus {

PanelHost* PanelHost::find() {
    platform::App* app = platform::App::current();
    if (!app) return nullptr;
    platform::GameObject* manager = app->scene().find("Manager");
    if (!manager) return nullptr;
    for (const auto& c : manager->components()) {
        if (auto* host = dynamic_cast<PanelHost*>(c.get())) return host;
    }
    return nullptr;
}

std::int32_t PanelHost::panelRandomRange(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(generator);
}

}  // namespace bonus
