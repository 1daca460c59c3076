// The store screen's builder: the free credits, the five packs and their prices.
#pragma once

#include "platform/scene/game_object.h"

namespace credits::layout {

void buildStore(platform::GameObject& root);

}  // namespace credits::layout
