#include "bonus/panel_host.h"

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

}  // namespace bonus
