/*
 * Looks the host up afresh on each call; nothing is cached here.
 */
#include "play/play_host.h"

#include "platform/loop/scene_instance.h"

namespace play {

PlayHost* PlayHost::find() { return platform::componentOn<PlayHost>("m"); }

}  // namespace play
