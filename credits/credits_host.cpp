#include "credits/credits_host.h"

#include "platform/loop/app.h"

namespace credits {

CreditsHost* CreditsHost::find() {
    platform::App* app = platform::App::current();
    platform::GameObject* m = app ? app->scene().find("m") : nullptr;
    return m ? m->get<CreditsHost>() : nullptr;
}

}  // namespace credits
