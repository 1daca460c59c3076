// The main menu with its quit panel, the about screen and the prize list.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"

namespace credits {
class AdsManager;
}

namespace app {

class GameManager;

// Opens a screen by name; a screen this build does not have yet is logged in one line and the
// open screen stays.
void openScreenOrStay(platform::World& app, GameManager* gm, const std::string& name);

class MainMenu : public platform::Component {
public:
    GameManager* gm = nullptr;
    platform::Label* CreditPlate = nullptr;      // set by the layout
    platform::GameObject* goQuitScreen = nullptr; // the quit panel, hidden at first

    void start() override;
    void OnPlayButtonClick();
    void OnAboutButtonClick();
    void OnStoreButtonClick();
    void OnMoreGamesClick();
    void OnFollowUsClick();
    void OnQuitClick();
    // The sound switch beside the quit button (the preference "sound").
    void OnSoundClick();
    platform::GameObject* soundButton = nullptr;  // set by the layout
    // The sound switch's picture as the preference "sound" stands.
    void showSoundState();
};

class AboutScree : public platform::Component {
public:
    GameManager* gm = nullptr;

    void start() override;
    void OnBackButtonClick();
};

class QuitScreen : public platform::Component {
public:
    bool initied = false;
    credits::AdsManager* adsManager = nullptr;

    void awake() override { Init(); }
    void onShown() override;
    void onHidden() override;
    void Init();
    void CancelQuitApp();
    void ConfirmQuitApp();
};

class PrizeListScene : public platform::Component {
public:
    void update() override;
    // The link to the fairness screen: a tap on it goes there instead of back to the reels.
    void OnFairnessClick();
};

}  // namespace app
