#include "app/screens.h"

#include "app/layout/builders.h"

namespace app {

void addAppScreens(platform::ScreenRegistry& screens, const engine::Host& host) {
    screens.add(kStartScreen, [host](platform::GameObject& root) { layout::buildStart(root, host); });
    screens.add("MainMenu", layout::buildMainMenu);
    screens.add("About", layout::buildAbout);
    screens.add("Prize List", layout::buildPrizeList);
    screens.add("Store", layout::buildStore);
    screens.add("Gameplay", layout::buildGameplay);
}

}  // namespace app
