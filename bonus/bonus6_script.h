// The screen of bonus game 6, the die throw that multiplies the spin's line prize. Three dice lie
// face down on a table; the player presses one; the engine throws (it pays and saves at once),
// the pressed die flies up off the felt and drops back while it rolls, lands showing the face
// thrown, and the sum above the table reads the line prize times the face. A tap then goes back
// to the reels.
//
// The throw rises 5 camera units in a quarter second; the drop keeps the pace of 0.08 camera
// units every 0.01 seconds over those 5 units (the camera shows 10 units of height), moved
// every frame by what the frame's time allows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"

namespace bonus {

class PanelHost;

class Bonus6Script : public platform::Component {
public:
    PanelHost* mm = nullptr;
    platform::Ref<platform::Label> BonusText;
    platform::Ref<platform::Label> PrizeText;  // not written by this screen
    platform::Ref<platform::Label> CreditPlate;
    std::array<std::string, 6> faces;  // entry f - 1 shows face f
    std::string rollingSprite;         // a die in the air
    // The sum under the top plates: the line prize times the face, once thrown.
    platform::Ref<platform::Label> SumText;
    platform::ObjectHandle SumPlate;
    bool gameover = false;
    std::int32_t flag = 0;  // exit guard: 5 once the screen has asked to close
    bool chosed = false;

    static constexpr double kRiseSeconds = 0.25;        // the throw up off the felt
    static constexpr float kDrop = 5.f;                 // camera units
    static constexpr float kStep = 0.08f;               // camera units per step
    static constexpr double kStepSeconds = 0.01;
    static constexpr float kSpeed = float(kStep / kStepSeconds);

    void start() override;
    void update() override;
    void UpdateText();
    // A press on whichever die the press selected.
    void OnDiceClick();
    // A press on `die` (one of the dice of "Table"); nothing for anything else.
    void throwDie(platform::GameObject* die);
    platform::Sequence EndBonuss(platform::ObjectHandle p);

private:
    platform::Sequence pulse(platform::ObjectHandle o);
};

platform::GameObject& buildBonus6(platform::GameObject& root);

}  // namespace bonus
