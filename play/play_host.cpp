#include "play/play_host.h"

#include "platform/app.h"

namespace play {

PlayHost* PlayHost::find() {
    platform::App* app = platform::App::current();
    if (!app) return nullptr;
    platform::GameObject* m = app->scene().find("m");
    if (!m) return nullptr;
    for (const auto& c : m->components()) {
        if (auto* host = dynamic_cast<PlayHost*>(c.get())) return host;
    }
    return nullptr;
}

}  // namespace play
