// One builder per menu screen. Each fills the screen's root with its objects, puts
// the screen's components on them and wires the buttons; geometry comes from menu_geometry.h.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/host.h"
#include "platform/scene/game_object.h"

namespace app::layout {

// The start screen: the surviving object "m" (GameManager, AdsManager, the four audio sources
// and the cue clips) over a short title card. The host pieces must outlive the app; `panelSeed`
// seeds the bonus screens' own draws (else the system does).
void buildStart(platform::GameObject& root, const engine::Host& host, std::optional<std::uint32_t> panelSeed);
// With savesOff a notice tells the player that this run saves nothing and sells nothing.
void buildMainMenu(platform::GameObject& root, bool savesOff = false);
void buildAbout(platform::GameObject& root);
void buildPrizeList(platform::GameObject& root);

}  // namespace app::layout
