// Names of the game's pictures, relative to the asset root (VM_ASSET_ROOT, see
// assets/CMakeLists.txt). Screens take every sprite name from here, so a picture is renamed in one
// place. The pictures themselves are written by assets/art_src/make_art.py.
#pragma once

#include <string>
#include <vector>

namespace art {

inline constexpr int kIconCount = 10;  // icon ids 0..9
inline constexpr int kRowCount = 3;    // reel rows: 0 top, 1 middle, 2 bottom

// The reel icons. Each row has its own set (shaded like the drum of a reel) and an enlarged set for
// winning cells: the play screen's Upper/Mid/DownSprites are icon(0/1/2, id) and its
// ...SpritesLarge are iconLarge(0/1/2, id). All are 200 x 200.
inline std::string icon(int row, int id) {
    return "art/icons/row" + std::to_string(row) + "/icon_" + std::to_string(id) + ".svg";
}
inline std::string iconLarge(int row, int id) {
    return "art/icons/row" + std::to_string(row) + "_large/icon_" + std::to_string(id) + ".svg";
}
// The picture of a cell by its position number (row * 5 + reel, 0..14).
inline std::string iconForCell(int position, int id, bool large = false) {
    return large ? iconLarge(position / 5, id) : icon(position / 5, id);
}
// An icon without its tile (prize list, bonus screens), 200 x 200.
inline std::string iconBare(int id) { return "art/icons/bare/icon_" + std::to_string(id) + ".svg"; }

// Backgrounds: the full night scene (moon, castle, house, trees, bats) for the menus, and a
// quieter sky for busy screens. Each at 16:9 (1600 x 900) and wide (2400 x 1080, 20:9); draw the one
// nearer the window's shape, scaled to cover it.
inline constexpr const char* kNightScene = "art/backgrounds/night_16x9.svg";
inline constexpr const char* kNightSceneWide = "art/backgrounds/night_wide.svg";
inline constexpr const char* kPlainNight = "art/backgrounds/plain_16x9.svg";
inline constexpr const char* kPlainNightWide = "art/backgrounds/plain_wide.svg";
inline const char* nightScene(float aspect) { return aspect > 2.0f ? kNightSceneWide : kNightScene; }
inline const char* plainNight(float aspect) { return aspect > 2.0f ? kPlainNightWide : kPlainNight; }

// Backgrounds of the bonus games, 1600 x 900: game 1 to 6 (3 is the second kettle round).
inline std::string bonusBackground(int game) { return "art/backgrounds/bonus" + std::to_string(game) + ".svg"; }

// --- controls ---------------------------------------------------------------------------------
// Every button comes in three looks; the screens write labels over the plain ones.
enum class Look { Normal, Pressed, Disabled };
inline const char* lookName(Look l) {
    return l == Look::Pressed ? "pressed" : l == Look::Disabled ? "disabled" : "normal";
}
// kind: "spin" (round, 240 x 240), "menu" (pumpkin, 480 x 120), "menu_alt" (violet, 480 x 120),
// "wide" (teal, 640 x 160), and the 120 x 120 glyph buttons "plus", "minus", "back", "close",
// "share", "sound_on", "sound_off", "auto" (auto-spin), "quick_on", "quick_off" (the quick-spin
// switch), "check_on", "check_off" (a switch of the auto-spin panel).
inline std::string button(const std::string& kind, Look look = Look::Normal) {
    return "art/buttons/" + kind + "_" + lookName(look) + ".svg";
}
inline const char* const kButtonKinds[] = {"spin", "menu", "menu_alt", "wide", "plus", "minus",
                                           "back", "close", "share", "sound_on", "sound_off",
                                           "auto", "quick_on", "quick_off", "check_on", "check_off"};

// --- frames and plates ---------------------------------------------------------------------------
inline constexpr const char* kDialogPanel = "art/panels/dialog.svg";          // 900 x 600
inline constexpr const char* kDialogPanelWide = "art/panels/dialog_wide.svg";  // 1400 x 700
inline constexpr const char* kTitleBanner = "art/panels/title_banner.svg";     // 1000 x 200, ribbon
// 520 x 110: a coin at the left; write the credit in the box from x = 110 to x = 500.
inline constexpr const char* kCreditPlate = "art/panels/credit_plate.svg";
inline constexpr const char* kValuePlate = "art/panels/value_plate.svg";  // 260 x 90, bet/lines/prize
// 800 x 100, a dark rounded plate that a caption reads on over any picture (stretched to its text).
inline constexpr const char* kCaptionPlate = "art/panels/caption_plate.svg";
inline constexpr const char* kLogo = "art/ui/logo.svg";                   // 1200 x 400, the title
inline constexpr const char* kCoin = "art/ui/coin.svg";                   // 100 x 100
inline constexpr const char* kStarOn = "art/ui/star_on.svg";              // 120 x 120, rating stars
inline constexpr const char* kStarOff = "art/ui/star_off.svg";
inline std::string shareIcon() { return button("share"); }

// The black cats of the bad-luck row, 160 x 200 (the screen dims an unlit cat to alpha 0.5).
inline constexpr const char* kBlackCat = "art/cats/black_cat.svg";
inline constexpr const char* kBlackCatLit = "art/cats/black_cat_lit.svg";
// Golden digits 0..9, 80 x 120: the number places of bonus 4 and the counts beside the cats.
inline std::string digit(int d) { return "art/digits/digit_" + std::to_string(d) + ".svg"; }

// --- the reels screen -------------------------------------------------------------------------
// The grid is drawn as 1000 x 600 (cells of 200 x 200). The frame is 1100 x 700 and shows the grid
// through its middle (50, 50, 1000, 600). A line overlay covers the whole grid.
inline constexpr const char* kReelFrame = "art/play/reel_frame.svg";
inline constexpr const char* kReelBack = "art/play/reel_back.svg";  // 200 x 600, a reel turning
// An icon of a turning reel, smeared along the turn over the drum's shading, 200 x 200; stacked
// cells of them join into one drum.
inline std::string iconSmeared(int id) { return "art/icons/smear/icon_" + std::to_string(id) + ".svg"; }
// Panels of the right column, 400 x 250 and 400 x 150, and the cats' ledge under the reels, 760 x 84.
inline constexpr const char* kSidePanel = "art/play/side_panel.svg";
inline constexpr const char* kSidePanelLow = "art/play/side_panel_low.svg";
inline constexpr const char* kCatLedge = "art/play/cat_ledge.svg";
inline constexpr int kLineCount = 25;
inline std::string lineOverlay(int k) { return "art/play/line_" + std::to_string(k) + ".svg"; }  // line k + 1
// The region of the 1000 x 600 grid (x, y from the top left, w, h) that overlay k covers: the picture
// is cut to it. Paylines span the grid's width between the rows they touch; columns their reel.
struct GridBox {
    float x, y, w, h;
};
inline GridBox lineOverlayBox(int k, int minRow, int maxRow) {
    constexpr float pad = 14.f;
    if (k < 20) return {0.f, 100.f + 200.f * minRow - pad, 1000.f, 200.f * (maxRow - minRow) + 2 * pad};
    return {100.f + 200.f * (k - 20) - pad, 0.f, 2 * pad, 600.f};
}
inline std::string lineMarker(int k) { return "art/play/marker_" + std::to_string(k) + ".svg"; }  // 80 x 60

// --- bonus games ------------------------------------------------------------------------------
inline constexpr const char* kSunGood = "art/bonus1/sun_good.svg";    // 240 x 240
inline constexpr const char* kSunBad = "art/bonus1/sun_bad.svg";      // 240 x 240
inline constexpr const char* kSunCover = "art/bonus1/sun_cover.svg";  // 200 x 200, a cloud
inline constexpr const char* kKettle = "art/bonus2/kettle.svg";       // 240 x 240
// What kettle value v (0..4) hides, 200 x 200: bonus 2 (4 is the crowned frog that leads on to
// bonus 3) and bonus 3 (all prizes, richer).
inline std::string bonus2Prize(int v) { return "art/bonus2/prize_" + std::to_string(v) + ".svg"; }
inline std::string bonus3Prize(int v) { return "art/bonus3/prize_" + std::to_string(v) + ".svg"; }
// The jaguar running left, 420 x 240, the four frames of its gallop; the finish flag 100 x 300.
inline constexpr int kJaguarRunFrames = 4;
inline std::string jaguarRun(int frame) {
    return "art/bonus4/jaguar_run_" + std::to_string(frame % kJaguarRunFrames) + ".svg";
}
inline constexpr const char* kFinishFlag = "art/bonus4/finish_flag.svg";
// The wheel of 24, 800 x 800: sector v (1..24) is centred (v - 1) * 15 degrees clockwise from the
// top, so turning the picture counter-clockwise by (v - 1) * 15 degrees (SpriteDraw rotationDeg
// -(v - 1) * 15) brings it under the pointer (120 x 160, tip down) at the top.
inline constexpr const char* kWheel = "art/bonus5/wheel.svg";
inline constexpr const char* kWheelPointer = "art/bonus5/pointer.svg";
// The sector at the pointer lit when the wheel rests, 800 x 800 like the wheel (a wedge pointing up).
inline constexpr const char* kWheelSectorGlow = "art/bonus5/sector_glow.svg";
// The garland of lights along the top of the wheel's screen, 2400 x 64 (cut at the sides).
inline constexpr const char* kGarland = "art/bonus5/garland.svg";
// Streaks of motion around the turning wheel, 800 x 800 like the wheel.
inline constexpr const char* kWheelMotion = "art/bonus5/motion.svg";
// Die faces 1..6 and a die in mid-roll, 200 x 200.
inline std::string dieFace(int face) { return "art/bonus6/die_" + std::to_string(face) + ".svg"; }
inline constexpr const char* kDieRolling = "art/bonus6/die_rolling.svg";
// A die lying face down (a question mark on its back), 200 x 200; the table they lie on, 1400 x 300;
// the burst of light behind the thrown die, 400 x 400.
inline constexpr const char* kDieBack = "art/bonus6/die_back.svg";
inline constexpr const char* kDiceTable = "art/bonus6/table.svg";
inline constexpr const char* kWinBurst = "art/bonus6/burst.svg";

// --- awards -----------------------------------------------------------------------------------
// 1200 x 800 frames with the amount's box in the middle (120, 240, 960, 464).
inline constexpr const char* kJackpotAward = "art/awards/jackpot.svg";
inline constexpr const char* kSenaAward = "art/awards/sena.svg";
inline constexpr const char* kBigWin = "art/awards/big_win.svg";
// The bad-luck prize: the cat vanishing in a puff of stars, frames 0..2, 240 x 240.
inline std::string catVanishing(int frame) { return "art/awards/cat_vanishing_" + std::to_string(frame) + ".svg"; }
// Potion colours for the Potions row, 120 x 180.
inline constexpr int kPotionColours = 5;
inline std::string potion(int colour) { return "art/potions/potion_" + std::to_string(colour) + ".svg"; }
// Sena balls, 100 x 100, to write a number on: not yet drawn and drawn.
inline constexpr const char* kSenaBall = "art/sena/ball.svg";
inline constexpr const char* kSenaBallDrawn = "art/sena/ball_drawn.svg";

// --- the play screen's credit prompts ------------------------------------------------------------
inline constexpr const char* kCountdownRing = "art/ui/countdown_ring.svg";  // 200 x 200, the number in its middle
inline constexpr const char* kEmptyPurse = "art/ui/empty_purse.svg";        // 240 x 240, not enough credits
inline constexpr const char* kCoinGift = "art/ui/coin_gift.svg";            // 240 x 240, the offer's credits

// --- the credits store and our house ads ------------------------------------------------------------
inline constexpr int kPackCount = 5;
inline std::string creditPack(int index) { return "art/store/pack_" + std::to_string(index) + ".svg"; }  // 240 x 240
inline constexpr const char* kGift = "art/store/gift.svg";    // the free grant, 240 x 240
inline constexpr const char* kClock = "art/store/clock.svg";  // waiting for it, 240 x 240
inline constexpr const char* kVideo = "art/store/video.svg";  // the rewarded video, 240 x 240
inline constexpr const char* kAdBanner = "art/ads/banner_320x50.svg";
inline constexpr const char* kAdBox = "art/ads/box_300x250.svg";
inline constexpr const char* kAdInterstitial = "art/ads/interstitial.svg";  // 1600 x 900

// Every picture named above, for checks that they all exist.
inline std::vector<std::string> allNames() {
    std::vector<std::string> names = {kNightScene, kNightSceneWide, kPlainNight, kPlainNightWide, kDialogPanel,
                                      kDialogPanelWide, kTitleBanner, kCreditPlate, kValuePlate, kLogo, kCoin,
                                      kStarOn, kStarOff, kBlackCat, kBlackCatLit, kReelFrame, kReelBack, kSidePanel, kSidePanelLow, kCatLedge, kSunGood,
                                      kSunBad, kSunCover, kKettle, kFinishFlag, kWheel, kWheelPointer, kDieRolling,
                                      kCaptionPlate, kWheelSectorGlow, kGarland, kWheelMotion, kDieBack, kDiceTable, kWinBurst,
                                      kJackpotAward, kSenaAward, kBigWin, kSenaBall, kSenaBallDrawn, kGift, kClock,
                                      kVideo, kAdBanner, kAdBox, kAdInterstitial, kCountdownRing, kEmptyPurse,
                                      kCoinGift};
    for (int id = 0; id < kIconCount; ++id) {
        for (int row = 0; row < kRowCount; ++row) {
            names.push_back(icon(row, id));
            names.push_back(iconLarge(row, id));
        }
        names.push_back(iconBare(id));
        names.push_back(iconSmeared(id));
        names.push_back(digit(id));
    }
    for (int game = 1; game <= 6; ++game) names.push_back(bonusBackground(game));
    for (const char* kind : kButtonKinds)
        for (Look l : {Look::Normal, Look::Pressed, Look::Disabled}) names.push_back(button(kind, l));
    for (int k = 0; k < kLineCount; ++k) {
        names.push_back(lineOverlay(k));
        names.push_back(lineMarker(k));
    }
    for (int v = 0; v < 5; ++v) {
        names.push_back(bonus2Prize(v));
        names.push_back(bonus3Prize(v));
    }
    for (int f = 0; f < kJaguarRunFrames; ++f) names.push_back(jaguarRun(f));
    for (int face = 1; face <= 6; ++face) names.push_back(dieFace(face));
    for (int f = 0; f < 3; ++f) names.push_back(catVanishing(f));
    for (int c = 0; c < kPotionColours; ++c) names.push_back(potion(c));
    for (int i = 0; i < kPackCount; ++i) names.push_back(creditPack(i));
    return names;
}

}  // namespace art
