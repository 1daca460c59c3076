// The play screen: the night scene, the framed reels with their line overlays and markers, the
// plates, the Sena card, the bad-luck cats and the controls, and the panels that open over them.
// The object "Manager" (the screen's canvas) carries gManager and Manager; the builder hands the
// controller a typed view of everything it made.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "play/play_layout.h"

#include "play/play_geometry.h"
#include "engine/slot.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/bad_luck_win.h"
#include "bonus/big_win_screen.h"
#include "bonus/potions.h"
#include "engine/slot_defs.h"
#include "platform/ui/animator.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clip.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "play/auto_spin_panel.h"
#include "play/g_manager.h"
#include "play/manager.h"
#include "play/play_host.h"
#include "play/play_view.h"
#include "play/turning_reel.h"
#include "widgets/window_fit.h"

namespace play {

using platform::GameObject;
using platform::Vec2;
namespace g = geometry;
namespace ui = widgets::ui;

namespace {

constexpr platform::TextAlign kCentreAlign = platform::TextAlign::Center;

using widgets::labelOf;
platform::Button& buttonOf(GameObject& o) { return *o.get<platform::Button>(); }

// A plate with a small caption above its value; answers the value's label, named `valueName`.
platform::Label& valuePlate(GameObject& parent, const std::string& name, const std::string& valueName,
                            const std::string& caption, const ui::Place& p) {
    GameObject& plate = ui::picture(parent, name, art::kValuePlate, p, false);
    const Vec2 s = p.size;
    ui::label(plate, "Caption", caption, ui::centred({0.f, s.y * 0.22f}, {s.x * 0.86f, s.y * 0.4f}),
              {g::kPlateCaptionSize, palette::textLight, ui::Font::Body});
    GameObject& value = ui::label(plate, valueName, "0", ui::centred({0.f, -s.y * 0.14f}, {s.x * 0.86f, s.y * 0.5f}),
                                  {g::kPlateValueSize, palette::textMoney, ui::Font::BodyBold, kCentreAlign, false});
    return labelOf(value);
}

// A control's handler: the controller's operation, reached through the object that carries it
// (the controls are made before the controller, which is given the view of them).
using Operation = void (gManager::*)();
struct Controls {
    GameObject& owner;
    std::function<void()> operator()(Operation op) const {
        GameObject* o = &owner;
        return [o, op] {
            if (auto* g = o->get<gManager>()) (g->*op)();
        };
    }
};

Vec2 cellCentre(int position) {
    const int row = position / 5, reel = position % 5;
    return {(reel - 2) * g::kCell, (1 - row) * g::kCell};
}

void buildReels(GameObject& safe, PlayView& v) {
    GameObject& reels = ui::box(safe, "Reels", ui::centred(g::kGridCentre, g::kFrameSize));
    ui::picture(reels, "Back", art::kReelBack, ui::centred({0.f, 0.f}, g::kGridSize), false);

    GameObject& images = ui::box(reels, "ImageParent", ui::centred({0.f, 0.f}, g::kGridSize));
    for (int p = 0; p < 15; ++p) {
        GameObject& cell = ui::picture(images, std::to_string(p), art::icon(p / 5, 0),
                                       ui::centred(cellCentre(p), {g::kCell, g::kCell}));
        v.cells[p] = cell.get<platform::Image>();
    }
    // The turning reels, one per column, over the cells while their reel spins: a window that
    // cuts the running strip to the reel.
    GameObject& back = ui::box(reels, "BackReels", ui::centred({0.f, 0.f}, g::kGridSize));
    for (int c = 0; c < 5; ++c) {
        GameObject& reel = ui::box(back, std::to_string(c), ui::centred({(c - 2) * g::kCell, 0.f}, {g::kCell, g::kGridSize.y}));
        reel.add<platform::ClipChildren>();
        std::array<platform::Image*, 4> cells{};
        for (int k = 0; k < 4; ++k) {
            GameObject& cell = ui::picture(reel, "Turning" + std::to_string(k), art::iconSmeared(0),
                                           ui::centred({0.f, 0.f}, {g::kCell, g::kCell}), false);
            cells[k] = cell.get<platform::Image>();
        }
        // Each reel starts at its own place on the drum, a few icons after the reel to its left.
        reel.add<TurningReel>(cells, g::kCell, std::vector<int>(g::kDrum.begin(), g::kDrum.end()), c * 5);
        reel.hide();
        v.backReels[c] = &reel;
    }
    ui::picture(reels, "Frame", art::kReelFrame, ui::centred({0.f, 0.f}, g::kFrameSize), false);

    GameObject& lines = ui::box(reels, "LineParent", ui::centred({0.f, 0.f}, g::kGridSize));
    for (int k = 0; k < 25; ++k) {
        // The picture covers only the rows (or the reel) the line crosses.
        int minRow = 2, maxRow = 0;
        if (k < 20)
            for (const int row : engine::SlotDefs::line[k]) {
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        const art::GridBox box = art::lineOverlayBox(k, minRow, maxRow);
        const float scale = g::kCell / 200.f;
        const Vec2 centre{(box.x + box.w * 0.5f - 500.f) * scale, (300.f - box.y - box.h * 0.5f) * scale};
        GameObject& line = ui::picture(lines, std::to_string(k), art::lineOverlay(k),
                                       ui::centred(centre, {box.w * scale, box.h * scale}), false);
        line.hide();
        v.lines[k] = &line;
    }
}

// The caption of the won line being shown, over the top of the frame.
void buildLineWin(GameObject& safe, PlayView& v) {
    GameObject& plate = ui::picture(safe, "LineWin", art::kValuePlate, g::kLineWinPlate, false);
    v.lineWinText = &labelOf(ui::label(plate, "LineWinText", "", ui::centred({0.f, 0.f}, g::kLineWinPlate.size * 0.88f),
                                       {g::kLineWinTextSize, palette::textMoney, ui::Font::BodyBold, kCentreAlign, false},
                                       widgets::Translator::Prompt));
    plate.hide();
    v.lineWinPlate = &plate;
}

void buildMarkers(GameObject& safe, PlayView& v) {
    // The markers and, behind them in a frame the same as theirs, the glow that moves to the
    // marker of the won line being shown; the two move together with the reels.
    GameObject& markers = ui::box(safe, "Markers", ui::centred({0.f, 0.f}, {1600.f, 900.f}));
    GameObject& glow = ui::box(markers, "MarkerGlow", ui::centred({0.f, 0.f}, g::kMarkerGlowSize));
    glow.add<platform::Image>("", palette::rgb(0xffe9a8, 0.85f)).setCornerRadius(g::kMarkerGlowSize.y * 0.5f);
    glow.hide();
    v.markerGlow = &glow;
    GameObject& leaves = ui::box(markers, "LeafParent", ui::centred({0.f, 0.f}, {1600.f, 900.f}));
    for (int k = 0; k < 25; ++k) {
        const bool left = k < 13;
        const int slot = left ? k : k - 13;
        const Vec2 at{left ? g::kMarkerLeftX : g::kMarkerRightX, g::kMarkerTopY - slot * g::kMarkerStepY};
        GameObject& marker = ui::picture(leaves, std::to_string(k), art::lineMarker(k), ui::centred(at, g::kMarkerSize));
        ui::label(marker, "Number", std::to_string(k + 1), ui::centred({0.f, 0.f}, g::kMarkerSize),
                  {g::kMarkerNumberSize, palette::textLight, ui::Font::BodyBold, kCentreAlign, false});
        v.markers[k] = marker.get<platform::Image>();
    }
}

void buildTopBar(GameObject& safe, PlayView& v, const Controls& on) {
    // Back also answers the Back key in a bonus game, whose panel has no back of its own: the
    // game stays open and comes back with the play screen.
    v.back = &buttonOf(ui::backAction(ui::button(safe, "Back", "", g::kBack, ui::ButtonStyle::Back,
                                                 on(&gManager::OnBackClick))));
    GameObject& prizes = ui::button(safe, "PrizeList", "", g::kPrizeList, ui::ButtonStyle::Back,
                                    on(&gManager::OnPrizeSceneClick));
    prizes.get<platform::Image>()->setSprite(art::iconBare(9));  // the jackpot icon: what the icons pay
    v.prizeList = &buttonOf(prizes);
    v.prizeList->setSpriteLook("", "");
    GameObject& ribbon = ui::picture(prizes, "Ribbon", art::kValuePlate, g::kPrizeListCaption, false);
    ui::label(ribbon, "Text", "Pays|Prêmios|Premios", ui::centred({0.f, 0.f}, g::kPrizeListCaption.size),
              {g::kPrizeListCaptionSize, palette::textMoney, ui::Font::BodyBold});
    v.history = &buttonOf(ui::button(safe, "History", "History|Histórico|Historial", g::kHistory,
                                     ui::ButtonStyle::Secondary, on(&gManager::OnHistoryClick), g::kHistorySize));
    v.jack1 = &valuePlate(safe, "Jackpot1", "jack1", "JACKPOT 1", g::kJackpot1);
    v.jack2 = &valuePlate(safe, "Jackpot2", "jack2", "JACKPOT 2", g::kJackpot2);
    // A shelf of potions between the jackpots and the credit, coloured afresh on every visit.
    GameObject& shelf = ui::box(safe, "Potions", g::kPotions);
    std::vector<std::string> colours;
    for (int c = 0; c < art::kPotionColours; ++c) colours.push_back(art::potion(c));
    for (int i = 0; i < g::kPotionCount; ++i) {
        const Vec2 at{(float(i) - (g::kPotionCount - 1) * 0.5f) * g::kPotionStep, 8.f};
        GameObject& potion = ui::picture(shelf, "Potion" + std::to_string(i), art::potion(i % art::kPotionColours),
                                         ui::centred(at, g::kPotionSize));
        // Child 0, a glint on the glass; child 1, the potion mirrored in the shelf.
        GameObject& glint = ui::picture(potion, "Glint", art::kStarOn, ui::centred({-8.f, 14.f}, {12.f, 12.f}));
        glint.get<platform::Image>()->setAlpha(0.7f);
        GameObject& mirror = ui::picture(potion, "Mirror", art::potion(i % art::kPotionColours),
                                         ui::centred({0.f, -g::kPotionSize.y * 0.78f}, {g::kPotionSize.x, g::kPotionSize.y * 0.55f}));
        mirror.setLocalScale({1.f, -1.f});
        mirror.get<platform::Image>()->setAlpha(0.25f);
    }
    PlayHost* host = PlayHost::find();
    shelf.add<bonus::Potions>(std::move(colours), host ? &host->playRandom() : nullptr);

    GameObject& credit = ui::creditPlate(safe, "Credit", g::kCreditPlate);
    GameObject* value = credit.findChild("Value");
    value->setName("CreditPlate");
    v.credit = value->get<platform::Label>();
}

void buildSena(GameObject& safe, PlayView& v) {
    GameObject& panel = ui::box(safe, "Sena", g::kSenaPanel);
    v.sena = &panel;
    panel.add<platform::Image>(art::kSidePanel);
    ui::label(panel, "Title", "SENA", g::kSenaTitle, {34.f, palette::textAccent, ui::Font::Display});
    v.senaPrize = &labelOf(ui::label(panel, "senaPrize", "200,00", g::kSenaPrize,
                                     {32.f, palette::textMoney, ui::Font::BodyBold, kCentreAlign, false}));
    // The card: six balls in two rows; the label carries the numbers as text, its child images
    // the balls (each with the number written on it).
    GameObject& card = ui::label(panel, "senaValues", "", ui::centred({-60.f, -10.f}, {240.f, 150.f}),
                                 {1.f, palette::textLight, ui::Font::Body});
    labelOf(card).setAlpha(0.f);
    v.senaValues = &labelOf(card);
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{(i % 3 - 1) * g::kSenaCardStepX, i < 3 ? g::kSenaCardRowY : -g::kSenaCardRowY};
        GameObject& ball = ui::picture(card, std::to_string(i), art::kSenaBall, ui::centred(at, {g::kSenaBall, g::kSenaBall}));
        v.senaCard[i] = ball.get<platform::Image>();
        v.senaCardNumbers[i] = &labelOf(ui::label(ball, "Number", "", ui::centred({0.f, 0.f}, {g::kSenaBall, g::kSenaBall}),
                                                  {28.f, palette::textDark, ui::Font::BodyBold, kCentreAlign, false}));
    }
    GameObject& last = ui::label(panel, "senaBall", "0", g::kSenaLastBall, {36.f, palette::textDark, ui::Font::BodyBold});
    v.senaBall = &labelOf(last);
    GameObject& lastImage = ui::picture(last, "Ball", art::kSenaBall, ui::centred({0.f, 0.f}, g::kSenaLastBall.size));
    lastImage.setSiblingIndex(0);
    v.senaBallImage = lastImage.get<platform::Image>();
    // The label draws its number over the ball: the ball is the label's first child, so the text
    // of the label itself would be under it. Its number goes on a child label instead.
    labelOf(last).setAlpha(0.f);
    v.senaBallNumber = &labelOf(ui::label(last, "Number", "", ui::centred({0.f, 0.f}, g::kSenaLastBall.size * 0.7f),
                                          {40.f, palette::textDark, ui::Font::BodyBold, kCentreAlign, false}));
}

void buildBadLuck(GameObject& safe, PlayView& v) {
    GameObject& row = ui::box(safe, "BadLuck", g::kCatsRow);
    // A moonlit ledge behind the cats, so a dimmed cat still stands out of the night.
    row.add<platform::Image>(art::kCatLedge);
    for (int k = 0; k < 7; ++k) {
        const float x = (float(k) - 3.f) * g::kCatsStepX - 20.f;
        GameObject& cat = ui::picture(row, "BlackCat" + std::to_string(k), art::kBlackCat, ui::centred({x, 0.f}, g::kCatSize));
        cat.get<platform::Image>()->setColor({1.f, 1.f, 1.f, 0.5f});
        v.cats[k] = cat.get<platform::Image>();
        GameObject& number = ui::picture(row, "NumberBlackCat" + std::to_string(k), art::digit(k + 1),
                                         ui::centred({x + 40.f, -18.f}, g::kCatNumberSize));
        number.get<platform::Image>()->setColor({1.f, 1.f, 1.f, 0.f});
        v.catNumbers[k] = number.get<platform::Image>();
    }
    GameObject& prizes = ui::box(safe, "BadLuckPrizes", g::kBadLuckPanel);
    prizes.add<platform::Image>(art::kSidePanelLow);
    ui::label(prizes, "Title", "Bad luck|Má sorte|Mala suerte", ui::centred({0.f, 48.f}, {380.f, 44.f}),
              {28.f, palette::textAccent, ui::Font::Display});
    static constexpr int kRuns[3] = {5, 6, 7};
    // Each prize starts just right of its cat and ends before the next cat.
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * g::kBadLuckStepX;
        ui::picture(prizes, "Cat" + std::to_string(i), art::kBlackCatLit, ui::centred({x - 48.f, -18.f}, {36.f, 45.f}));
        ui::label(prizes, "Run" + std::to_string(i), std::to_string(kRuns[i]), ui::centred({x - 48.f, -56.f}, {40.f, 26.f}),
                  {20.f, palette::textLight, ui::Font::Body});
        GameObject& prize = ui::label(prizes, "BadLuckBonus" + std::to_string(i), "0",
                                      ui::centred({x + 18.f, -18.f}, {g::kBadLuckPrizeWidth, 44.f}),
                                      {30.f, palette::textMoney, ui::Font::BodyBold, platform::TextAlign::Left, false});
        v.badLuckPrizes[i] = &labelOf(prize);
    }
    // The bad-luck award over the reels: the lit cat fades into a puff of stars and is gone.
    GameObject& win = ui::picture(safe, "badLuckWin", art::catVanishing(0), g::kBadLuckWin);
    platform::Animator& animator = win.add<platform::Animator>();
    platform::AnimState vanish{bonus::BadLuckWin::kState, g::kBadLuckWinSeconds, false, 1.f, {}};
    vanish.tracks.push_back({"", platform::AnimProperty::Sprite,
                             {{0.f, art::catVanishing(0)}, {0.55f, art::catVanishing(1)}, {1.1f, art::catVanishing(2)}}});
    vanish.tracks.push_back({"", platform::AnimProperty::ScaleX, {{0.f, 0.6f}, {0.3f, 1.05f}, {0.5f, 1.f}, {1.6f, 1.25f}}});
    vanish.tracks.push_back({"", platform::AnimProperty::ScaleY, {{0.f, 0.6f}, {0.3f, 1.05f}, {0.5f, 1.f}, {1.6f, 1.25f}}});
    vanish.tracks.push_back({"", platform::AnimProperty::Alpha, {{0.f, 0.f}, {0.15f, 1.f}, {1.2f, 1.f}, {1.6f, 0.f}}});
    animator.addState(std::move(vanish));
    win.add<bonus::BadLuckWin>();
    ui::label(win, "Text", "Bad luck pays!|A má sorte paga!|¡La mala suerte paga!", ui::centred({0.f, -150.f}, {600.f, 70.f}),
              {48.f, palette::textAccent, ui::Font::Display});
    win.hide();
    v.badLuckWin = &win;
}

// A glyph button's three looks.
void glyphLook(platform::Button& b, const std::string& kind) {
    b.object().get<platform::Image>()->setSprite(art::button(kind));
    b.setSpriteLook(art::button(kind, art::Look::Pressed), art::button(kind, art::Look::Disabled));
}

// A glyph button with a small caption under it.
platform::Button& captionedGlyph(GameObject& parent, const std::string& name, const std::string& kind,
                                 const std::string& caption, const ui::Place& p, std::function<void()> onPress) {
    GameObject& o = ui::button(parent, name, "", p, ui::ButtonStyle::Back, std::move(onPress));
    glyphLook(buttonOf(o), kind);
    ui::label(o, "Caption", caption, g::kStepCaption, {g::kStepCaptionSize, palette::textLight, ui::Font::BodyBold});
    return buttonOf(o);
}

void buildControls(GameObject& safe, PlayView& v, const Controls& on) {
    v.betLines = &valuePlate(safe, "LinesPlate", "BetLinesText", "LINES|LINHAS|LÍNEAS", g::kLinesPlate);
    v.bet = &valuePlate(safe, "BetPlate", "BetText", "BET|APOSTA|APUESTA", g::kBetPlate);
    v.betAmount = &valuePlate(safe, "PricePlate", "BetAmountText", "SPIN|GIRO|GIRO", g::kPricePlate);
    v.paid = &valuePlate(safe, "PaidPlate", "paidText", "PAID|PAGO|PAGADO", g::kPaidPlate);
    v.prize = &valuePlate(safe, "PrizePlate", "prizePlate", "WIN|PRÊMIO|PREMIO", g::kPrizePlate);
    // The second display of the bet, beside the price: "x bet".
    // The caption moves left to leave the "× bet" room of its own on the caption's row.
    GameObject& pricePlate = *v.betAmount->object().parent();
    GameObject& caption = *pricePlate.findChild("Caption");
    caption.setAnchoredPosition(caption.rect().anchoredPosition + Vec2{g::kPriceCaptionShift, 0.f});
    ui::label(pricePlate, "Times", "×", ui::centred({44.f, 19.f}, {20.f, 30.f}), {20.f, palette::textLight, ui::Font::Body});
    GameObject& mult = ui::label(pricePlate, "BetMultiplier", "1", ui::centred({66.f, 19.f}, {30.f, 30.f}),
                                 {20.f, palette::textLight, ui::Font::Body, platform::TextAlign::Left, false});
    v.betMultiplier = &labelOf(mult);

    GameObject& bet = ui::box(safe, "BetObjects", ui::centred({0.f, 0.f}, {1600.f, 900.f}));
    v.betObjects = &bet;
    v.lineChange = &buttonOf(ui::button(bet, "LinechangeButton", "", g::kLinesUp, ui::ButtonStyle::Back,
                                        on(&gManager::IncreaseBetLines)));
    v.betChange = &buttonOf(ui::button(bet, "BetChangeButton", "", g::kBetUp, ui::ButtonStyle::Back,
                                       on(&gManager::IncreaseBetValue)));
    v.lineDown = &buttonOf(ui::button(bet, "LinesDownButton", "", g::kLinesDown, ui::ButtonStyle::Back,
                                      on(&gManager::DecreaseBetLines)));
    v.betDown = &buttonOf(ui::button(bet, "BetDownButton", "", g::kBetDown, ui::ButtonStyle::Back,
                                     on(&gManager::DecreaseBetValue)));
    for (platform::Button* plus : {v.lineChange, v.betChange}) glyphLook(*plus, "plus");
    for (platform::Button* minus : {v.lineDown, v.betDown}) glyphLook(*minus, "minus");
    v.maxBet = &buttonOf(ui::button(bet, "MaxBetButton", "MAX BET|APOSTA MÁX|APUESTA MÁX", g::kMaxBet,
                                    ui::ButtonStyle::Secondary, on(&gManager::OnMaxBetClick), g::kMaxBetCaptionSize));
    // One line in every language, smaller where the words are longer, clear of the button's rim.
    GameObject& maxBetText = *v.maxBet->object().findChild("Text");
    maxBetText.rect().sizeDelta = {-g::kMaxBet.size.x * g::kMaxBetCaptionInset, 0.f};
    platform::Label& maxBetCaption = *maxBetText.get<platform::Label>();
    maxBetCaption.setWrap(false);
    maxBetCaption.setFitFloor(widgets::TextStyle::kFitFloor);
    // Quick spin and auto-spin, each with its caption under it.
    v.quickSpin = &captionedGlyph(bet, "QuickSpinButton", "quick_off", "QUICK|RÁPIDO|RÁPIDO", g::kQuickSpin,
                                  on(&gManager::ToggleQuickSpin));
    v.autoSpin = &captionedGlyph(bet, "AutoSpinButton", "auto", "AUTO|AUTO|AUTO", g::kAutoSpin,
                                 on(&gManager::OnAutoSpinClick));
    GameObject& spin = ui::box(bet, "SpinButton", g::kSpin);
    spin.add<platform::Image>(art::button("spin"));
    auto& spinButton = spin.add<platform::Button>();
    spinButton.setSpriteLook(art::button("spin", art::Look::Pressed), art::button("spin", art::Look::Disabled));
    spinButton.onClick(on(&gManager::OnBetClick));
    v.spinCaption = &ui::label(spin, "Text", "SPIN|GIRAR|GIRAR", ui::centred({0.f, 0.f}, {200.f, 80.f}),
                               {48.f, palette::textDark, ui::Font::Display});
    GameObject& left = ui::box(spin, "SpinsLeft", ui::centred({0.f, 0.f}, g::kSpin.size));
    v.spinsLeftNumber = &labelOf(ui::label(left, "Number", "0", g::kSpinsLeft,
                                           {g::kSpinsLeftSize, palette::textDark, ui::Font::BodyBold}));
    ui::label(left, "Caption", "STOP|PARAR|PARAR", g::kSpinsLeftCaption, {28.f, palette::textDark, ui::Font::BodyBold});
    left.hide();
    v.spinsLeft = &left;
    v.spin = &spinButton;
}

GameObject& dialog(GameObject& canvas, const std::string& name, const ui::Place& p) {
    GameObject& veil = ui::veil(canvas, name);
    veil.hide();
    GameObject& safe = ui::fill(veil, "SafeArea");
    ui::panel(safe, "Panel", p);
    return veil;
}

void buildPanels(GameObject& canvas, PlayView& v, const Controls& on) {
    // The auto-spin panel, under the prompts and notices that may open over it.
    v.autoSpinPanel = &buildAutoSpinPanel(canvas, [o = &canvas](const AutoSpinChoice& choice) {
        if (auto* g = o->get<gManager>()) g->startAutoSpin(choice);
    });

    // Not enough credits: the empty purse, the question and its two answers.
    GameObject& poor = dialog(canvas, "notEnoughCreditsScreen", g::kDialog);
    GameObject& poorPanel = *poor.find("SafeArea/Panel");
    ui::picture(poorPanel, "Purse", art::kEmptyPurse, g::prompts::kPurse);
    ui::label(poorPanel, "Text", "Not enough credits. Get more?|Créditos insuficientes. Quer mais?|Créditos insuficientes. ¿Quieres más?",
              g::prompts::kPoorText, {44.f, palette::textLight, ui::Font::BodyBold});
    ui::button(poorPanel, "Yes", "Yes|Sim|Sí", g::prompts::kYes, ui::ButtonStyle::Primary,
               on(&gManager::OnMoreCreditsYesClick), 40.f);
    ui::backAction(ui::button(poorPanel, "No", "No|Não|No", g::prompts::kNo, ui::ButtonStyle::Secondary,
                              on(&gManager::OnMoreCreditsNoClick), 40.f));
    v.notEnoughCredits = &poor;

    // The big win: the frame with the amount (what is shared) and, below it, the two controls
    // that stay out of the shared picture.
    GameObject& big = ui::veil(canvas, "shareBigWinScreen");
    GameObject& bigSafe = ui::fill(big, "SafeArea");
    GameObject& clean = ui::picture(bigSafe, "Panel", art::kBigWin, g::kBigWin);
    clean.get<platform::Image>()->setBlocksPresses(true);
    ui::label(clean, "Title", "BIG WIN!|GRANDE PRÊMIO!|¡GRAN PREMIO!", g::kBigWinTitle,
              {g::kBigWinTitleSize, palette::textAccent, ui::Font::Display});
    v.bigWinPaid = &labelOf(ui::label(clean, "bigWinPaidText", "0", g::kBigWinAmount,
                                      {g::kBigWinAmountSize, palette::textMoney, ui::Font::Display, kCentreAlign, false}));
    GameObject& hide = ui::box(bigSafe, "ObjectsToHide", ui::centred({0.f, 0.f}, {1600.f, 900.f}));
    auto& bigScreen = big.add<bonus::BigWinScreen>(canvas.get<platform::Canvas>(), &clean, &hide);
    ui::backAction(ui::button(hide, "Continue", "Continue|Continuar|Continuar", g::kBigWinContinue,
                              ui::ButtonStyle::Primary, [&bigScreen] { bigScreen.onContinueClick(); }, 38.f));
    GameObject& share = ui::button(hide, "Share", "", g::kBigWinShare, ui::ButtonStyle::Back,
                                   [&bigScreen] { bigScreen.onShareClick(); });
    share.get<platform::Image>()->setSprite(art::button("share"));
    share.get<platform::Button>()->setSpriteLook(art::button("share", art::Look::Pressed),
                                                 art::button("share", art::Look::Disabled));
    big.hide();
    v.shareBigWin = &big;

    // The two ad prompts, driven by the app-wide manager's countdowns: the number on a ring.
    GameObject& inter = dialog(canvas, "adInter", g::prompts::kInter);
    GameObject& interPanel = *inter.find("SafeArea/Panel");
    ui::label(interPanel, "Title", "An ad is coming|Um anúncio vem aí|Viene un anuncio", g::prompts::kInterTitle,
              {38.f, palette::textLight, ui::Font::BodyBold});
    ui::picture(interPanel, "Ring", art::kCountdownRing, g::prompts::kInterRing);
    v.adInterText = &labelOf(ui::label(interPanel, "adInterText", "3", g::prompts::kInterRing,
                                       {g::prompts::kNumberSize, palette::textAccent, ui::Font::Display}));
    v.adInter = &inter;
    GameObject& offer = dialog(canvas, "adRewardedInter", g::prompts::kOffer);
    GameObject& offerPanel = *offer.find("SafeArea/Panel");
    // The offer names the engine's own reward, so the two cannot drift apart.
    const std::string reward = std::to_string(engine::Slot::REWARD_CREDIT);
    ui::label(offerPanel, "Title",
              "Watch an ad for " + reward + " credits?|Ver um anúncio por " + reward + " créditos?|¿Ver un anuncio por " +
                  reward + " créditos?",
              g::prompts::kOfferTitle, {36.f, palette::textLight, ui::Font::BodyBold});
    ui::picture(offerPanel, "Gift", art::kCoinGift, g::prompts::kOfferGift);
    ui::label(offerPanel, "Amount", "+" + reward, g::prompts::kOfferAmount, {52.f, palette::textMoney, ui::Font::Display});
    ui::picture(offerPanel, "Ring", art::kCountdownRing, g::prompts::kOfferRing);
    v.adRewardedInterText = &labelOf(ui::label(offerPanel, "adRewardedInterText", "4", g::prompts::kOfferRing,
                                               {g::prompts::kNumberSize, palette::textAccent, ui::Font::Display}));
    ui::button(offerPanel, "Accept", "Watch|Assistir|Ver", g::prompts::kAccept, ui::ButtonStyle::Primary,
               on(&gManager::OnAcceptRewardedInterstitialClick), 36.f);
    ui::backAction(ui::button(offerPanel, "Decline", "No, thanks|Não, obrigado|No, gracias", g::prompts::kDecline,
                              ui::ButtonStyle::Secondary, on(&gManager::OnCancelRewardedInterstitialClick), 32.f));
    v.adRewardedInter = &offer;

    // The notice of the time played: the time on the ring, what it says and the two answers.
    GameObject& notice = dialog(canvas, "playTimeNotice", g::kDialog);
    GameObject& noticePanel = *notice.find("SafeArea/Panel");
    ui::picture(noticePanel, "Ring", art::kCountdownRing, g::reminder::kRing);
    v.reminderNumber = &labelOf(ui::label(noticePanel, "Number", "60", ui::centred({0.f, g::reminder::kRing.pos.y + 10.f}, g::reminder::kRing.size),
                                          {g::reminder::kRingNumberSize, palette::textAccent, ui::Font::Display}));
    v.reminderUnit = &labelOf(ui::label(noticePanel, "Unit", "min", g::reminder::kRingUnit,
                                        {24.f, palette::textLight, ui::Font::BodyBold}));
    v.reminderText = &labelOf(ui::label(noticePanel, "Text", "", g::reminder::kText,
                                        {g::reminder::kTextSize, palette::textLight, ui::Font::BodyBold}));
    ui::backAction(ui::button(noticePanel, "Continue", "Continue|Continuar|Continuar", g::reminder::kContinue,
                              ui::ButtonStyle::Primary, on(&gManager::OnReminderContinueClick), 36.f));
    GameObject& takeBreak = ui::button(noticePanel, "TakeABreak", "Take a break|Fazer uma pausa|Hacer una pausa",
                                       g::reminder::kBreak, ui::ButtonStyle::Secondary, on(&gManager::OnReminderBreakClick), 32.f);
    // One line in every language, smaller where the words are longer.
    platform::Label& breakCaption = *takeBreak.findChild("Text")->get<platform::Label>();
    breakCaption.setWrap(false);
    breakCaption.setFitFloor(widgets::TextStyle::kFitFloor);
    v.reminder = &notice;
}

// Moves each group of the screen's pieces from its place for 16:9 as the shape of the safe area
// says (geometry::arrange), each time the window is fitted: from the places as laid out, so
// fitting again is the same as having been opened at this size.
class AspectFit : public widgets::WindowFit {
public:
    enum class Role {
        Reels,      // with the reels' grid, and scaled with them
        OverReels,  // with the reels' grid, at its size
        UnderReels, // across with the reels
        Right,      // the right column
        SpinGroup,  // the right column, and down with the bottom bar
        Left,       // at the left edge and down with the bottom bar; in the side column when there is one
        Top,        // up with the top bar; in the side column when there is one
        Bar,        // a group of the bottom bar
    };
    // `columnY`: the piece's height in the side column; `barGroup`: its group in the bottom bar.
    void add(GameObject& o, Role role, float columnY = 0.f, int barGroup = 0) {
        pieces_.push_back({&o, o.rect().anchoredPosition, role, columnY, barGroup});
    }

