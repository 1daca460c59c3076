// The play screen in the running app: opened from the main menu, what it shows after a restart,
// each bonus game's panel over the reels, leaving during a bonus game and coming back, and the
// prize list. The screen on its own, against a fake host, is tested in tests/play/.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/phone/review_flow.h"
#include "play/manager.h"
#include "play/play_layout.h"
#include "play_fixture.h"
#include "tests/play/test_panels.h"

namespace apptest {
namespace {

using engine::SlotState;
using Grid = std::array<const char*, 3>;

// A grid whose outcome is known (three rows of five icons, top row first).
constexpr Grid TOP_ROW_PAYS_10 = {"41424", "12323", "32312"};  // only line 2: 10 bets

class Gameplay : public PlayRun {
protected:
    // Boots, opens the play screen from the menu and lets its first texts appear.
    void openPlay() {
        bootToMenu();
        waitForCues();
        // The play screen as the game builds it, with every bonus template a panel that ends at
        // the first tap (the bonus screens have tests of their own).
        d().app().screens().add("Gameplay", [](platform::GameObject& root) {
            play::buildGameplay(root);
            playtest::useTestPanels(*root.findChild("Manager")->get<play::Manager>(), true);
        });
        seconds(0.1);
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        seconds(0.3);
    }
    engine::Slot& slot() { return gm().slot; }
    platform::GameObject& named(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool presenting() { return g().presenting(); }
    // The store's rating card that the first bonus game of a visit asks for: "not now".
    void dismissReviewCard() {
        platform::GameObject* notNow = nullptr;
        runFor(1.0, [&] {
            auto* layer = d().find("PhoneOverlay");
            notNow = layer ? layer->findDeep(phone::review::kNotNowButton) : nullptr;
            return notNow && notNow->isShown();
        });
        if (notNow && notNow->isShown()) d().tap(notNow->path());
    }
    bool finish(double s = 40.0) { return runFor(s, [&] { return !presenting(); }); }
};

TEST_F(Gameplay, OpensWithTheStoredCreditBetLinesAndJackpots) {
    openPlay();
    EXPECT_EQ(d().screen(), "Gameplay");
    EXPECT_EQ(text("CreditPlate"), "6000");
    EXPECT_EQ(text("BetLinesText"), "25");
    EXPECT_EQ(text("BetText"), "1");
    EXPECT_EQ(text("BetAmountText"), "25");
    EXPECT_EQ(text("jack1"), "2000,00");
    EXPECT_EQ(text("jack2"), "1000,00");
    EXPECT_EQ(text("prizePlate"), "0");
    EXPECT_EQ(text("BadLuckBonus2"), "1000");
    EXPECT_EQ(text("senaPrize"), "200,00");
    // After a spin and a restart the screen shows what the engine stored.
    scriptGrid(TOP_ROW_PAYS_10);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish());
    restart();
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
    seconds(0.3);
    EXPECT_EQ(text("CreditPlate"), "5985");
    EXPECT_EQ(slot().data.jackpot1, 20000025u);  // a quarter of a credit more: not yet a hundredth of a hundred
    EXPECT_EQ(text("jack1"), "2000,00");
}

TEST_F(Gameplay, ASpinIntoEachBonusGameHidesTheBetControlsUntilEndBonusThenPaysAll) {
    openPlay();
    for (SlotState state : {SlotState::BONUS1, SlotState::BONUS2, SlotState::BONUS4, SlotState::BONUS5}) {
        SCOPED_TRACE(engine::slotStateName(state));
        slot().setDebugState(state, false);
        ASSERT_TRUE(tapNamed("SpinButton"));
        ASSERT_EQ(slot().getState(), state);
        const std::string panel = state == SlotState::BONUS1 ? "Bonus1" : state == SlotState::BONUS2 ? "Bonus2"
                                  : state == SlotState::BONUS4 ? "Bonus4" : "Bonus5";
        ASSERT_TRUE(runFor(12.0, [&] { return d().exists(panel); }));
        EXPECT_FALSE(named("BetObjects").shownSelf());
        EXPECT_TRUE(g().awardingBonus());
        seconds(2.0);
        EXPECT_TRUE(d().exists(panel)) << "the presentation waits for the panel";
        d().tapAtLayout({800.f, 450.f});
        EXPECT_TRUE(named("BetObjects").shownSelf());
        EXPECT_EQ(slot().getState(), SlotState::BET);
        const std::uint32_t paid = slot().data.slotPrize + slot().data.bonusPrize + slot().badLuckPrize;
        ASSERT_TRUE(runFor(1.0, [&] { return !d().exists(panel); }));
        ASSERT_TRUE(runFor(40.0, [&] {
            if (named("shareBigWinScreen").shownSelf()) named("shareBigWinScreen").hide();
            return !presenting();
        }));
        EXPECT_EQ(text("paidText"), std::to_string(paid));
        if (state == SlotState::BONUS1) dismissReviewCard();  // asked once per visit, after a bonus game
        EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit));
    }
    EXPECT_TRUE(logged("Check for any other bonus: BONUS5"));
}

