#include <build_config.h>

#include "app/cue_loader.h"
#include "app/game_manager.h"
#include "widgets/screen_fitting.h"
#include "app/menus/menu_builders.h"
#include "app/menus/menu_geometry.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "assets/sounds.h"
#include "credits/ads_manager.h"
#include "credits/store.h"
#include "platform/loop/app.h"
#include "platform/audio/audio.h"

namespace app::layout {

using platform::AudioClip;
using platform::GameObject;

namespace {

// The cue clips are editor data of the manager: each field gets the synthesised cue of its name.
// The CueLoader brings them, the menus' first; in tests the menus' are rendered now.
void assignMenuClips(GameManager& gm, platform::AudioOutput& out) {
    for (const std::string& name : CueLoader::cuesAtOnce()) assignCue(gm, out, name, sounds::makeCue(name));
}

platform::AudioSource& loopSource(GameObject& m, const char* name) {
    GameObject& holder = m.addChild(name);
    return holder.add<platform::AudioSource>(AudioClip{}, true);
}

}  // namespace

void buildStart(GameObject& root, const engine::Host& host, std::optional<std::uint32_t> panelSeed) {
    platform::World& app = root.app();
    platform::AudioOutput& out = app.backend().audio();

    // "m" survives every screen: the manager marks it so when it is created.
    GameObject& m = root.addChild("m");
    m.add<platform::AudioSource>();  // the effects source, `aud`
    auto& gm = m.add<GameManager>(host, panelSeed);
    gm.spinPlayer = &loopSource(m, "SpinPlayer");
    gm.collectCoins = &loopSource(m, "CollectCoins");
    gm.BonusSounds = &loopSource(m, "BonusSounds");
    assignMenuClips(gm, out);
    m.add<CueLoader>();
    m.add<credits::AdsManager>();
    m.add<credits::StoreSession>();

    // The title card shown for the start screen's 0.1 s.
    ui::nightBackground(root, false);  // the menu's scene: its picture is ready when the menu opens
    GameObject& canvas = ui::canvas(root);
    ui::picture(canvas, "Logo", art::kLogo, start::kLogo).add<widgets::ScreenRatio>();
    ui::label(canvas, "Loading", "Loading…|Carregando…|Cargando…", start::kLoading,
              {40.f, palette::textLight, ui::Font::Body});
}

}  // namespace app::layout
