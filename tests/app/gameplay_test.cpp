// The play screen in the running app: opened from the main menu, a spin presented step by step
// on the virtual clock, skips, the big win, the bonus panels, leaving and coming back, the
// controls and the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_layout.h"
#include "play_fixture.h"
#include "bonus/panel_host.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/bonus_play_out.h"
#include "platform/phone/review_flow.h"

namespace apptest {
namespace {

using engine::SlotState;
using Grid = std::array<const char*, 3>;

// Grids whose outcome is known (three rows of five icons, top row first).
constexpr Grid TOP_ROW_PAYS_10 = {"41424", "12323", "32312"};  // only line 2: 10 bets
constexpr Grid PAYS_25_BETS = {"61110", "24514", "33969"};     // 25 bets at 25 lines, bet 10
constexpr Grid LOSES_AT_25 = {"17919", "69039", "03121"};      // no line, no column
constexpr Grid BONUS4_AT_10 = {"82060", "25557", "34937"};     // 10 lines: bonus 4, multiplier 1, no prize

// A bonus panel for the tests: it plays its game out and ends at the first tap. It takes no
// press itself unless `blocks`, so a control beneath it can be pressed by the same tap.
class TapToEnd : public platform::Component {
public:
    void update() override {
        if (!app().pointerDown()) return;
        bonus::PanelHost* host = bonus::PanelHost::find();
        play::playBonusOut(host->panelSlot());
        host->EndBonus();
    }
};
platform::GameObject& tapToEndPanel(platform::GameObject& root, bool blocks) {
    root.add<platform::Canvas>(platform::CanvasMode::Camera).setSortingOrder(50);
    platform::GameObject& veil = root.addUiChild("Veil");
    veil.stretchToParent();
    veil.add<platform::Image>("", platform::Color{0.f, 0.f, 0.f, 0.5f}).setBlocksPresses(blocks);
    root.add<TapToEnd>();
    return root;
}

class Gameplay : public PlayRun {
protected:
    // Boots, opens the play screen from the menu and lets its first texts appear.
    void openPlay() {
        bootToMenu();
        waitForCues();
        // The play screen as the game builds it, with every bonus template a panel that ends at
        // the first tap (the bonus screens have tests of their own).
        d().app().screens().add("Gameplay", [this](platform::GameObject& root) {
            play::buildGameplay(root);
            useTestPanels(*root.findChild("Manager")->get<play::Manager>(), blockingPanels_);
        });
        seconds(0.1);
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        seconds(0.3);
    }
    static void useTestPanels(play::Manager& m, bool blocking) {
        const auto panel = [blocking](platform::GameObject& root) -> platform::GameObject& {
            return tapToEndPanel(root, blocking);
        };
        for (const bonus::BonusGame& game : bonus::kBonusGames) {
            if (game.state != SlotState::BET) {
                ASSERT_TRUE(m.panels.replace(game.panel, panel)) << game.panel;
            }
        }
    }
    void useTestPanels(bool blocking) {
        blockingPanels_ = blocking;
        useTestPanels(mgr(), blocking);
    }
    bool blockingPanels_ = true;
    play::Manager& mgr() { return *manager().get<play::Manager>(); }
    engine::Slot& slot() { return gm().slot; }
    platform::GameObject& named(const std::string& name) {
        platform::GameObject* o = manager().findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool presenting() { return g().fastForward != 0; }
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
    void setLinesAndBet(int lines, int bet) {
        slot().data.lines = static_cast<std::uint16_t>(lines);
        slot().data.bet = static_cast<std::uint16_t>(bet);
        g().UpdateTexts();
    }
    // The credit plate's number at the end of every frame until the presentation ends.
    std::vector<long long> creditFrames() {
        std::vector<long long> shown;
        for (int i = 0; i < 3000 && presenting(); ++i) {
            runFor(d().step());
            shown.push_back(std::stoll(text("CreditPlate")));
        }
        return shown;
    }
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

TEST_F(Gameplay, OneSpinTakesThePriceStopsTheReelsInTurnAndCountsThePrizeIn) {
    openPlay();
    scriptGrid(TOP_ROW_PAYS_10);
    const std::uint32_t hands = slot().hands;
    const double pressed = d().clock();
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(slot().hands, hands + 1);
    EXPECT_EQ(slot().data.credit, 6000u - 25u + 10u);

    std::vector<double> stops(5, -1.0);
    bool priceShown = false;
    while (stops[4] < 0.0 && d().clock() - pressed < 3.0) {
        runFor(d().step());
        priceShown = priceShown || text("CreditPlate") == "5975";
        for (int c = 0; c < 5; ++c)
            if (stops[c] < 0.0 && !named("BackReels").child(c)->shownSelf()) stops[c] = d().clock() - pressed;
    }
    EXPECT_TRUE(priceShown) << "the credit before the prize is shown while the reels turn";
    for (int c = 0; c < 5; ++c) EXPECT_NEAR(stops[c], 0.4 + 0.15 * c, 0.035) << "reel " << c;
    // The cells show the engine's grid, each in its row's pictures.
    EXPECT_EQ(d().sprite(named("ImageParent").child(0)->path()), "art/icons/row0/icon_4.svg");
    EXPECT_EQ(d().sprite(named("ImageParent").child(7)->path()), "art/icons/row1/icon_3.svg");
    ASSERT_TRUE(runFor(1.0, [&] { return named("LineParent").child(1)->shownSelf(); })) << "line 2 is shown";
    EXPECT_FALSE(named("LineParent").child(0)->shownSelf());

    const std::vector<long long> counted = creditFrames();
    EXPECT_EQ(text("CreditPlate"), "5985");
    EXPECT_EQ(text("paidText"), "10");
    EXPECT_EQ(text("prizePlate"), "0");
    EXPECT_GE(counted.size(), 10u);
    EXPECT_TRUE(d().find("Manager")->findDeep("SpinButton")->get<platform::Button>()->interactable());
}

TEST_F(Gameplay, APaymentOf250CountsTwoHundredsFourTensAndTenOnes) {
    openPlay();
    setLinesAndBet(25, 10);
    scriptGrid(PAYS_25_BETS);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_EQ(slot().data.slotPrize, 250u);
    const std::vector<long long> shown = creditFrames();
    std::vector<long long> steps;
    // The first change is the price taken before the reels stop; then the count.
    for (std::size_t i = 1; i < shown.size(); ++i)
        if (shown[i] > shown[i - 1]) steps.push_back(shown[i] - shown[i - 1]);
    EXPECT_EQ(steps, (std::vector<long long>{100, 100, 10, 10, 10, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit));
    EXPECT_FALSE(named("shareBigWinScreen").shownSelf()) << "one spin price is no big win";
}

TEST_F(Gameplay, ASecondTapStopsTheTurningReelsAndATapDuringTheCountEndsIt) {
    openPlay();
    setLinesAndBet(25, 10);
    scriptGrid(PAYS_25_BETS);
    ASSERT_TRUE(tapNamed("SpinButton"));
    seconds(0.45);  // the first reel has stopped
    ASSERT_FALSE(named("BackReels").child(0)->shownSelf());
    ASSERT_TRUE(named("BackReels").child(4)->shownSelf());
    ASSERT_TRUE(tapNamed("SpinButton"));
    // The remaining reels stopped in that frame; the skip was used up there.
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(named("BackReels").child(c)->shownSelf()) << c;
    EXPECT_EQ(g().fastForward, 1);
    // The lines and the count then go at their own pace until spin is pressed again.
    ASSERT_TRUE(runFor(2.0, [&] { return text("CreditPlate") != std::to_string(slot().data.credit - 250); }));
    seconds(0.02);
    ASSERT_NE(text("CreditPlate"), std::to_string(slot().data.credit));
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit)) << "the count ends in the frame of the tap";
    EXPECT_EQ(text("paidText"), "250");
}

TEST_F(Gameplay, WinningCellsFlashFromOneLoopHoweverManySpinsAreSkippedThrough) {
    openPlay();
    auto winningSpin = [&](bool skip) {
        scriptGrid(TOP_ROW_PAYS_10);
        ASSERT_TRUE(tapNamed("SpinButton"));
        if (skip) {
            ASSERT_TRUE(tapNamed("SpinButton"));
        }
        ASSERT_TRUE(finish());
    };
    winningSpin(false);
    seconds(0.2);
    const std::size_t running = d().app().scheduler().activeCount();
    // Spins pressed while the last one's cells still flash, at different points of the flashing.
    for (const double flashedFor : {0.05, 0.25, 0.45, 0.65, 0.85}) {
        seconds(flashedFor);
        winningSpin(true);
    }
    seconds(0.2);
    EXPECT_EQ(d().app().scheduler().activeCount(), running) << "one flashing loop, not one per spin";
    // And the one loop flashes: large and normal in turn, every half second.
    int winning = 0;
    while (winning < 15 && g().winners[winning] == 0) ++winning;
    ASSERT_LT(winning, 15);
    const std::string cell = named("ImageParent").child(winning)->path();
    std::string last = *d().sprite(cell);
    int changes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        runFor(d().step());
        if (*d().sprite(cell) != last) ++changes;
        last = *d().sprite(cell);
    }
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
}

TEST_F(Gameplay, TwoPressesInOneFrameMakeOneSpin) {
    openPlay();
    const std::uint32_t hands = slot().hands;
    d().backend().queueKey("Space");
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(slot().hands, hands + 1);
    EXPECT_EQ(g().fastForward, 2) << "the second press asks for a skip";
    ASSERT_TRUE(finish());
    EXPECT_EQ(slot().hands, hands + 1);
}

// A spin at 10 lines that enters bonus 4 with multiplier 1: the game pays (100 + draw) credits.
class BigWinLine : public Gameplay, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(BigWinLine, TwentySpinPricesIsABigWinOneCreditLessIsNot) {
    const auto [draw, big] = GetParam();
    openPlay();
    setLinesAndBet(10, 1);
    scriptGrid(BONUS4_AT_10);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_EQ(slot().getState(), SlotState::BONUS4);
    ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus4"); }));
    scripted_.push({draw});
    d().tapAtLayout({800.f, 450.f});
    ASSERT_EQ(slot().data.bonusPrize, std::uint32_t(100 + draw));
    ASSERT_TRUE(runFor(2.0, [&] { return named("shareBigWinScreen").shownSelf() || text("prizePlate") != "0"; }));
    EXPECT_EQ(named("shareBigWinScreen").shownSelf(), big);
    if (big) {
        // The count on the big-win screen, then the screen waits for continue.
        ASSERT_TRUE(runFor(3.0, [&] { return text("bigWinPaidText") == std::to_string(100 + draw); }));
        seconds(2.0);
        EXPECT_TRUE(presenting());
        ASSERT_TRUE(tapNamed("Continue"));
    }
    ASSERT_TRUE(finish());
    EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit));
    EXPECT_EQ(text("paidText"), std::to_string(100 + draw));
}
INSTANTIATE_TEST_SUITE_P(Gameplay, BigWinLine, ::testing::Values(std::pair{100, true}, std::pair{99, false}));