TEST_F(Gameplay, TheRatingCardWaitsUntilTheBonusCountAndTheBigWinAreOver) {
    openPlay();
    // At one line and bet 1 the bonus game's prize is a big win (20 spin prices are 20 credits).
    slot().data.lines = 1;
    g().UpdateTexts();
    slot().setDebugState(SlotState::BONUS1, false);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus1"); }));
    d().tapAtLayout({800.f, 450.f});
    ASSERT_GE(slot().data.bonusPrize, 20u);
    auto cardShown = [&] {
        auto* layer = d().find("PhoneOverlay");
        platform::GameObject* card = layer ? layer->findDeep(phone::review::kCardPanel) : nullptr;
        return card && card->isShown();
    };
    bool bigWinSeen = false, coveredSomething = false;
    double counted = -1.0;
    ASSERT_TRUE(runFor(40.0, [&] {
        platform::GameObject& bigWin = named("shareBigWinScreen");
        bigWinSeen = bigWinSeen || bigWin.shownSelf();
        if (cardShown() && (presenting() || bigWin.shownSelf())) coveredSomething = true;
        // The player looks at the counted big win for three seconds, then goes on.
        if (bigWin.shownSelf() && counted < 0.0 && text("bigWinPaidText") == std::to_string(slot().data.bonusPrize))
            counted = d().clock();
        if (bigWin.shownSelf() && counted >= 0.0 && d().clock() - counted > 3.0) bigWin.hide();
        return !presenting();
    }));
    EXPECT_TRUE(bigWinSeen);
    EXPECT_FALSE(coveredSomething) << "the card opened over the count or the big win";
    EXPECT_TRUE(runFor(2.0, cardShown)) << "and opens once the screen is at rest";
    dismissReviewCard();
    // Once a visit: the next bonus game asks no more.
    slot().setDebugState(SlotState::BONUS1, false);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus1"); }));
    d().tapAtLayout({800.f, 450.f});
    ASSERT_TRUE(runFor(40.0, [&] {
        if (named("shareBigWinScreen").shownSelf()) named("shareBigWinScreen").hide();
        return !presenting();
    }));
    EXPECT_FALSE(runFor(2.0, cardShown));
}

TEST_F(Gameplay, LeavingDuringABonusGameAndComingBackReopensItsPanel) {
    struct Case {
        SlotState state;
        const char* panel;
    };
    openPlay();
    for (const Case c : {Case{SlotState::BONUS1, "Bonus1"}, Case{SlotState::BONUS3, "Bonus2"}}) {
        SCOPED_TRACE(c.panel);
        if (c.state == SlotState::BONUS1) {
            slot().setDebugState(SlotState::BONUS1, false);
            ASSERT_TRUE(tapNamed("SpinButton"));
        } else {
            slot().data.state = SlotState::BONUS3;  // bonus 2 led on to its second round
        }
        ASSERT_TRUE(runFor(3.0, [&] { return c.state == SlotState::BONUS3 || d().exists(c.panel); }));
        d().pressKey("Escape");
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        ASSERT_TRUE(runFor(1.0, [&] { return d().exists(c.panel); })) << "the open game's panel is back";
        EXPECT_FALSE(named("BetObjects").shownSelf());
        d().tapAtLayout({800.f, 450.f});
        EXPECT_EQ(slot().getState(), SlotState::BET);
        ASSERT_TRUE(finish());
        EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit));
        dismissReviewCard();
        // And the machine plays again.
        const std::uint32_t hands = slot().hands;
        ASSERT_TRUE(tapNamed("SpinButton"));
        EXPECT_EQ(slot().hands, hands + 1);
        ASSERT_TRUE(finish());
    }
}

// The loops play on the app-wide manager, which outlives the play screen: leaving in the middle
// of a bonus game or of the coin count must not leave them playing on the menu.
TEST_F(Gameplay, TheLoopsOfThePlayScreenStopWhenThePlayerLeavesIt) {
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<platform::AudioSource*()> loop;
    };
    const Case cases[] = {
        {"coin count",
         [&] {
             scriptGrid(TOP_ROW_PAYS_10);
             ASSERT_TRUE(tapNamed("SpinButton"));
             ASSERT_TRUE(runFor(20.0, [&] { return gm().collectCoins->isPlaying(); }));
         },
         [&] { return gm().collectCoins; }},
        {"turning reels",
         [&] {
             ASSERT_TRUE(tapNamed("SpinButton"));
             ASSERT_TRUE(gm().spinPlayer->isPlaying());
         },
         [&] { return gm().spinPlayer; }},
        // Last: the bonus game stays open in the saved state that a next case would start from.
        {"bonus music",
         [&] {
             slot().setDebugState(SlotState::BONUS1, false);
             ASSERT_TRUE(tapNamed("SpinButton"));
             ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus1"); }));
         },
         [&] { return gm().BonusSounds; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRun::openPlay();  // the real bonus panels: they start their music
        c.start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(c.loop()->isPlaying());
        d().pressKey("Escape");  // the play screen's back, which a bonus game's panel covers
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
        seconds(0.1);
        for (auto* source : {gm().BonusSounds, gm().collectCoins, gm().spinPlayer})
            EXPECT_FALSE(source->isPlaying()) << source->object().name() << " plays on the menu";
        shutdown();
    }
}

TEST_F(Gameplay, PrizeListOpensFromThePlayScreenAndReturnsToIt) {
    openPlay();
    ASSERT_TRUE(tapNamed("PrizeList"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Prize List"; }));
    seconds(0.2);
    d().tapAtLayout({800.f, 100.f});
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
}

}  // namespace
}  // namespace apptest
