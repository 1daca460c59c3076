// The start of a run, the main menu's buttons and the quit panel.
#include <algorithm>
#include <vector>

#include "app/menus/menus.h"
#include "app_fixture.h"
#include "credits/ads_manager.h"
#include "platform/ui/label.h"
#include "platform/phone/ads.h"
#include "services/analytics.h"

namespace apptest {
namespace {

constexpr const char* kCredit = "Canvas/SafeArea/CreditPlate/Value";

class StartAndMenu : public AppRun {
protected:
    credits::AdsManager& ads() { return *d().find("m")->get<credits::AdsManager>(); }
    bool bannerShowing() { return ads().bannerView && ads().bannerView->isShowing(); }
    bool exitBannerShowing() { return ads().exitBannerView && ads().exitBannerView->isShowing(); }
};

TEST_F(StartAndMenu, MainMenuOpensATenthAfterTheStartWithTheStoredCredit) {
    prefs_->setInt("PFLAGS", 1);
    prefs_->setInt("PCREDIT", 123456);
    boot();
    EXPECT_EQ(d().screen(), "Start");
    EXPECT_TRUE(logged("Start GameManager"));
    seconds(0.05);
    EXPECT_EQ(d().screen(), "Start") << "the start screen stays for 0.1 s";
    seconds(0.1);
    ASSERT_EQ(d().screen(), "MainMenu");
    seconds(0.05);
    EXPECT_EQ(d().text(kCredit), "123456");
    // "m" has survived the change of screen, with the engine that loaded the saved state.
    ASSERT_NE(d().find("m"), nullptr);
    EXPECT_EQ(gm().slot.data.credit, 123456u);
}

TEST_F(StartAndMenu, FirstStartShowsTheStartingCredit) {
    bootToMenu();
    seconds(0.05);
    EXPECT_EQ(d().text(kCredit), "6000");
}

TEST_F(StartAndMenu, QuitThenCancelBringsTheBannerBack) {
    bootToMenu();
    ASSERT_TRUE(runFor(2.0, [&] { return bannerShowing(); })) << "the bottom banner shows on the menu";

    ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
    seconds(0.1);
    EXPECT_TRUE(d().shown("Canvas/QuitPanel"));
    EXPECT_FALSE(bannerShowing());
    EXPECT_TRUE(exitBannerShowing());

    ASSERT_TRUE(d().tap("Canvas/QuitPanel/SafeArea/Panel/Cancel"));
    seconds(0.1);
    EXPECT_FALSE(d().shown("Canvas/QuitPanel"));
    EXPECT_FALSE(exitBannerShowing());
    EXPECT_TRUE(bannerShowing());

    // And the panel works a second time.
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
    seconds(0.1);
    EXPECT_TRUE(exitBannerShowing());
    EXPECT_FALSE(bannerShowing());
    EXPECT_FALSE(d().app().quitRequested());
}

TEST_F(StartAndMenu, TheQuitPanelPutsTheMenusMiddleAwayUntilItCloses) {
    bootToMenu();
    // The maker's pages have their buttons only where the build names the pages.
    std::vector<const char*> middle{"Logo", "Play", "Store", "About"};
    if (*build_config::URL_DEVELOPER_PAGE) middle.push_back("MoreGames");
    if (*build_config::URL_SOCIAL_PAGE) middle.push_back("FollowUs");
    for (const char* name : middle) EXPECT_TRUE(d().shown(std::string("Canvas/SafeArea/") + name)) << name;
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
    seconds(0.1);
    ASSERT_TRUE(d().shown("Canvas/QuitPanel"));
    // Nothing of them shows in pieces around the panel and the ad box; the corners stay.
    for (const char* name : middle) EXPECT_FALSE(d().shown(std::string("Canvas/SafeArea/") + name)) << name;
    EXPECT_TRUE(d().shown("Canvas/SafeArea/Quit"));
    EXPECT_TRUE(d().shown("Canvas/SafeArea/CreditPlate"));
    ASSERT_TRUE(d().tap("Canvas/QuitPanel/SafeArea/Panel/Cancel"));
    seconds(0.1);
    for (const char* name : middle) EXPECT_TRUE(d().shown(std::string("Canvas/SafeArea/") + name)) << name;
}

TEST_F(StartAndMenu, ConfirmingTheQuitPanelEndsTheApp) {
    bootToMenu();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Quit"));
    seconds(0.1);
    ASSERT_TRUE(d().tap("Canvas/QuitPanel/SafeArea/Panel/Confirm"));
    seconds(0.1);
    EXPECT_TRUE(d().app().finished() || d().app().quitRequested());
}

TEST_F(StartAndMenu, PlayOpensThePlayScreenWithTheEnterCue) {
    bootToMenu();
    seconds(0.1);
    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
    seconds(0.05);
    EXPECT_EQ(d().screen(), "Gameplay");
    // The enter cue, not the button cue.
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"enterClick"});
}

