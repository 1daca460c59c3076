// The screens of the game by name, and the start of a run.
#pragma once

#include "engine/host.h"
#include "platform/loop/screen_registry.h"

namespace app {

// The first screen of a run: it holds the surviving object "m".
inline constexpr const char* kStartScreen = "Start";

// Registers "Start", "MainMenu", "Gameplay", "About", "Prize List" and "Store". The host pieces are those
// the engine runs on and must outlive the app.
void addAppScreens(platform::ScreenRegistry& screens, const engine::Host& host);

}  // namespace app
