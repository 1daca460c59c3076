// The play screen's builder, "Gameplay": it fills the screen's root and hands the controller a
// typed view of what it made.
#pragma once

#include "platform/scene/game_object.h"

namespace play {

void buildGameplay(platform::GameObject& root);

}  // namespace play
