// What the credits screens need of the app-wide manager on "m": the engine they pay into, the
// log, the cues they play and the banner they hide. The game manager implements it beside being
// a component; the screens find it on "m" when they are first shown. Going through this
// interface keeps credits/ below app/: the manager's own header is never needed here.
#pragma once

#include <string>

#include "assets/cues.h"
#include "engine/host.h"
#include "engine/slot.h"

namespace credits {

class CreditsHost {
public:
    virtual ~CreditsHost() = default;
    virtual engine::Slot& creditsSlot() = 0;
    virtual engine::DebugLog& creditsLog() = 0;
    // Plays a cue of the game's cue table (assets/cues.h).
    virtual void play(sounds::Cue cue) = 0;
    virtual void HideBanner() = 0;
    // The player's part of a three-language text ("English|Portuguese|Spanish"), for texts a
    // screen writes into a label after the label was first shown.
    virtual std::string inPlayerLanguage(const std::string& threeLanguageText) = 0;

    // The host on "m" of the running app, or nullptr before the start screen has made it.
    static CreditsHost* find();
};

}  // namespace credits