TEST_F(StartAndMenu, StoreAboutAndTheMakersPages) {
    bootToMenu();
    waitForAppInit();
    seconds(0.1);

    // A maker's page the build does not name has no button: none opens an address where nothing is.
    const bool developerPage = *build_config::URL_DEVELOPER_PAGE != '\0';
    const bool socialPage = *build_config::URL_SOCIAL_PAGE != '\0';
    EXPECT_EQ(d().find("Canvas/SafeArea/MoreGames") != nullptr, developerPage);
    EXPECT_EQ(d().find("Canvas/SafeArea/FollowUs") != nullptr, socialPage);
    std::vector<std::string> opened;
    if (developerPage) {
        ASSERT_TRUE(d().tap("Canvas/SafeArea/MoreGames"));
        opened.push_back(build_config::URL_DEVELOPER_PAGE);
    }
    if (socialPage) {
        ASSERT_TRUE(d().tap("Canvas/SafeArea/FollowUs"));
        opened.push_back(build_config::URL_SOCIAL_PAGE);
    }
    EXPECT_EQ(d().openedUrls(), opened);
    for (const std::string& url : opened) EXPECT_EQ(url.find("example."), std::string::npos) << url;
    EXPECT_EQ(d().screen(), "MainMenu");

    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "Store");
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"buttonClick"});
    // Events: app-init first, the more-games click where there is the button (and none for
    // follow-us), then the store screen.
    const auto sent = events();
    std::vector<std::string> expected{"app_event=app_init"};
    if (developerPage) expected.push_back("app_event=more_games");
    expected.push_back("more_credits=screen");
    EXPECT_EQ(sent, expected);

    ASSERT_TRUE(d().tap("Canvas/SafeArea/Back"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "MainMenu");
    ASSERT_TRUE(d().tap("Canvas/SafeArea/About"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "About");
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Back"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "MainMenu");
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// A run that cannot take the instance lock tells the player on the main menu, in the player's
// language, that it saves nothing and sells nothing; the store's set-up fails and keeps no ledger.
TEST_F(StartAndMenu, ARunWithoutTheInstanceLockSaysOnTheMenuThatItSavesAndSellsNothing) {
    bootToMenu();
    seconds(0.1);
    EXPECT_EQ(d().find("Canvas/SafeArea/NotSavingNotice"), nullptr);  // a run that saves shows none

    savesOff = true;
    phoneSettings.store.keepNothing = true;
    phoneSettings.store.latency = 0.0;
    bootToMenu();
    seconds(0.1);
    ASSERT_TRUE(d().shown("Canvas/SafeArea/NotSavingNotice"));
    const std::string text = d().text("Canvas/SafeArea/NotSavingNotice/Text").value_or("");
    EXPECT_NE(text.find("not saved"), std::string::npos) << text;
    EXPECT_EQ(text.find('|'), std::string::npos) << "one language only";
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Store"));
    seconds(1.0);
    EXPECT_TRUE(logged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "purchases.sqlite"));
}

TEST_F(StartAndMenu, SoundSwitchWritesThePreference) {
    bootToMenu();
    seconds(0.05);
    EXPECT_EQ(d().sprite("Canvas/SafeArea/Sound"), "art/buttons/sound_on_normal.svg");
    d().backend().headlessAudio().clearEvents();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Sound"));
    seconds(0.3);
    EXPECT_EQ(prefs_->getInt("sound", 0), 1);
    EXPECT_TRUE(d().playedClips().empty()) << "muting is silent";
    EXPECT_EQ(d().sprite("Canvas/SafeArea/Sound"), "art/buttons/sound_off_normal.svg");
    ASSERT_TRUE(d().tap("Canvas/SafeArea/About"));  // the button cue is silenced now
    seconds(0.1);
    EXPECT_TRUE(d().playedClips().empty());

    restart();  // the switch is remembered
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    seconds(0.05);
    EXPECT_EQ(d().sprite("Canvas/SafeArea/Sound"), "art/buttons/sound_off_normal.svg");
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Sound"));
    seconds(0.3);
    EXPECT_EQ(prefs_->getInt("sound", 1), 0);
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"buttonClick"});
}

}  // namespace
}  // namespace apptest
