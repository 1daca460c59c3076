// The play screen against a fake host: a spin presented step by step on the virtual clock and paid
// from scripted draws, the cues it asks of the host, skips, the big win, the bonus panels, the
// controls and the keyboard, and a spin refused for want of credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/play/play_screen_fixture.h"
#include "tests/support/screen_extent.h"

namespace playtest {
namespace {

using engine::SlotState;
using Grid = std::array<const char*, 3>;

// Grids whose outcome is known (three rows of five icons, top row first).
constexpr Grid TOP_ROW_PAYS_10 = {"41424", "12323", "32312"};  // only line 2: 10 bets
constexpr Grid PAYS_25_BETS = {"61110", "24514", "33969"};     // 25 bets at 25 lines, bet 10
constexpr Grid LOSES_AT_25 = {"17919", "69039", "03121"};      // no line, no column
constexpr Grid BONUS4_AT_10 = {"82060", "25557", "34937"};     // 10 lines: bonus 4, multiplier 1, no prize

std::vector<Heard> heardOf(std::initializer_list<Cue> cues) { return {cues.begin(), cues.end()}; }

// The turning reels' start and the five stops, each reel's its own, from the left.
constexpr std::initializer_list<Cue> kReelCues = {Cue::SpinPlayer, Cue::StopSpinning, Cue::StopSpinning2,
                                                  Cue::StopSpinning3, Cue::StopSpinning4, Cue::StopSpinning5};
std::vector<Heard> reelsThen(std::initializer_list<Cue> cues) {
    std::vector<Heard> heard = heardOf(kReelCues);
    heard.insert(heard.end(), cues.begin(), cues.end());
    return heard;
}

// --- the cues and the coins, through the host -------------------------------------------------------

TEST_F(PlayScreen, AWinningSpinAsksTheHostForItsCuesInTurnAndCountsWithTheCoinLoop) {
    openPlay();
    EXPECT_EQ(host().bannerHidden, 1) << "the banner goes when the screen opens";
    ASSERT_NE(host().offerPanel, nullptr) << "the prompts were handed to the host";
    scriptGrid(TOP_ROW_PAYS_10);
    host().cues.played.clear();
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(host().cues.played, heardOf({Cue::SpinPlayer})) << "the reels start turning with the press";
    bool coinsCounted = false;
    ASSERT_TRUE(runFor(40.0, [&] {
        coinsCounted = coinsCounted || host().cues.coins->isPlaying();
        return !presenting();
    }));
    // the count ends on its ding, then the fanfare of a prize of 10 bets
    EXPECT_EQ(host().cues.played, reelsThen({Cue::VictorySound, Cue::CoinsCounted, Cue::Prize0}));
    EXPECT_TRUE(coinsCounted) << "the coin loop runs while the prize is counted in";
    EXPECT_FALSE(host().cues.coins->isPlaying()) << "and stops with the count";
    EXPECT_EQ(text("CreditPlate"), "5985");
    EXPECT_EQ(slot().data.credit, 5985u);
}

TEST_F(PlayScreen, ALosingSpinAtTwentyFiveLinesLightsACatAndPlaysNoVictory) {
    openPlay();
    scriptGrid(LOSES_AT_25);
    host().cues.played.clear();
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish());
    EXPECT_EQ(host().cues.played, reelsThen({Cue::CatAdd}));
    EXPECT_FLOAT_EQ(*d().alpha(named("BlackCat0").path()), 1.f);
    EXPECT_FLOAT_EQ(*d().alpha(named("BlackCat1").path()), 0.5f);
    EXPECT_EQ(text("CreditPlate"), "5975");
    EXPECT_FALSE(host().cues.coins->isPlaying());
}

TEST_F(PlayScreen, TheFanfareOfALinePrizeIsGradedByItsSizeInBets) {
    struct Case {
        std::uint32_t prize;  // at 3 credits a line
        std::optional<Cue> fanfare;
    };
    const Case cases[] = {{0, std::nullopt},     {1, Cue::Prize0},   {90, Cue::Prize0},  {91, Cue::Prize1},
                          {150, Cue::Prize1},    {151, Cue::Prize2}, {300, Cue::Prize2}, {301, Cue::Prize3},
                          {450, Cue::Prize3},    {451, Cue::Prize4}, {600, Cue::Prize4}, {601, Cue::Prize5},
                          {1500, Cue::Prize5},   {1501, Cue::Prize6}, {2999, Cue::Prize6}, {3000, Cue::Prize7},
                          {90000, Cue::Prize7}};
    openPlay();
    slot().data.bet = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize);
        slot().data.slotPrize = c.prize;
        host().cues.played.clear();
        g().playPrizeSound();
        EXPECT_EQ(host().cues.played, c.fanfare ? heardOf({*c.fanfare}) : heardOf({}));
    }
}

