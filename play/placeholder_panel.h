// A plain panel that stands in for a bonus or award screen not built yet. It says so on screen
// and in the log, names the game that was won, plays the game out through the engine on the
// first tap (so the engine is back in BET) and ends itself through EndBonus on the next.
#pragma once

#include "engine/slot.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/label.h"

namespace play {

enum class PlaceholderKind { Bonus1, Bonus2, Bonus4, Bonus5, Bonus6, Jackpot, Sena };

// Plays an open bonus game to its end with blind picks (the engine pays and saves each one):
// the placeholder panels, and tools that need the machine back in BET.
void playBonusOut(engine::Slot& slot);

// Fills the template's new top-level object with the panel and its own canvas.
platform::GameObject& buildPlaceholderPanel(platform::GameObject& root, PlaceholderKind kind);

class PlaceholderPanel : public platform::Component {
public:
    PlaceholderPanel(PlaceholderKind kind, platform::Label* text) : kind_(kind), text_(text) {}
    void start() override;
    void update() override;

private:
    bool gameOpen() const;
    void playOut();
    PlaceholderKind kind_;
    platform::Label* text_;
    bool played_ = false;
    bool ended_ = false;
};

}  // namespace play
