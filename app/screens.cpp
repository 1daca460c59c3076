#include "app/screens.h"

#include "app/menus/menu_builders.h"
#include "credits/store_layout.h"
#include "play/play_layout.h"

namespace app {

void addAppScreens(platform::ScreenRegistry& screens, const engine::Host& host) {
    screens.add(kStartScreen, [host](platform::GameObject& root) { layout::buildStart(root, host); });
    screens.add("MainMenu", layout::buildMainMenu);
    screens.add("About", layout::buildAbout);
    screens.add("Prize List", layout::buildPrizeList);
    screens.add("Store", credits::layout::buildStore);
    screens.add("Gameplay", play::buildGameplay);
}

}  // namespace app
