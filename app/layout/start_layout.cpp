/*
 * Builds the start screen in two halves: a child object that carries the sound sources and the
 * manager, then the title card on a canvas. The manager is added before its clips and looping
 * sources are made, because both are written straight into its fields. The sound output they are
 * made on comes from the backend of the app that owns the root object.
 */
#include <build_config.h>

#include "app/game_manager.h"
#include "app/layout/builders.h"
#include "app/layout/geometry.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "assets/sounds.h"
#include "credits/ads_manager.h"
#include "platform/app.h"
#include "platform/audio.h"

namespace app::layout {

using platform::AudioClip;
using platform::GameObject;

namespace {

// The cue clips are editor data of the manager: each field gets the synthesised cue of its name.
void assignClips(GameManager& gm, platform::AudioOutput& out) {
    // One string serves both as the clip's name and as the argument that selects the cue, so a
    // misspelt name compiles without complaint.
    auto clip = [&](const char* name) { return AudioClip::fromPcm(out, name, sounds::makeCue(name)); };
    gm.buttonClick = clip("buttonClick");
    gm.increaseLines = clip("increaseLines");
    gm.increaseBet = clip("increaseBet");
    gm.stopSpinningClip = clip("stopSpinningClip");
    gm.dailyRewardCollectClip = clip("dailyRewardCollectClip");
    gm.clickFrogBonus2 = clip("clickFrogBonus2");
    gm.badSun = clip("badSun");
    gm.goodSun = clip("goodSun");
    gm.enterClick = clip("enterClick");
    gm.catAdd = clip("catAdd");
    gm.catBonus = clip("catBonus");
    gm.catBonusSpecial = clip("catBonusSpecial");
    gm.victorySound = clip("victorySound");
    gm.bonus1BG = clip("bonus1BG");
    gm.bonus2BG = clip("bonus2BG");
    gm.bonus3BG = clip("bonus3BG");
    gm.bonus4BG = clip("bonus4BG");
    gm.bonus5BG = clip("bonus5BG");
    gm.bonus5BG_stop = clip("bonus5BG_stop");
    gm.bonus6BG = clip("bonus6BG");
    // Without the clear, a second call on the same manager would append a second set and the list
    // would no longer hold kPrizeFanfares entries.
    gm.prizeList.clear();
    for (int i = 0; i < sounds::kPrizeFanfares; ++i) {
        const std::string name = "prize" + std::to_string(i);
        gm.prizeList.push_back(AudioClip::fromPcm(out, name, sounds::makeCue(name)));
    }
}

// The source sits on a child of its own, apart from the effects source on the parent. The
// reference returned belongs to that child, and the manager keeps it as a bare pointer.
platform::AudioSource& loopSource(GameObject& m, const char* name, AudioClip clip) {
    GameObject& holder = m.addChild(name);
    return holder.add<platform::AudioSource>(std::move(clip), true);
}

}  // namespace

void buildStart(GameObject& root, const engine::Host& host) {
    platform::App& app = root.app();
    platform::AudioOutput& out = app.backend().audio();

    // "m" survives every screen: the manager marks it so when it is created.
    GameObject& m = root.addChild("m");
    m.add<platform::AudioSource>();  // the effects source, `aud`
    auto& gm = m.add<GameManager>(host);
    assignClips(gm, out);
    gm.spinPlayer = &loopSource(m, "SpinPlayer", AudioClip::fromPcm(out, "spinPlayer", sounds::makeCue("spinPlayer")));
    gm.collectCoins = &loopSource(m, "CollectCoins", AudioClip::fromPcm(out, "collectCoins", sounds::makeCue("collectCoins")));
    // Starts with an empty clip, unlike the two sources above, so it has nothing to play until one
    // is set.
    gm.BonusSounds = &loopSource(m, "BonusSounds", {});
    m.add<AdsManager>();

    // The title card shown for the start screen's 0.1 s.
    ui::nightBackground(root, true);
    GameObject& canvas = ui::canvas(root);
    ui::picture(canvas, "Logo", art::kLogo, start::kLogo);
    ui::label(canvas, "Loading", "Loading…|Carregando…|Cargando…", start::kLoading,
              {40.f, palette::textLight, ui::Font::Body});
}

}  // namespace app::layout