    void fit() override {
        if (!object().hasRect()) return;
        // A safe area smaller than the design (a bar along an edge) shows the whole screen
        // smaller, fitted to it, rather than cutting off its edges.
        const Vec2 size = object().rectSize();
        const float k = std::min({1.f, size.x / platform::kDesignWidth, size.y / platform::kDesignHeight});
        if (k <= 0.f) return;
        if (k < 1.f) object().rect().sizeDelta = size * (1.f / k);
        object().setLocalScale({k, k});
        const g::Arrangement a = g::arrange(size * (1.f / k));
        for (const Piece& p : pieces_) {
            p.object->setAnchoredPosition(placed(p, a));
            if (p.role == Role::Reels) p.object->setLocalScale({a.reelScale, a.reelScale});
        }
    }
    std::unique_ptr<platform::Component> clone() const override { return std::make_unique<AspectFit>(*this); }

private:
    struct Piece {
        GameObject* object;
        Vec2 laidOut;
        Role role;
        float columnY;
        int barGroup;
    };
    static Vec2 placed(const Piece& p, const g::Arrangement& a) {
        const Vec2 at = p.laidOut;
        switch (p.role) {
            case Role::Reels:
            case Role::OverReels: return a.grid + (at - g::kGridCentre) * a.reelScale;
            case Role::UnderReels: return {at.x + a.reels, at.y};
            case Role::Right: return {at.x + a.right, at.y};
            case Role::SpinGroup: return {at.x + a.right, at.y + a.bottom};
            case Role::Left: return a.sideColumn ? Vec2{a.columnX, at.y} : Vec2{at.x + a.left, at.y + a.bottom};
            case Role::Top: return a.sideColumn ? Vec2{a.columnX, p.columnY} : Vec2{at.x + a.topAcross, at.y + a.top};
            case Role::Bar: return {at.x + a.bar[std::size_t(p.barGroup)], at.y + a.bottom};
        }
        return at;
    }
    std::vector<Piece> pieces_;
};

// Which group each piece of the screen moves with.
void arrangeForAspect(GameObject& safe, GameObject& canvas) {
    using Role = AspectFit::Role;
    auto& fit = safe.add<AspectFit>();
    auto piece = [&safe](const std::string& path) -> GameObject& { return *safe.find(path); };
    for (const char* path : {"Reels", "Markers", "LineWin"}) fit.add(piece(path), Role::Reels);
    fit.add(piece("badLuckWin"), Role::OverReels);
    fit.add(piece("BadLuck"), Role::UnderReels);
    // The ad prompts stand over the reels.
    for (const char* path : {"adInter/SafeArea/Panel", "adRewardedInter/SafeArea/Panel"})
        if (GameObject* o = canvas.find(path)) fit.add(*o, Role::OverReels);
    for (const char* path : {"Sena", "BadLuckPrizes", "PrizePlate"}) fit.add(piece(path), Role::Right);
    for (const char* path : {"BetObjects/SpinButton", "BetObjects/QuickSpinButton", "BetObjects/AutoSpinButton"})
        fit.add(piece(path), Role::SpinGroup);
    fit.add(piece("History"), Role::Left);
    fit.add(piece("Jackpot1"), Role::Top, g::kSideJackpot1Y);
    fit.add(piece("Jackpot2"), Role::Top, g::kSideJackpot2Y);
    fit.add(piece("Potions"), Role::Top, g::kSidePotionsY);
    const std::vector<std::vector<const char*>> bar = {
        {"BetObjects/LinesDownButton", "LinesPlate", "BetObjects/LinechangeButton"},
        {"BetObjects/BetDownButton", "BetPlate", "BetObjects/BetChangeButton"},
        {"PricePlate"},
        {"BetObjects/MaxBetButton"},
        {"PaidPlate"},
    };
    for (std::size_t k = 0; k < bar.size(); ++k)
        for (const char* path : bar[k]) fit.add(piece(path), Role::Bar, 0.f, int(k));
}

}  // namespace

void buildGameplay(GameObject& root) {
    // The canvas is the object "Manager": the panels find the play screen by that name.
    ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Scene, "Manager");
    // Drawn through the camera, as the panels that open over it are (the big-win share draws it
    // over the display for the capture).
    frame.canvas.get<platform::Canvas>()->setCamera(&root.app().mainCamera());
    GameObject& safe = frame.safe;

    PlayView v;
    const Controls controller{frame.canvas};
    buildReels(safe, v);
    buildMarkers(safe, v);
    buildLineWin(safe, v);
    buildTopBar(safe, v, controller);
    buildSena(safe, v);
    buildBadLuck(safe, v);
    buildControls(safe, v, controller);
    buildPanels(frame.canvas, v, controller);
    arrangeForAspect(safe, frame.canvas);

    frame.canvas.add<Manager>(v.betObjects);
    frame.canvas.add<gManager>(v);
}

}  // namespace play
