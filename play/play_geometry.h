// Where everything of the play screen stands, in layout units of the 1600 x 900 design area (y
// up, origin at the centre of the safe area unless an anchor says otherwise). The builder reads
// only these, so the screen is rearranged here without touching its logic.
#pragma once

#include <array>

#include "widgets/screen_blocks.h"
#include "widgets/screen_geometry.h"

namespace play::geometry {

namespace ui = widgets::ui;
using widgets::Place;
using widgets::kCentre;
using widgets::kTopLeft;
using widgets::kTopRight;

// The reels: the grid's cells are 150 x 150 (the icon pictures are 200 x 200, so 0.75 of them),
// and the frame (1100 x 700 round a 1000 x 600 grid) is drawn at the same scale.
inline constexpr float kCell = 150.f;
inline constexpr platform::Vec2 kGridCentre{-150.f, 20.f};
inline constexpr platform::Vec2 kGridSize{5 * kCell, 3 * kCell};
inline constexpr platform::Vec2 kFrameSize{1100.f * 0.75f, 700.f * 0.75f};
// The icons of a turning reel in the order they come round: every icon, the common ones twice.
inline constexpr std::array<int, 12> kDrum{0, 7, 3, 1, 9, 4, 2, 6, 0, 5, 8, 1};
// A winning cell's enlarged picture is drawn this much larger than the cell.
inline constexpr float kWinningCellScale = 1.0f;

// The 25 line markers, 13 left of the frame (lines 1 to 13), 12 right of it (lines 14 to 25).
inline constexpr float kMarkerLeftX = -150.f - 412.f - 34.f;
inline constexpr float kMarkerRightX = -150.f + 412.f + 34.f;
inline constexpr platform::Vec2 kMarkerSize{52.f, 39.f};
inline constexpr float kMarkerTopY = 20.f + 218.f;
inline constexpr float kMarkerStepY = 36.3f;
inline constexpr float kMarkerNumberSize = 19.f;
// The marker of the won line being shown grows to this, over a glow this much larger than it.
inline constexpr float kLitMarkerScale = 1.3f;
inline constexpr platform::Vec2 kMarkerGlowSize{72.f, 56.f};

// A won line's caption, on a plate over the top of the reels' frame, and how long each won line
// is shown on its own.
inline constexpr Place kLineWinPlate{kCentre, {kGridCentre.x, kGridCentre.y + kFrameSize.y * 0.5f}, {460.f, 64.f}};
inline constexpr float kLineWinTextSize = 34.f;
inline constexpr double kLineSeconds = 0.8;

// The top bar: back and prize list in the top-left corner, both jackpots, the credit. The prize
// list's crowned cat says what it opens on a ribbon across its foot.
inline constexpr Place kBack = widgets::kCornerButton;
inline constexpr Place kPrizeList{kTopLeft, {230.f, -85.f}, {120.f, 120.f}};
inline constexpr Place kPrizeListCaption{kCentre, {0.f, -44.f}, {124.f, 34.f}};
inline constexpr float kPrizeListCaptionSize = 22.f;
// The spin history, left of the row of cats and above the lines plate.
inline constexpr Place kHistory{kCentre, {-655.f, -280.f}, {180.f, 70.f}};
inline constexpr float kHistorySize = 30.f;
inline constexpr Place kJackpot1{kCentre, {-350.f, 375.f}, {300.f, 100.f}};
inline constexpr Place kJackpot2{kCentre, {-20.f, 375.f}, {300.f, 100.f}};
inline constexpr Place kCreditPlate = widgets::kCreditPlate;

// The Sena, in the right column: prize, card of six and the last ball.
inline constexpr Place kSenaPanel{kCentre, {575.f, 200.f}, {400.f, 250.f}};
inline constexpr float kSenaBall = 66.f;
inline constexpr float kSenaCardStepX = 76.f;
inline constexpr float kSenaCardRowY = 36.f;
inline constexpr Place kSenaLastBall{kCentre, {140.f, -2.f}, {92.f, 92.f}};
inline constexpr Place kSenaTitle{kCentre, {-40.f, 92.f}, {280.f, 50.f}};
inline constexpr Place kSenaPrize{kCentre, {110.f, 92.f}, {150.f, 50.f}};

// The bad-luck row under the reels, and its three prizes in the right column.
inline constexpr Place kCatsRow{kCentre, {-150.f, -268.f}, {760.f, 84.f}};
inline constexpr float kCatsStepX = 104.f;
inline constexpr platform::Vec2 kCatSize{56.f, 70.f};
inline constexpr platform::Vec2 kCatNumberSize{22.f, 33.f};
inline constexpr Place kBadLuckPanel{kCentre, {575.f, -10.f}, {400.f, 150.f}};
// Its three cats with their prizes: the prize's box, left-aligned, from just right of its cat
// to the next cat.
inline constexpr float kBadLuckStepX = 128.f;
inline constexpr float kBadLuckPrizeWidth = 84.f;

// The win plates in the right column.
inline constexpr Place kPrizePlate{kCentre, {575.f, -140.f}, {200.f, 80.f}};

// The bottom bar: lines and bet each between their - and +, price, max bet, paid, and spin at
// the right; quick spin and auto-spin over the paid plate, beside spin.
inline constexpr float kBarY = -375.f;
inline constexpr platform::Vec2 kStepSize{76.f, 76.f};
inline constexpr platform::Vec2 kBarPlateSize{150.f, 90.f};
inline constexpr Place kLinesDown{kCentre, {-752.f, kBarY}, kStepSize};
inline constexpr Place kLinesPlate{kCentre, {-633.f, kBarY}, kBarPlateSize};
inline constexpr Place kLinesUp{kCentre, {-514.f, kBarY}, kStepSize};
inline constexpr Place kBetDown{kCentre, {-426.f, kBarY}, kStepSize};
inline constexpr Place kBetPlate{kCentre, {-307.f, kBarY}, kBarPlateSize};
inline constexpr Place kBetUp{kCentre, {-188.f, kBarY}, kStepSize};
inline constexpr Place kPricePlate{kCentre, {-62.f, kBarY}, {160.f, 90.f}};
inline constexpr Place kMaxBet{kCentre, {116.f, kBarY}, {184.f, 78.f}};
inline constexpr float kMaxBetCaptionSize = 26.f;
inline constexpr float kMaxBetCaptionInset = 0.14f;  // of its width: the caption keeps off the rim
inline constexpr Place kPaidPlate{kCentre, {290.f, kBarY}, kBarPlateSize};
inline constexpr Place kSpin{kCentre, {610.f, -315.f}, {230.f, 230.f}};
inline constexpr Place kQuickSpin{kCentre, {330.f, -252.f}, kStepSize};
inline constexpr Place kAutoSpin{kCentre, {430.f, -252.f}, kStepSize};
// A control's caption under it.
inline constexpr Place kStepCaption{kCentre, {0.f, -55.f}, {120.f, 26.f}};
inline constexpr float kStepCaptionSize = 20.f;
// On the spin button while auto-spin runs: the spins left and, under them, what a tap does.
inline constexpr Place kSpinsLeft{kCentre, {0.f, 14.f}, {190.f, 80.f}};
inline constexpr float kSpinsLeftSize = 56.f;
inline constexpr Place kSpinsLeftCaption{kCentre, {0.f, -42.f}, {170.f, 36.f}};
inline constexpr float kPlateCaptionSize = 22.f;
inline constexpr float kPlateValueSize = 38.f;
// The price plate's caption stands this far left of the others', beside its "× bet".
inline constexpr float kPriceCaptionShift = -28.f;

// The potions shelf in the top bar, between the second jackpot and the credit.
inline constexpr Place kPotions{kCentre, {245.f, 378.f}, {220.f, 90.f}};
inline constexpr int kPotionCount = 5;
inline constexpr float kPotionStep = 42.f;
inline constexpr platform::Vec2 kPotionSize{34.f, 51.f};

// The bad-luck award over the reels.
inline constexpr Place kBadLuckWin{kCentre, {-150.f, 40.f}, {360.f, 360.f}};
inline constexpr float kBadLuckWinSeconds = 1.6f;

// The big-win screen: its frame (1200 x 800 art, the amount's box in the middle) and controls.
// The frame is drawn at 0.875 of its size; its box spans y -266 to 140 of the frame's centre.
inline constexpr Place kBigWinTitle{kCentre, {0.f, 52.f}, {820.f, 110.f}};
inline constexpr float kBigWinTitleSize = 84.f;
inline constexpr Place kBigWinAmount{kCentre, {0.f, -118.f}, {820.f, 180.f}};
inline constexpr float kBigWinAmountSize = 150.f;
// Under the box, inside the frame's lower edge (from the safe area's centre).
inline constexpr Place kBigWinContinue{kCentre, {-60.f, -236.f}, {300.f, 76.f}};
inline constexpr Place kBigWinShare{kCentre, {150.f, -236.f}, {84.f, 84.f}};

// The screen laid out for a safe area of another shape than the design's 1600 x 900: the pieces
// above are placed for 16:9, and each group of them moves as the safe area's extra room says.
// A wider one: the pieces of the left edge (history, the bottom bar's first plates) and the
// right column (the Sena, the bad luck, WIN, spin with quick and auto) move to the edges, the bar's
// groups spread between them; with room for a column of their own (a phone's 20:9), the jackpots
// and the potions stand in a column at the left edge over the history, the reels between it and
// the right column; the jackpots gone from the top bar leave the reels room to grow upwards.
// A taller one (a tablet's 4:3): the top bar moves to the top edge with the corner buttons and
// the bottom bar with spin to the bottom edge, the history going down with it, and the reels
// grow into the room between, towards the left edge. Grown, the frame's foot stays over the cats.
inline constexpr float kSideColumnRoom = 200.f;  // the extra width from which the jackpots stand at the side
inline constexpr float kSideColumnX = 175.f;     // the column's centre from the safe area's left edge
inline constexpr float kSideColumnWidth = 350.f; // from the safe area's left edge to the column's right
inline constexpr float kRightColumnWidth = 425.f;// from the right column's left to the safe area's right edge
inline constexpr float kReelsBlockWidth = 2.f * (412.f + 34.f + 26.f);  // the frame with its markers
inline constexpr float kReelsMargin = 30.f;      // the least room either side of the markers
inline constexpr float kLargestReelScale = 1.2f; // the frame's top then stays under the top edge
inline constexpr float kSideJackpot1Y = 215.f;
inline constexpr float kSideJackpot2Y = 85.f;
inline constexpr float kSidePotionsY = -60.f;
inline constexpr int kBarGroups = 5;  // lines, bet, price, max bet, paid

struct Arrangement {
    float left = 0.f;                        // across: the pieces of the left edge
    float right = 0.f;                       // the right column
    float reels = 0.f;                       // the reels with their markers, caption and cats
    platform::Vec2 grid = kGridCentre;       // the grid's centre
    float reelScale = 1.f;                   // the reels with their markers and caption
    std::array<float, kBarGroups> bar{};     // each group of the bottom bar
    float top = 0.f;                         // up: the jackpots and the potions
    float topAcross = 0.f;                   // and across
    float bottom = 0.f;                      // the bottom bar with spin, quick and auto, and the history
    bool sideColumn = false;                 // the jackpots and the potions in the left column
    float columnX = 0.f;                     // its centre, from the safe area's centre
};

// The arrangement for a safe area of `safe` layout units; a smaller one than the design keeps
// the design's places.
inline Arrangement arrange(platform::Vec2 safe) {
    Arrangement a;
    // Less than a unit more is the design's own size, as a safe area fitted to it comes out.
    const float wide = safe.x > 1601.f ? safe.x - 1600.f : 0.f;
    const float tall = safe.y > 901.f ? (safe.y - 900.f) * 0.5f : 0.f;
    a.left = -wide * 0.5f;
    a.right = wide * 0.5f;
    // The bar's first group keeps to the left edge and its last (paid) to spin, the room shared
    // evenly between its groups.
    for (int k = 0; k < kBarGroups; ++k) a.bar[std::size_t(k)] = a.left + float(k) * wide / float(kBarGroups - 1);
    a.sideColumn = wide >= kSideColumnRoom;
    a.columnX = -safe.x * 0.5f + kSideColumnX;
    const auto clampScale = [](float s) { return s < 1.f ? 1.f : s > kLargestReelScale ? kLargestReelScale : s; };
    if (a.sideColumn) {
        // Midway between the column and the right column, as large as the room between them
        // allows.
        const float from = -safe.x * 0.5f + kSideColumnWidth, to = safe.x * 0.5f - kRightColumnWidth;
        a.reelScale = clampScale((to - from - 2.f * kReelsMargin) / kReelsBlockWidth);
        a.grid.x = (from + to) * 0.5f;
    } else if (tall > 0.f) {
        // As large as the width beside the right column and half the extra height allow, moving
        // from their place towards the middle of that width as they grow.
        const float from = -safe.x * 0.5f, to = safe.x * 0.5f - kRightColumnWidth;
        const float widthFits = (to - from - 2.f * kReelsMargin) / kReelsBlockWidth;
        const float heightFits = 1.f + tall / kFrameSize.y;
        a.reelScale = clampScale(widthFits < heightFits ? widthFits : heightFits);
        if (widthFits > 1.f) a.grid.x += ((from + to) * 0.5f - kGridCentre.x) * (a.reelScale - 1.f) / (widthFits - 1.f);
    } else {
        // The reels lean towards the left edge, whose gap is the wider, the jackpots over them.
        a.grid.x += -wide * 0.25f;
        a.topAcross = -wide * 0.25f;
    }
    a.reels = a.grid.x - kGridCentre.x;
    const float foot = kGridCentre.y - kFrameSize.y * 0.5f;
    a.grid.y = foot + kFrameSize.y * 0.5f * a.reelScale;
    a.top = tall;
    a.bottom = -tall;
    return a;
}

// The notice of the time played: the hours on the countdown ring, what it says, its two answers.
namespace reminder {
inline constexpr Place kRing{kCentre, {0.f, 110.f}, {170.f, 170.f}};
inline constexpr float kRingNumberSize = 60.f;
inline constexpr Place kRingUnit{kCentre, {0.f, 70.f}, {150.f, 30.f}};
inline constexpr Place kText{kCentre, {0.f, -45.f}, {820.f, 110.f}};
inline constexpr float kTextSize = 40.f;
inline constexpr Place kContinue{kCentre, {-205.f, -170.f}, {370.f, 80.f}};
inline constexpr Place kBreak{kCentre, {205.f, -170.f}, {370.f, 80.f}};
}  // namespace reminder

// Panels over the reels.
inline constexpr Place kDialog{kCentre, {0.f, 0.f}, {900.f, 520.f}};
inline constexpr Place kBigWin{kCentre, {0.f, 40.f}, {1050.f, 700.f}};

// The credit prompts: the not-enough-credits dialog (kDialog) and the two countdown prompts,
// which stand over the reels and leave the spin button in sight.
namespace prompts {
inline constexpr Place kPurse{kCentre, {0.f, 120.f}, {200.f, 200.f}};
inline constexpr Place kPoorText{kCentre, {0.f, -30.f}, {820.f, 100.f}};
inline constexpr Place kYes{kCentre, {-180.f, -160.f}, {300.f, 80.f}};
inline constexpr Place kNo{kCentre, {180.f, -160.f}, {300.f, 80.f}};

inline constexpr float kNumberSize = 84.f;
inline constexpr Place kInter{kCentre, {-150.f, 20.f}, {560.f, 340.f}};
inline constexpr Place kInterTitle{kCentre, {0.f, 100.f}, {500.f, 70.f}};
inline constexpr Place kInterRing{kCentre, {0.f, -40.f}, {170.f, 170.f}};

inline constexpr Place kOffer{kCentre, {-150.f, 20.f}, {760.f, 470.f}};
inline constexpr Place kOfferTitle{kCentre, {0.f, 165.f}, {700.f, 70.f}};
inline constexpr Place kOfferGift{kCentre, {-190.f, 30.f}, {180.f, 180.f}};
inline constexpr Place kOfferAmount{kCentre, {-190.f, -80.f}, {260.f, 60.f}};
inline constexpr Place kOfferRing{kCentre, {170.f, 10.f}, {170.f, 170.f}};
inline constexpr Place kAccept{kCentre, {-160.f, -170.f}, {280.f, 75.f}};
inline constexpr Place kDecline{kCentre, {160.f, -170.f}, {280.f, 75.f}};
}  // namespace prompts

}  // namespace play::geometry
