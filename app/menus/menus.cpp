#include "app/menus/menus.h"

#include <build_config.h>

#include <string>

#include "app/game_manager.h"
#include "assets/art_names.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "credits/ads_manager.h"
#include "platform/loop/app.h"
#include "platform/loop/scene_instance.h"
#include "platform/scene/scene.h"
#include "services/analytics.h"

namespace app {

namespace {
GameManager* managerOf(platform::World& app) { return platform::componentOn<GameManager>(app.scene(), "m"); }
credits::AdsManager* adsOf(platform::World& app) { return platform::componentOn<credits::AdsManager>(app.scene(), "m"); }
}  // namespace

void openScreenOrStay(platform::World& app, GameManager* gm, const std::string& name) {
    if (app.screens().has(name)) {
        app.openScreen(name);
        return;
    }
    const std::string line = "Screen \"" + name + "\" is not in this build yet; staying on \"" + app.currentScreen() + "\"";
    if (gm) gm->log().line(line);
}

// --- MainMenu -----------------------------------------------------------------------------------------

void MainMenu::start() {
    gm = managerOf(app());
    if (gm && CreditPlate) CreditPlate->setText(std::to_string(gm->slot.data.credit));
    if (gm) gm->ShowBanner();
    showSoundState();
}

void MainMenu::OnSoundClick() {
    if (!gm) return;
    gm->SetSoundOff(!gm->soundOff());
    showSoundState();
    gm->play(sounds::Cue::ButtonClick);  // heard only when the sound has just come back
}

void MainMenu::showSoundState() {
    const GameManager* manager = gm ? gm : managerOf(app());
    if (!manager || !soundButton) return;
    const char* kind = manager->soundOff() ? "sound_off" : "sound_on";
    if (auto* img = soundButton->get<platform::Image>()) img->setSprite(art::button(kind));
    if (auto* b = soundButton->get<platform::Button>())
        b->setSpriteLook(art::button(kind, art::Look::Pressed), art::button(kind, art::Look::Disabled));
}

void MainMenu::OnPlayButtonClick() {
    if (gm) gm->play(sounds::Cue::EnterClick);
    openScreenOrStay(app(), gm, "Gameplay");
}

void MainMenu::OnAboutButtonClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    openScreenOrStay(app(), gm, "About");
}

void MainMenu::OnStoreButtonClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    services::Analytics::MoreCredit().AddMoreCreditScreen();
    openScreenOrStay(app(), gm, "Store");
}

void MainMenu::OnMoreGamesClick() {
    services::Analytics::General().AddMoreGamesClick();
    app().device().openUrl(build_config::URL_DEVELOPER_PAGE);
}

void MainMenu::OnFollowUsClick() { app().device().openUrl(build_config::URL_SOCIAL_PAGE); }

void MainMenu::OnQuitClick() {
    if (gm) gm->HideBanner();
    if (goQuitScreen) goQuitScreen->show();
}

// --- AboutScree -----------------------------------------------------------------------------------------

void AboutScree::start() { gm = managerOf(app()); }

void AboutScree::OnBackButtonClick() {
    if (gm) gm->play(sounds::Cue::ButtonClick);
    openScreenOrStay(app(), gm, "MainMenu");
}

// --- QuitScreen -------------------------------------------------------------------------------------------

void QuitScreen::Init() {
    if (initied) return;
    initied = true;
    adsManager = adsOf(app());
}

namespace {
// The menu's pieces that the panel and the ad box would cut in pieces at one shape or another:
// they are put away while the panel is open (the corner controls and the credit stay in sight).
void showMenuMiddle(platform::GameObject& quitPanel, bool shown) {
    platform::GameObject* canvas = quitPanel.parent();
    platform::GameObject* safe = canvas ? canvas->findChild("SafeArea") : nullptr;
    if (!safe) return;
    for (const char* name : {"Logo", "Play", "Store", "About", "MoreGames", "FollowUs", "NotSavingNotice"})
        if (platform::GameObject* o = safe->findChild(name)) shown ? o->show() : o->hide();
}
}  // namespace

void QuitScreen::onShown() {
    showMenuMiddle(object(), false);
    if (adsManager) adsManager->ShowExitBanner();
}

void QuitScreen::onHidden() { showMenuMiddle(object(), true); }

void QuitScreen::CancelQuitApp() {
    if (adsManager) {
        adsManager->HideExitBanner();
        adsManager->ShowBanner();
    }
    object().hide();
}

void QuitScreen::ConfirmQuitApp() { app().device().quit(); }

// --- PrizeListScene ---------------------------------------------------------------------------------------

void PrizeListScene::update() {
    // A tap anywhere, or the Back key, goes back to the reels.
    if (app().pointerDown() || app().input().backPressed()) openScreenOrStay(app(), managerOf(app()), "Gameplay");
}

// Runs after update in the frame of the tap (presses are handed out after the frame's hooks),
// so the fairness screen is the one opened.
void PrizeListScene::OnFairnessClick() {
    GameManager* gm = managerOf(app());
    if (gm == nullptr) return;
    gm->play(sounds::Cue::ButtonClick);
    gm->fairnessBackTo() = "Prize List";
    openScreenOrStay(app(), gm, "Fairness");
}

}  // namespace app
