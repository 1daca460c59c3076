// The screen of bonus game 4: the engine draws a number from 100 to 400 as the screen opens,
// and a jaguar runs from right to left past three empty digit places, showing one digit at each
// as it passes, units first, beside "x " and the multiplier. At the finish the music stops and
// the prize shows; a tap then goes back to the reels.
//
// The jaguar keeps the pace of a step of 0.03 camera units every 0.01 seconds (3 units a
// second; the camera shows 10 units of height), moving every frame by what the frame's time
// allows, so the run takes the same seconds in any window and at any frame rate.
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

class Bonus4Script : public platform::Component {
public:
    PanelHost* mm = nullptr;
    platform::Ref<platform::Label> BonusText;
    platform::Ref<platform::Label> PrizeText;  // not written by this screen
    platform::Ref<platform::Label> CreditPlate;
    platform::Ref<platform::Label> xMultiplier;
    std::array<std::string, 10> numbers;  // the digit pictures 0..9
    std::array<platform::ObjectHandle, 3> Spriteshows;  // places of the units, tens, hundreds
    platform::ObjectHandle Jaguar;
    platform::ObjectHandle Jaguar_final;  // the finish line
    bool gameover = false;
    std::int32_t flag = 0;  // exit guard: 5 once the screen has asked to close

    static constexpr float kStep = 0.03f;             // camera units per step
    static constexpr double kStepSeconds = 0.01;      // seconds per step
    static constexpr float kSpeed = float(kStep / kStepSeconds);  // camera units a second

    void start() override;
    void update() override;
    platform::Sequence EndBonuss();
    void UpdateText();

private:
    // Runs the jaguar left until it stands at or left of `target`.
    platform::Sequence runTo(platform::ObjectHandle target);
    float budget_ = 0.f;  // distance the frames so far allow and the jaguar has not yet covered
};

platform::GameObject& buildBonus4(platform::GameObject& root);

}  // namespace bonus
