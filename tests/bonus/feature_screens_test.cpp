// The bad-luck animation, the big-win screen and the potions shelf.
#include <gtest/gtest.h>

#include <build_config.h>

#include <cstdlib>
#include <set>
#include <string_view>

#include "bonus/bad_luck_win.h"
#include "bonus/big_win_screen.h"
#include "bonus/potions.h"
#include "fake_panel_host.h"
#include "platform/phone/share_sheet.h"
#include "platform/ui/animator.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_folder.h"

namespace bonustest {
namespace {

using platform::GameObject;

// Potions are coloured in runs as long as the number of colours, and no colour may repeat inside a
// run. A new run starts with every colour free again, and the last run may be cut short.
TEST(Potions, EveryRunOfAsManyPotionsAsColoursUsesEachColourOnce) {
    struct Case {
        const char* what;
        int potions, colours;
        std::initializer_list<std::int32_t> draws;
        std::vector<int> expected;
    };
    // Seven of three, traced: draw 2 gives 2; the next 2 is taken and wraps to 0; the third 2
    // passes 2 and 0 and lands on 1. The second run starts afresh, so draws 0, 0, 0 give 0, 1, 2.
    // The seventh potion opens a third run, and its draw of 1 stands.
    const Case cases[] = {
        {"five of five, drawn in order", 5, 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        // A colour already used moves on to the next free one, wrapping round past the last.
        {"five of five, always the same draw", 5, 5, {3, 3, 3, 3, 3}, {3, 4, 0, 1, 2}},
        {"seven of three", 7, 3, {2, 2, 2, 0, 0, 0, 1}, {2, 0, 1, 0, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScriptedRandom random;
        random.push(c.draws);
        bonus::Potions potions({}, &random);
        EXPECT_EQ(potions.ShufflePotions(c.potions, c.colours), c.expected);
        // Each script holds one draw per potion, so an empty script shows that a draw is used even
        // where only one colour is left in the run.
        EXPECT_TRUE(random.script.empty());
    }
    // Unscripted: any draws keep the rule.
    testsupport::ScriptedRandom random(99);
    bonus::Potions potions({}, &random);
    // Nine potions of three colours make three full runs, so each group of three must form a set
    // of size 3.
    const std::vector<int> got = potions.ShufflePotions(9, 3);
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(std::set<int>(got.begin() + 3 * run, got.begin() + 3 * run + 3).size(), 3u) << "run " << run;
}

TEST(Potions, TheShelfShowsEachPotionsColourInItsImageAndItsSecondChild) {
    platform::HeadlessDriver d;
    testsupport::ScriptedRandom random;
    // Draw 1 picks art/green.svg for Potion0 and draw 0 picks art/red.svg for Potion1.
    random.push({1, 0});
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<platform::Canvas>();
    GameObject& shelf = canvas.addUiChild("Shelf");
    // The order of the children matters: Mirror comes second and takes the potion's colour, while
    // Glint, the first, must keep its own picture.
    for (int i = 0; i < 2; ++i) {
        GameObject& potion = shelf.addUiChild("Potion" + std::to_string(i));
        potion.add<platform::Image>("art/unset.svg");
        potion.addUiChild("Glint").add<platform::Image>("art/glint.svg");
        potion.addUiChild("Mirror").add<platform::Image>("art/unset.svg");
    }
    shelf.add<bonus::Potions>(std::vector<std::string>{"art/red.svg", "art/green.svg"}, &random);
    d.frames(1);
    EXPECT_EQ(d.sprite("Canvas/Shelf/Potion0"), "art/green.svg");
    EXPECT_EQ(d.sprite("Canvas/Shelf/Potion0/Mirror"), "art/green.svg");
    EXPECT_EQ(d.sprite("Canvas/Shelf/Potion0/Glint"), "art/glint.svg");
    EXPECT_EQ(d.sprite("Canvas/Shelf/Potion1"), "art/red.svg");
    EXPECT_EQ(d.sprite("Canvas/Shelf/Potion1/Mirror"), "art/red.svg");
}

TEST(BadLuckWin, HidesOnTheFirstFrameItsAnimationHasRunThroughAndPlaysAgainWhenShownAgain) {
    platform::HeadlessDriver d;  // 60 frames a second
    GameObject& canvas = d.scene().createUi("Canvas");
    canvas.add<platform::Canvas>();
    GameObject& win = canvas.addUiChild("badLuckWin");
    win.add<platform::Image>("art/cat.svg");
    auto& animator = win.add<platform::Animator>();
    animator.addState({"Idle", 1.f, true, 1.f, {}});  // the entry state; the component plays its own
    animator.addState({bonus::BadLuckWin::kState, 0.5f, false, 1.f, {}});
    auto& badLuck = win.add<bonus::BadLuckWin>();
    d.frames(1);
    EXPECT_EQ(animator.currentState(), bonus::BadLuckWin::kState);
    // Starts at 1 because the frame above has already been played.
    int frames = 1;
    // The limit of 120 frames ends the loop if the object never hides, so the test fails on the
    // checks below and doesn't hang.
    while (win.shownSelf() && frames < 120) {
        EXPECT_TRUE(badLuck.AnimatorIsPlaying());
        d.frames(1);
        ++frames;
    }
    EXPECT_FALSE(win.shownSelf());
    EXPECT_FALSE(badLuck.AnimatorIsPlaying());
    // Half a second at 60 frames a second: the state has run through on the 31st frame.
    EXPECT_NEAR(frames, 31, 1);
}

class BigWin : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the screen opens, so that whatever is written under the user's cache folder
        // lands in the temporary one.
        setenv("XDG_CACHE_HOME", folder.path().c_str(), 1);
        rig.driver.app().screens().add("BigWin", [this](GameObject& root) {
            GameObject& manager = root.addUiChild("Manager");
            manager.add<platform::Canvas>(platform::CanvasMode::Camera);
            manager.add<FakeHost>(rig.slot, rig.log);
            screen = &manager.addUiChild("shareBigWinScreen");
            clean = &screen->addUiChild("Panel");
            clean->add<platform::Image>("art/big_win.svg");
            hide = &screen->addUiChild("ObjectsToHide");
            big = &screen->add<bonus::BigWinScreen>(manager.get<platform::Canvas>(), clean, hide);
            // Left hidden so that the show() in a test begins the first showing.
            screen->hide();
        });
        rig.driver.open("BigWin");
    }
    testsupport::TempFolder folder;
    phone::share::ShareStandIn sheet;
    PanelRig rig;
    GameObject* screen = nullptr;
    GameObject* clean = nullptr;
    GameObject* hide = nullptr;
    bonus::BigWinScreen* big = nullptr;
};

// Runs two showings because the delay must start over each time; controls left visible by the
// first would fail the first check of the second.
TEST_F(BigWin, ControlsStayHiddenForTheFirstSecondAndAHalfOfEveryShowing) {
    for (int showing = 0; showing < 2; ++showing) {
        screen->show();
        rig.driver.frames(1);
        EXPECT_FALSE(hide->shownSelf()) << showing;
        // With the frame above this makes about 1.42 s, just short of 1.5; the 0.15 s below brings
        // it to about 1.57, just past it.
        rig.driver.seconds(1.4);
        EXPECT_FALSE(hide->shownSelf()) << showing;
        rig.driver.seconds(0.15);
        EXPECT_TRUE(hide->shownSelf()) << showing;
        big->onContinueClick();
        EXPECT_FALSE(screen->shownSelf());
        rig.driver.frames(1);
    }
}

// A share hides the controls and switches the canvas to Overlay; closing must undo both, or the
// next showing would start from the wrong canvas mode.
TEST_F(BigWin, SharingTakesThePictureWithoutTheControlsThenClosesAfterAThirdOfASecond) {
    screen->show();
    // Past the 1.5 s delay, so the controls are up and the share has something to hide.
    rig.driver.seconds(2.0);
    ASSERT_TRUE(hide->shownSelf());
    auto* canvas = rig.driver.find("Manager")->get<platform::Canvas>();
    big->onShareClick();
    EXPECT_TRUE(rig.log.contains("Share click"));
    EXPECT_FALSE(hide->shownSelf());
    EXPECT_EQ(canvas->mode(), platform::CanvasMode::Overlay);
    // 0.25 s falls before the third of a second and the screen is still open; another 0.1 s makes
    // 0.35, just after it.
    rig.driver.seconds(0.25);
    EXPECT_TRUE(screen->shownSelf());
    rig.driver.seconds(0.1);
    // Reads the object's own flag, which is on again although its parent is now hidden.
    EXPECT_TRUE(hide->shownSelf());
    EXPECT_FALSE(screen->shownSelf());
    EXPECT_EQ(canvas->mode(), platform::CanvasMode::Camera);
}

// The share carries the game's own store page where the build names one, and no address where
// nothing is: without a page the picture goes alone, and the sheet shows no link line.
TEST_F(BigWin, TheShareLinksTheGamesPageOnlyWhereTheBuildNamesOne) {
    // May be empty. The checks below hold either way: an empty page must give an empty url and no
    // Link object, any other page the same url and a Link.
    const std::string_view page = build_config::URL_APP_PAGE;
    EXPECT_EQ(page.find("example."), std::string_view::npos) << page;
    screen->show();
    rig.driver.seconds(2.0);
    big->onShareClick();
    rig.driver.seconds(0.1);
    // Must stop the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(phone::share::sharedRequests().size(), 1u);
    const phone::share::ShareRequest& shared = phone::share::sharedRequests().front();
    EXPECT_EQ(shared.files.size(), 1u);
    EXPECT_EQ(shared.url, page);
    ASSERT_TRUE(phone::share::sheetShowing());
    EXPECT_EQ(rig.driver.find("PhoneOverlay/ShareSheet/Card/Link") != nullptr, !page.empty());
}

}  // namespace
}  // namespace bonustest
