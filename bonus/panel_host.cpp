#include "bonus/panel_host.h"

#include <random>

#include "platform/loop/app.h"

namespace bonus {

PanelHost* PanelHost::find() {
    platform::App* app = platform::App::current();
    platform::GameObject* manager = app ? app->scene().find("Manager") : nullptr;
    return manager ? manager->get<PanelHost>() : nullptr;
}

namespace {

std::mt19937& panelGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

std::int32_t PanelHost::panelRandomRange(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, max - 1)(panelGenerator());
}

void PanelHost::seedPanelRandom(std::uint32_t seed) { panelGenerator().seed(seed); }

}  // namespace bonus
