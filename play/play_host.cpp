#include "play/play_host.h"

#include "platform/loop/app.h"

namespace play {

PlayHost* PlayHost::find() {
    platform::App* app = platform::App::current();
    platform::GameObject* m = app ? app->scene().find("m") : nullptr;
    return m ? m->get<PlayHost>() : nullptr;
}

}  // namespace play