TEST_F(PlayScreen, TheControlsAskForTheirOwnCues) {
    struct Case {
        const char* control;
        Cue cue;
    };
    openPlay();
    for (const Case c : {Case{"LinechangeButton", Cue::IncreaseLines}, Case{"BetChangeButton", Cue::IncreaseBet},
                         Case{"MaxBetButton", Cue::ButtonClick}}) {
        SCOPED_TRACE(c.control);
        host().cues.played.clear();
        ASSERT_TRUE(tapNamed(c.control));
        ASSERT_FALSE(host().cues.played.empty());
        EXPECT_EQ(host().cues.played.front(), Heard{c.cue});
    }
}

TEST_F(PlayScreen, ALowCreditAtTheEndOfASpinHandsTheHostOneOffer) {
    openPlay();
    slot().data.credit = 1220;
    g().UpdateTexts();
    scriptGrid(LOSES_AT_25);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish());
    seconds(0.1);
    EXPECT_EQ(host().offersShown, 1) << "1195 left: the more-credit offer";
    scriptGrid(LOSES_AT_25);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish());
    seconds(0.1);
    EXPECT_EQ(host().offersShown, 1) << "asked once until a reward comes";
}

// --- a spin presented and paid --------------------------------------------------------------------

TEST_F(PlayScreen, OneSpinTakesThePriceStopsTheReelsInTurnAndCountsThePrizeIn) {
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
    EXPECT_EQ(text("prizePlate"), "10") << "WIN keeps the spin's win, which PAID has reached";
    EXPECT_GE(counted.size(), 10u);
    EXPECT_TRUE(named("SpinButton").get<platform::Button>()->interactable());
}

TEST_F(PlayScreen, APaymentOf250CountsTwoHundredsFourTensAndTenOnes) {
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

TEST_F(PlayScreen, TheWonLinesAreShownOneAtATimeWithWhatEachWonThenPaidAndWinAgree) {
    openPlay();
    setLinesAndBet(25, 10);
    scriptGrid(PAYS_25_BETS);
    const std::uint32_t before = slot().data.credit;
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_EQ(slot().data.slotPrize, 250u);
    // Each caption in turn, with the one overlay shown and the one marker lit while it is up.
    std::vector<std::string> captions;
    bool alone = true;
    auto look = [&] {
        if (!named("LineWin").shownSelf()) return;
        const std::string caption = text("LineWinText");
        if (captions.empty() || captions.back() != caption) captions.push_back(caption);
        int shown = 0, lit = 0;
        for (int k = 0; k < 25; ++k) {
            shown += named("LineParent").child(k)->shownSelf();
            lit += named("LeafParent").child(k)->localScale().x > 1.f;
        }
        alone = alone && shown == 1 && lit == 1;
    };
    std::size_t shownBeforeCount = 0;
    bool countStarted = false;
    ASSERT_TRUE(runFor(20.0, [&] {
        look();
        if (!countStarted && !text("paidText").empty() && text("paidText") != "0") {
            countStarted = true;
            shownBeforeCount = captions.size();
        }
        return !presenting();
    }));
    // Five lines of 5 bets at bet 10, in the order of their numbers (and round again at rest).
    const std::vector<std::string> round{"LINE 2 — 50", "LINE 9 — 50", "LINE 14 — 50", "LINE 16 — 50", "LINE 18 — 50"};
    ASSERT_GE(captions.size(), round.size());
    EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 5), round);
    EXPECT_TRUE(alone) << "one line at a time";
    EXPECT_GE(shownBeforeCount, 5u) << "every line has had its turn before the count";
    EXPECT_EQ(text("paidText"), "250");
    EXPECT_EQ(text("prizePlate"), "250") << "PAID and WIN agree at the end";
    EXPECT_EQ(text("CreditPlate"), std::to_string(before - 250 + 250));
    EXPECT_EQ(slot().data.credit, before);
    // At rest the lines go on taking turns; the next spin clears them.
    std::vector<std::string> atRest;
    runFor(3.0, [&] {
        const std::string caption = text("LineWinText");
        if (atRest.empty() || atRest.back() != caption) atRest.push_back(caption);
        return false;
    });
    EXPECT_GE(atRest.size(), 3u);
    scriptGrid(LOSES_AT_25);
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_FALSE(named("LineWin").shownSelf());
    ASSERT_TRUE(finish());
    EXPECT_FALSE(named("LineWin").shownSelf()) << "a spin that won nothing shows no line";
}

