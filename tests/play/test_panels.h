// Bonus panels for the play screen's tests: each plays its game out and ends at the first tap
// (the bonus screens have tests of their own). A panel takes no press itself unless `blocks`, so
// a control beneath it can be pressed by the same tap.
#pragma once

#include <gtest/gtest.h>

#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "engine/slot_state.h"
#include "platform/scene/canvas.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "play/bonus_play_out.h"
#include "play/manager.h"

namespace playtest {

class TapToEnd : public platform::Component {
public:
    void update() override {
        if (!app().pointerDown()) return;
        bonus::PanelHost* host = bonus::PanelHost::find();
        play::playBonusOut(host->panelSlot());
        host->EndBonus();
    }
};

inline platform::GameObject& tapToEndPanel(platform::GameObject& root, bool blocks) {
    root.add<platform::Canvas>(platform::CanvasMode::Camera).setSortingOrder(50);
    platform::GameObject& veil = root.addUiChild("Veil");
    veil.stretchToParent();
    veil.add<platform::Image>("", platform::Color{0.f, 0.f, 0.f, 0.5f}).setBlocksPresses(blocks);
    root.add<TapToEnd>();
    return root;
}

// Every bonus game's template on the play screen becomes a panel that ends at the first tap.
inline void useTestPanels(play::Manager& m, bool blocking) {
    const auto panel = [blocking](platform::GameObject& root) -> platform::GameObject& {
        return tapToEndPanel(root, blocking);
    };
    for (const bonus::BonusGame& game : bonus::kBonusGames) {
        if (game.state != engine::SlotState::BET) {
            ASSERT_TRUE(m.panels.replace(game.panel, panel)) << game.panel;
        }
    }
}

}  // namespace playtest
