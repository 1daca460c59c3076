// The screens of the game by name, and the start of a run.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/host.h"
#include "platform/scene/screen_registry.h"

namespace app {

// The first screen of a run: it holds the surviving object "m".
inline constexpr const char* kStartScreen = "Start";

// Registers "Start", "MainMenu", "Gameplay", "About", "Prize List" and "Store". The host pieces are those
// the engine runs on and must outlive the app. `panelSeed` seeds the bonus screens' own draws (the
// wheel's turns), so that a screenshot tour shows the same game every time; else the system does.
// `savesOff`: this run saves nothing and sells nothing (DeviceHost::savesOff); the main menu says so.
void addAppScreens(platform::ScreenRegistry& screens, const engine::Host& host,
                   std::optional<std::uint32_t> panelSeed = std::nullopt, bool savesOff = false);

}  // namespace app
