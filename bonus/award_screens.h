// The Sena and jackpot award screens: each lies over the reels screen, shows the prize the spin
// has already been paid, counts it down to zero while counting the reels screen's credit plate
// up by the same steps with the coin sound running, then closes itself through EndBonus. The
// player does nothing; taps are not read.
#pragma once

#include <cstdint>

#include "engine/host.h"

#include "bonus/panel_host.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sequence.h"

namespace platform {
class Label;
}

namespace bonus {

// The count's largest step above 1000: the jackpot counts faster than the Sena.
inline constexpr std::uint32_t kJackpotLargestStep = 1000;
inline constexpr std::uint32_t kSenaLargestStep = 500;

// One step of an award's count with `prize` still to count: 1 below 30, 20 up to 1000, else the
// largest step. Never more than what is left.
std::uint32_t awardStep(std::uint32_t prize, std::uint32_t largestStep);

// What an award counts: `shown` is the number the award's label counts down (the jackpot keeps
// the unit of the reels screen's jackpot meters, hundreds of credits), `credits` what the engine
// paid, which the credit plate gains in full by the end of the count.
struct AwardPrize {
    std::uint32_t shown = 0;
    std::uint32_t credits = 0;
};

// What the Sena and the jackpot award share: the labels, the look-ups at first show and the
// count. The two screens differ only in their prize, their largest step and the jackpot's log.
class AwardScreen : public platform::Component {
public:
    PanelHost* mm = nullptr;  // the play screen (its bonus switcher and controller in one host)
    platform::Label* BonusText = nullptr;
    platform::Label* PrizeText = nullptr;  // not written by the award screens
    platform::Label* CreditPlate = nullptr;  // the reels screen's credit plate once shown
    sounds::CuePlayer* gm = nullptr;

    void start() override;
    // The label shows the engine's bonus prize, which every spin clears: 0 until the count.
    void UpdateText();

protected:
    // Reads the prize from the engine when the count begins (and writes the jackpot's log lines).
    using TakePrize = AwardPrize (*)(engine::Slot& slot, engine::DebugLog& log);
    AwardScreen(std::uint32_t largestStep, TakePrize takePrize, sounds::Cue music)
        : largestStep_(largestStep), takePrize_(takePrize), music_(music) {}
    // The count, started at first show.
    platform::Sequence count();
    // The play screen while it is there; nullptr once it has gone.
    PanelHost* host() const;

private:
    std::uint32_t largestStep_;
    TakePrize takePrize_;
    sounds::Cue music_;
    platform::ObjectHandle hostObject_;
};

class SenaScript : public AwardScreen {
public:
    SenaScript();
    void start() override;  // also writes the completed card on the balls
    platform::Sequence EndBonuss() { return count(); }
};

class JackpotScript : public AwardScreen {
public:
    JackpotScript();
    platform::Sequence EndBonuss() { return count(); }
};

// The templates' builders: fill the template's new top-level object (the play screen names it
// "senaBonus" or "JackpotBonus") with the award's canvas, art, labels and component, and answer it.
platform::GameObject& buildSenaBonus(platform::GameObject& root);
platform::GameObject& buildJackpotBonus(platform::GameObject& root);

}  // namespace bonus