TEST_F(Gameplay, TheBigWinCountEndsAtOnceOnSpinAndTheScreenClosesItselfAfterThirtySeconds) {
    openPlay();
    setLinesAndBet(10, 1);
    scriptGrid(BONUS4_AT_10);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus4"); }));
    scripted_.push({300});
    d().tapAtLayout({800.f, 450.f});
    ASSERT_TRUE(runFor(2.0, [&] { return named("shareBigWinScreen").shownSelf(); }));
    seconds(0.35);
    ASSERT_NE(text("bigWinPaidText"), "400");
    d().pressKey("Space");
    EXPECT_EQ(text("bigWinPaidText"), "400") << "spin completes the count in its frame";
    seconds(29.0);
    EXPECT_TRUE(named("shareBigWinScreen").shownSelf());
    ASSERT_TRUE(runFor(2.0, [&] { return !named("shareBigWinScreen").shownSelf(); }));
    ASSERT_TRUE(finish(1.0));
}

TEST_F(Gameplay, ABadLuckPrizeIsCountedNormallyNeverAsABigWin) {
    openPlay();
    slot().data.badLuckCount[0] = 6;  // the next losing spin at bet 1 is the seventh
    scriptGrid(LOSES_AT_25);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_EQ(slot().badLuckPrize, 1000u);  // 40 spin prices
    ASSERT_TRUE(runFor(2.0, [&] { return named("badLuckWin").shownSelf(); }));
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(*d().alpha(named("BlackCat" + std::to_string(k)).path()), 1.f);
    // The payment is counted while the animation plays; the animation then runs out on its own.
    ASSERT_TRUE(finish());
    EXPECT_FALSE(named("shareBigWinScreen").shownSelf());
    EXPECT_TRUE(runFor(2.0, [&] { return !named("badLuckWin").shownSelf(); }));
    EXPECT_EQ(text("paidText"), "1000");
    EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit));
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
        ASSERT_TRUE(runFor(3.0, [&] { return d().exists(panel); }));
        EXPECT_FALSE(named("BetObjects").shownSelf());
        EXPECT_TRUE(g().awardingBonus);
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