// A window makes a picture ready off the frames when asked ahead: every won line, the enlarged
// icons of the flash and the icons the reels stop on are asked for, at the size they are drawn
// at, before the frame that first shows them.
TEST_F(PlayScreen, TheWonLinesAndTheStoppingIconsAreAskedForBeforeTheyAreShown) {
    openPlay();
    setLinesAndBet(25, 10);
    scriptGrid(PAYS_25_BETS);
    const auto& backend = d().backend();
    const std::size_t before = backend.prepared().size();
    std::set<std::string> seen, unasked;  // the pictures shown before the spin count as seen
    for (const platform::SpriteDraw& s : backend.sprites()) seen.insert(s.sprite);
    ASSERT_TRUE(tapNamed("SpinButton"));
    auto askedFor = [&](const platform::SpriteDraw& s) {
        const auto& asked = backend.prepared();
        return std::any_of(asked.begin() + std::ptrdiff_t(before), asked.end(), [&](const auto& p) {
            return p.sprite == s.sprite && int(p.w) == int(s.dst.w) && int(p.h) == int(s.dst.h);
        });
    };
    int lines = 0, large = 0;
    ASSERT_TRUE(runFor(20.0, [&] {
        for (const platform::SpriteDraw& s : backend.sprites()) {
            const bool line = s.sprite.rfind("art/play/line_", 0) == 0;
            const bool icon = s.sprite.rfind("art/icons/row", 0) == 0;
            if ((!line && !icon) || !seen.insert(s.sprite).second) continue;
            lines += line;
            large += s.sprite.find("_large/") != std::string::npos;
            if (!askedFor(s)) unasked.insert(s.sprite);
        }
        return !presenting();
    }));
    EXPECT_EQ(lines, 5) << "the five won lines were shown";
    EXPECT_GT(large, 0) << "and the flash's enlarged icons";
    EXPECT_TRUE(unasked.empty()) << "shown without being asked for: " << ::testing::PrintToString(unasked);
}

TEST_F(PlayScreen, TheMarkersOfLinesNotPlayedAreDimFromTheFirstFrame) {
    slot().data.lines = 5;
    slot().data.bet = 1;
    openPlay();
    for (int k = 0; k < 25; ++k)
        EXPECT_FLOAT_EQ(*d().alpha(named("LeafParent").child(k)->path()), k < 5 ? 1.f : 0.2f) << k;
    EXPECT_LT(named("jack1").get<platform::Label>()->color().a, 1.f) << "no jackpot below 25 lines";
}

// --- numbers in their boxes --------------------------------------------------------------------------

// The widest text drawn for a label in the last frame, in window pixels, against its box (the
// headless backend measures half the size a character).
struct DrawnWidth {
    float text = 0.f;
    float box = 0.f;
    bool found = false;
};
DrawnWidth drawnWidth(platform::HeadlessDriver& d, const platform::Label& label) {
    for (const platform::TextDraw& t : d.backend().texts()) {
        if (t.source != label.serial()) continue;
        std::string all;
        for (const platform::TextRun& r : t.runs) all += r.text;
        std::size_t chars = 0;
        for (unsigned char c : all) chars += (c & 0xC0) != 0x80;
        return {float(chars) * t.sizePx * 0.5f, t.box.w, true};
    }
    return {};
}

