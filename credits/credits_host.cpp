/*
 * Finds the app-wide credits host by asking "m" for that interface.
 */
#include "credits/credits_host.h"

#include "platform/loop/scene_instance.h"

namespace credits {

CreditsHost* CreditsHost::find() { return platform::componentOn<CreditsHost>("m"); }

}  // namespace credits