TEST_F(Gameplay, TheTapThatEndsAPanelDoesNotPressTheSpinButtonShownAgainBeneathIt) {
    openPlay();
    useTestPanels(false);
    slot().setDebugState(SlotState::BONUS1, false);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runFor(3.0, [&] { return d().exists("Bonus1"); }));
    ASSERT_FALSE(named("SpinButton").isShown());
    const std::uint32_t hands = slot().hands;
    // The spin button's place: the panel ends on this tap and shows the button again.
    named("BetObjects").show();
    const auto at = d().centerPixel(named("SpinButton").path());
    named("BetObjects").hide();
    d().tapAt(*at);
    EXPECT_TRUE(named("SpinButton").isShown());
    EXPECT_EQ(g().fastForward, 1) << "no skip was asked for";
    EXPECT_EQ(slot().hands, hands);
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

TEST_F(Gameplay, ABonusWithoutAPanelIsLoggedAndTheSpinEnds) {
    openPlay();
    ASSERT_TRUE(mgr().panels.replace("Bonus5", nullptr));
    slot().setDebugState(SlotState::BONUS5, false);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish(5.0)) << "the presentation does not wait for a panel that never opened";
    EXPECT_TRUE(logged("No panel template Bonus5"));
    EXPECT_TRUE(named("BetObjects").shownSelf());
}

