// The screen of bonus game 1: twelve suns behind clouds. Each press asks the engine for the
// pick (it pays and saves at once); a good sun shows what it added, the bad sun ends the game,
// and so does the eleventh good sun, which turns the one sun left over as the bad one. A tap
// once the game is over goes back to the reels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"

namespace bonus {

class PanelHost;

class Bonus1Script : public platform::Component {
public:
    PanelHost* mm = nullptr;  // the play screen; its slot is the engine
    platform::Ref<platform::Label> BonusText;
    platform::Ref<platform::Label> PrizeText;  // not written by this screen
    platform::Ref<platform::Label> CreditPlate;
    bool gameover = false;
    std::int32_t p = 1;  // exit guard: 5 once the screen has asked to close
    std::string badSun;
    std::string goodSun;
    std::vector<platform::ObjectHandle> alreadyClicked;  // suns pressed so far, in press order

    void start() override;
    void update() override;

    void UpdateText();
    // A press on the sun at `position` (0..11): each sun's control is bound to this with its own
    // position. It picks first, then plays the cue of what the pick found.
    void OnSunClick(int position);
    // A press on whichever sun the press selected (its name "1".."12" gives the position).
    void OnAnySunClick();

    platform::Sequence ChangeSprite(platform::ObjectHandle sun, bool win);
    platform::Sequence EndBonuss();

    // Sun k (1..12) of the template: "Board/Suns/k".
    platform::GameObject* sun(int position) const;

    // The reveal's fade, seconds; the value label ends at alpha 0.9, the cover is then cleared.
    static constexpr double kFadeSeconds = 0.7;

private:
    // What the sun at `position` added, in credits, as the engine holds it.
    std::string sunValueText(int position) const;
    // The sun counts as pressed and takes no more presses.
    void setPicked(platform::GameObject& sun);
    // The sun at `position`, picked before the screen opened, shown turned over at once.
    void showPicked(int position);
};

// The template of the bonus 1 screen, filled into `root` (named "Bonus1" by the play screen).
platform::GameObject& buildBonus1(platform::GameObject& root);

}  // namespace bonus
