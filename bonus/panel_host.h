// What a bonus or award panel needs of the play screen that opened it, and of the app-wide
// manager's cues. The play screen's `Manager` implements PanelHost, the game manager on "m" plays
// the cues. Going through these interfaces keeps bonus/ below play/ and app/: a panel is tested
// against a small fake host, and includes neither screen's header.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "assets/cues.h"
#include "engine/host.h"
#include "engine/slot.h"

namespace platform {
class Label;
}

namespace bonus {

// The generator of the draws a screen makes by itself, apart from the engine's: seeded from the
// system unless given a seed (a screenshot tour shows the same turns of the wheel every time).
class PanelRandom final : public engine::Random {
public:
    PanelRandom();
    explicit PanelRandom(std::uint32_t seed) : generator_(seed) {}
    std::int32_t range(std::int32_t min, std::int32_t max) override;

private:
    std::mt19937 generator_;
};

// The play screen as a panel sees it.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    // The one engine: panels ask it for every pick; it pays and saves before answering. A panel
    // reads the game's values from it (`data.bonusValues`) every time it shows them, so a panel
    // opened again, after the app restarted or the reels screen was left, shows what the engine
    // holds.
    virtual engine::Slot& panelSlot() = 0;
    virtual engine::DebugLog& panelLog() = 0;
    // The game's cues: one call plays any of them; the music and coin loops besides.
    virtual sounds::CuePlayer& cues() = 0;
    // The reels screen's credit plate, which an award panel counts up.
    virtual platform::Label& creditPlate() = 0;
    // The credit the plate shows now, kept as a number (an award's count starts from it), and
    // a way to change it that writes the plate.
    virtual std::uint32_t shownCredit() const = 0;
    virtual void setShownCredit(std::uint32_t credit) = 0;
    // Ends the open panel: destroys it, shows the bet controls, clears the awarding flags.
    virtual void EndBonus() = 0;
    // A uniform draw in [min, max) for what a screen leaves to chance by itself (the wheel's
    // turns); the engine's draws are not spent on it.
    virtual std::int32_t panelRandomRange(std::int32_t min, std::int32_t max) = 0;

    // The host on the object "Manager" of the open screen, or nullptr when there is none.
    static PanelHost* find();
};

}  // namespace bonus