TEST_F(Gameplay, RefusedForWantOfCreditShowsTheNotEnoughCreditsScreenAndChangesNothing) {
    openPlay();
    slot().data.credit = 24;
    g().UpdateTexts();
    d().backend().headlessAudio().clearEvents();
    const std::uint32_t hands = slot().hands;
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_TRUE(named("notEnoughCreditsScreen").shownSelf());
    EXPECT_EQ(slot().hands, hands);
    EXPECT_EQ(text("CreditPlate"), "24");
    EXPECT_EQ(slot().data.credit, 24u);
    EXPECT_EQ(d().playedClips(), std::vector<std::string>{"buttonClick"});
    EXPECT_TRUE(logged("clickButton -3"));
    EXPECT_FALSE(presenting());
}

TEST_F(Gameplay, MaxBetIsDeadWithLinesAndBetDuringAPresentation) {
    openPlay();
    setLinesAndBet(1, 1);
    ASSERT_TRUE(tapNamed("SpinButton"));
    for (const char* control : {"MaxBetButton", "LinechangeButton", "BetChangeButton"})
        EXPECT_FALSE(named(control).get<platform::Button>()->interactable()) << control;
    ASSERT_TRUE(tapNamed("MaxBetButton"));
    EXPECT_EQ(slot().data.lines, 1);
    EXPECT_EQ(slot().data.bet, 1);
    ASSERT_TRUE(finish());
    ASSERT_TRUE(tapNamed("MaxBetButton"));
    EXPECT_EQ(slot().data.lines, 25);
    EXPECT_EQ(slot().data.bet, 10);
    EXPECT_EQ(text("BetAmountText"), "250");
    EXPECT_EQ(text("BadLuckBonus0"), "500");
}

TEST_F(Gameplay, LinesPlusShowsThePlayedLinesForTwoSecondsAndBetPlusWraps) {
    openPlay();
    ASSERT_TRUE(tapNamed("LinechangeButton"));  // 25 wraps to 1
    EXPECT_EQ(text("BetLinesText"), "1");
    EXPECT_TRUE(named("LineParent").child(0)->shownSelf());
    EXPECT_FALSE(named("LineParent").child(1)->shownSelf());
    EXPECT_FLOAT_EQ(*d().alpha(named("LeafParent").child(1)->path()), 0.2f);
    EXPECT_FLOAT_EQ(named("jack1").get<platform::Label>()->color().a, 0.4f);
    seconds(1.8);
    EXPECT_TRUE(named("LineParent").child(0)->shownSelf());
    seconds(0.4);
    EXPECT_FALSE(named("LineParent").child(0)->shownSelf());
    slot().data.bet = 10;
    ASSERT_TRUE(tapNamed("BetChangeButton"));
    EXPECT_EQ(text("BetText"), "1");
    EXPECT_EQ(text("BadLuckBonus0"), "50");
    EXPECT_EQ(text("BadLuckBonus1"), "200");
    EXPECT_EQ(text("BadLuckBonus2"), "1000");
}

TEST_F(Gameplay, KeyboardSpinsSkipsAndGoesBack) {
    openPlay();
    const std::uint32_t hands = slot().hands;
    d().pressKey("Space");
    EXPECT_EQ(slot().hands, hands + 1);
    seconds(0.45);
    ASSERT_TRUE(named("BackReels").child(4)->shownSelf());
    d().pressKey("Return");  // like a second tap: the turning reels stop at once
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(named("BackReels").child(c)->shownSelf()) << c;
    ASSERT_TRUE(finish());
    d().pressKey("Escape");
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
}

TEST_F(Gameplay, PrizeListOpensFromThePlayScreenAndReturnsToIt) {
    openPlay();
    ASSERT_TRUE(tapNamed("PrizeList"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Prize List"; }));
    seconds(0.2);
    d().tapAtLayout({800.f, 100.f});
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
}

TEST_F(Gameplay, ASenaNumberOutOfRangeShowsNoPictureAndIsLogged) {
    bootToMenu();
    gm().slot.data.sena[2] = 200;
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
    seconds(0.1);
    EXPECT_TRUE(logged("Sena card number 200 has no picture"));
    EXPECT_FALSE(named("senaValues").child(2)->get<platform::Image>()->enabled());
    EXPECT_TRUE(named("senaValues").child(1)->get<platform::Image>()->enabled());
}

}  // namespace
}  // namespace apptest
