// The screen of bonus game 5: a wheel of 24 numbered sectors. The engine settles and pays the
// game as the screen opens; a tap sets the wheel turning for six seconds, speeding up and
// slowing down, until it rests exactly on the sector the engine drew, whose number multiplies
// the base amount beside the wheel. The next tap goes back to the reels.
#pragma once

#include <cstdint>

#include "platform/ui/button.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"

namespace bonus {

class PanelHost;

class Bonus5Script : public platform::Component {
public:
    enum class WHEEL_STATE : std::int32_t { READY = 0, RUNNING = 1, STOPPING = 2, STOPPED = 3 };

    PanelHost* mm = nullptr;
    platform::Ref<platform::Label> BonusText;
    platform::Ref<platform::Label> PrizeText;
    platform::Ref<platform::Label> CreditPlate;
    platform::Ref<platform::Label> MultiplierText;
    platform::Ref<platform::Label> ResultText;  // once at rest: sector x base = prize
    platform::Ref<platform::Button> btnPanel;  // takes the taps; not pressable while the wheel turns
    platform::ObjectHandle txtTapScreen;
    platform::ObjectHandle wheel;
    WHEEL_STATE wheelState = WHEEL_STATE::READY;
    float fromRotation = 0.f;  // the wheel's angle when the tap came, degrees
    float toRotation = 0.f;    // the prize angle

    static constexpr float kSpinSeconds = 6.f;
    static constexpr const char* kStopPrompt =
        "Tap the screen to stop the wheel|Toque na tela para parar a roleta|Toque la pantalla para detener la rueda";
    static constexpr const char* kStartPrompt =
        "Tap the screen to spin the wheel|Toque na tela para girar a roleta|Toque la pantalla para girar la rueda";

    void start() override;
    void update() override;
    void UpdateText();
    // The angle at which the drawn sector stands under the pointer: (sector - 1) x 15 degrees.
    std::int32_t getPrizeAngle();
    void onScreenClick();
    platform::Sequence PlaySpinSound();
    platform::Sequence StopTheWheel(float fromAngle, float toAngle, float withinSeconds);
    // Kept for a template that wants them; none of the screen's operations starts them.
    platform::Sequence initSpin();
    platform::Sequence spinWheel();
    platform::Sequence EndBonuss();

private:
    void setPrompt(const char* text);
    float glow_ = 0.f;  // seconds the lit sector has glowed
};

platform::GameObject& buildBonus5(platform::GameObject& root);

}  // namespace bonus