TEST_F(PlayScreen, EveryNumberFitsItsBoxHoweverLong) {
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"CreditPlate", "4294967295"},  // a ten-digit credit
        {"paidText", "1234567"},        // a seven-digit payment
        {"prizePlate", "1234567"},
        {"BadLuckBonus2", "10000"},     // the bad-luck prize of seven losses at bet 10
        {"BadLuckBonus1", "2000"},
        {"jack1", "4294967,29"},
        {"senaPrize", "4294967,29"},
        {"BetAmountText", "250"},
        {"bigWinPaidText", "4294967295"},
    };
    slot().USE_SENA = true;  // a game without the Sena has no Sena card
    openPlay();
    named("shareBigWinScreen").show();
    for (const Case& c : cases) named(c.label).get<platform::Label>()->setText(c.text);
    d().frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DrawnWidth w = drawnWidth(d(), *named(c.label).get<platform::Label>());
        ASSERT_TRUE(w.found);
        EXPECT_LE(w.text, w.box + 0.5f) << c.text;
    }
}

TEST_F(PlayScreen, MaxBetsCaptionKeepsOffTheButtonsRim) {
    openPlay();
    named("MaxBetButton").findChild("Text")->get<platform::Label>()->setText("APOSTA MÁX");
    d().frames(1);
    const DrawnWidth w = drawnWidth(d(), *named("MaxBetButton").findChild("Text")->get<platform::Label>());
    ASSERT_TRUE(w.found);
    const testsupport::Extent button = testsupport::extentOf(d().app(), named("MaxBetButton"));
    // The caption's box (and so its longest words, fitted to it) leaves the rim on both sides.
    EXPECT_LE(w.box, (button.right - button.left) * 0.9f);
    EXPECT_LE(w.text, w.box + 0.5f);
}

// --- skips ------------------------------------------------------------------------------------------

TEST_F(PlayScreen, ASecondTapStopsTheTurningReelsAndATapDuringTheCountEndsIt) {
    openPlay();
    setLinesAndBet(25, 10);
    scriptGrid(PAYS_25_BETS);
    ASSERT_TRUE(tapNamed("SpinButton"));
    seconds(0.45);  // the first reel has stopped
    ASSERT_FALSE(named("BackReels").child(0)->shownSelf());
    ASSERT_TRUE(named("BackReels").child(4)->shownSelf());
    ASSERT_TRUE(tapNamed("SpinButton"));
    // The remaining reels stopped in that frame, each with its cue; the skip was used up there.
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(named("BackReels").child(c)->shownSelf()) << c;
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(std::count(host().cues.played.begin(), host().cues.played.end(), Heard{sounds::reelStopCue(c)}), 1) << c;
    EXPECT_EQ(g().fastForward(), play::FastForward::Presenting);
    // The lines and the count then go at their own pace until spin is pressed again.
    ASSERT_TRUE(runFor(6.0, [&] { return text("CreditPlate") != std::to_string(slot().data.credit - 250); }));
    seconds(0.02);
    ASSERT_NE(text("CreditPlate"), std::to_string(slot().data.credit));
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(text("CreditPlate"), std::to_string(slot().data.credit)) << "the count ends in the frame of the tap";
    EXPECT_EQ(text("paidText"), "250");
}

