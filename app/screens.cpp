/*
 * Ties each screen name to the function that builds its objects under a given root; the start
 * screen and main menu also need values from the caller, so lambdas carry those.
 */
#include "app/screens.h"

#include "app/menus/menu_builders.h"
#include "credits/store_layout.h"
#include "fairness/fairness_screen.h"
#include "history/history_screen.h"
#include "play/play_layout.h"

namespace app {

void addAppScreens(platform::ScreenRegistry& screens, const engine::Host& host,
                   std::optional<std::uint32_t> panelSeed, bool savesOff) {
    // Captured by copy, because references to these parameters could dangle once this function
    // returns.
    screens.add(kStartScreen,
                [host, panelSeed](platform::GameObject& root) { layout::buildStart(root, host, panelSeed); });
    screens.add("MainMenu", [savesOff](platform::GameObject& root) { layout::buildMainMenu(root, savesOff); });
    screens.add("About", layout::buildAbout);
    screens.add("Prize List", layout::buildPrizeList);
    screens.add("Store", credits::layout::buildStore);
    screens.add("Gameplay", play::buildGameplay);
    screens.add("History", history::buildHistory);
    screens.add("Fairness", fairness::buildFairness);
}

}  // namespace app
