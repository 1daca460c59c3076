// The game's audio cues, synthesised from recipes when the game starts (no sound files to ship):
// on a worker thread, the menus' few first while the start screen is up, the rest while the menu is.
//
// The cues and their names are the table of assets/cues.h: "buttonClick", "enterClick", ... The
// loops ("spinPlayer", "collectCoins" and the bonus music "bonus1BG" ... "bonus6BG") repeat without
// a click when played looping; the others are one-shot. "prize0" ... "prize7" are the prize
// fanfares, from the smallest prize to the largest.
//
//   for (const sounds::CueInfo& c : sounds::allCues())
//       audio.loadClip(c.name, sounds::makeCue(c.cue));
#pragma once

#include <string_view>

#include "assets/cues.h"
#include "platform/render/backend.h"

namespace sounds {

// Renders a cue: mono, 16-bit, 44100 Hz.
platform::PcmClip makeCue(Cue cue);
// Renders the cue of that name; an empty clip when there is none.
platform::PcmClip makeCue(std::string_view name);
// The loudness (LUFS, platform/synth/measure.h) a cue is rendered to: by its group (interface
// -20, effects -17, wins -15, music -23), the prize fanfares from -16 rising to -14 with the
// prize, the coin count under the wins at -18 and the seventh cat above the other cats.
double loudnessOf(Cue cue);

}  // namespace sounds