TEST_F(PlayScreen, WinningCellsFlashFromOneLoopHoweverManySpinsAreSkippedThrough) {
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
    while (winning < 15 && !g().cellWinning(winning)) ++winning;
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

TEST_F(PlayScreen, TwoPressesInOneFrameMakeOneSpin) {
    openPlay();
    const std::uint32_t hands = slot().hands;
    d().backend().queueKey("Space");
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(slot().hands, hands + 1);
    EXPECT_EQ(g().fastForward(), play::FastForward::SkipRequested) << "the second press asks for a skip";
    ASSERT_TRUE(finish());
    EXPECT_EQ(slot().hands, hands + 1);
}

// --- the big win and the bad-luck prize ----------------------------------------------------------------

// A spin at 10 lines that enters bonus 4 with multiplier 1: the game pays (100 + draw) credits.
class BigWinLine : public PlayScreen, public ::testing::WithParamInterface<std::pair<int, bool>> {};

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
INSTANTIATE_TEST_SUITE_P(PlayScreen, BigWinLine, ::testing::Values(std::pair{100, true}, std::pair{99, false}));

// The big win lies over the spin button: Space, which stands for a tap on it, does not reach it
// there, and the count runs on to its end.
TEST_F(PlayScreen, TheBigWinCountTakesNoSpinKeyThroughItAndTheScreenClosesItselfAfterThirtySeconds) {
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
    EXPECT_NE(text("bigWinPaidText"), "400") << "the key went through the big win to the spin button";
    seconds(29.0);
    EXPECT_EQ(text("bigWinPaidText"), "400");
    EXPECT_TRUE(named("shareBigWinScreen").shownSelf());
    ASSERT_TRUE(runFor(2.0, [&] { return !named("shareBigWinScreen").shownSelf(); }));
    ASSERT_TRUE(finish(1.0));
}

TEST_F(PlayScreen, ABadLuckPrizeIsCountedNormallyNeverAsABigWin) {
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

// --- the bonus panels ---------------------------------------------------------------------------------

TEST_F(PlayScreen, TheTapThatEndsAPanelDoesNotPressTheSpinButtonShownAgainBeneathIt) {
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
    EXPECT_EQ(g().fastForward(), play::FastForward::Presenting) << "no skip was asked for";
    EXPECT_EQ(slot().hands, hands);
}

TEST_F(PlayScreen, ABonusWithoutAPanelIsLoggedAndTheSpinEnds) {
    openPlay();
    ASSERT_TRUE(mgr().panels.replace("Bonus5", nullptr));
    slot().setDebugState(SlotState::BONUS5, false);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(finish(5.0)) << "the presentation does not wait for a panel that never opened";
    EXPECT_TRUE(logged("No panel template Bonus5"));
    EXPECT_TRUE(named("BetObjects").shownSelf());
}

// --- refused for want of credit -------------------------------------------------------------------------

TEST_F(PlayScreen, RefusedForWantOfCreditShowsTheNotEnoughCreditsScreenAndChangesNothing) {
    d().app().screens().add("Store", [](platform::GameObject&) {});
    openPlay();
    slot().data.credit = 24;
    g().UpdateTexts();
    host().cues.played.clear();
    const std::uint32_t hands = slot().hands;
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_TRUE(named("notEnoughCreditsScreen").shownSelf());
    EXPECT_EQ(slot().hands, hands);
    EXPECT_EQ(text("CreditPlate"), "24");
    EXPECT_EQ(slot().data.credit, 24u);
    EXPECT_EQ(host().cues.played, heardOf({Cue::ButtonClick})) << "the refusal's click, and no reel";
    EXPECT_TRUE(logged("clickButton -3"));
    EXPECT_FALSE(presenting());
    // "No" closes the question; spin asks it again, and "Yes" goes to the store.
    ASSERT_TRUE(d().tap(named("notEnoughCreditsScreen").path() + "/SafeArea/Panel/No"));
    EXPECT_FALSE(named("notEnoughCreditsScreen").shownSelf());
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(named("notEnoughCreditsScreen").shownSelf());
    ASSERT_TRUE(d().tap(named("notEnoughCreditsScreen").path() + "/SafeArea/Panel/Yes"));
    seconds(0.1);
    EXPECT_EQ(d().screen(), "Store");
    EXPECT_EQ(slot().hands, hands);
}

// --- the controls and the keyboard ---------------------------------------------------------------------

TEST_F(PlayScreen, MaxBetIsDeadWithLinesAndBetDuringAPresentation) {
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

TEST_F(PlayScreen, LinesPlusShowsThePlayedLinesForTwoSecondsAndBetPlusWraps) {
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

TEST_F(PlayScreen, KeyboardSpinsSkipsAndGoesBack) {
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

TEST_F(PlayScreen, ASenaNumberOutOfRangeShowsNoPictureAndIsLogged) {
    slot().data.sena[2] = 200;
    openPlay();
    EXPECT_TRUE(logged("Sena card number 200 has no picture"));
    EXPECT_FALSE(named("senaValues").child(2)->get<platform::Image>()->enabled());
    EXPECT_TRUE(named("senaValues").child(1)->get<platform::Image>()->enabled());
}

TEST_F(PlayScreen, TheSenaCardIsShownOnlyInAGameThatDrawsTheSena) {
    for (const bool sena : {true, false}) {
        SCOPED_TRACE(sena);
        slot().USE_SENA = sena;
        openPlay();  // built anew each time
        EXPECT_EQ(named("Sena").isShown(), sena);
    }
}

}  // namespace
}  // namespace playtest
