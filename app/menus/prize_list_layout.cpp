/*
 * Builds the prize list: a card for each icon with its picture and pays, and below the cards a
 * strip that explains lines and reels. The pays come as ready text from payCardText, the line
 * shapes from the engine's table, so both follow the rules the game plays by. PrizeListScene on
 * the canvas watches for taps and the Back key itself, which is why the only button here is the
 * link to the fairness screen.
 */
#include "app/menus/menu_builders.h"
#include "app/menus/menu_geometry.h"
#include "app/menus/menus.h"
#include "app/menus/prize_table.h"
#include "widgets/screen_fitting.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "engine/slot_defs.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <string>

namespace app::layout {

using platform::GameObject;

namespace {

// What the cards' words mean: the 20 lines and the 5 reels on a small grid, and a text in the
// three languages.
void buildLinesStrip(GameObject& panel) {
    GameObject& grid = ui::box(panel, "LinesDiagram", prizes::kLinesDiagram);
    grid.add<platform::Image>("", palette::rgb(0x140b2e, 0.9f)).setCornerRadius(12.f);
    const platform::Vec2 size = prizes::kLinesDiagram.size;
    // 190 / 5 = 38 units, and three rows of 38 make the strip's height of 114; the diagram's size
    // must keep this 5:3 shape or the cells no longer fill it.
    const float cell = size.x / 5.f;
    for (int p = 0; p < 15; ++p) {
        const int row = p / 5, reel = p % 5;
        // Row 0 is the top one, as y grows upwards: p = 0 lands at (-76, 38), p = 14 at (76, -38).
        GameObject& c = ui::box(grid, "Cell" + std::to_string(p),
                                ui::centred({(reel - 2) * cell, (1 - row) * cell}, {cell * 0.86f, cell * 0.86f}));
        c.add<platform::Image>("", palette::rgb(0x3a2570, 0.9f)).setCornerRadius(6.f);
    }
    // The overlays are drawn for a 1000 x 600 grid; here the grid is `size`.
    const float scale = size.x / 1000.f;
    for (int k = 0; k < 25; ++k) {
        // Starts as an inverted range, so the first row read sets both ends. For the reels, k = 20
        // to 24, it stays 2 and 0, since they have no entry in the line table.
        int minRow = 2, maxRow = 0;
        if (k < 20)
            for (const int row : engine::SlotDefs::line[std::size_t(k)]) {
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        const art::GridBox box = art::lineOverlayBox(k, minRow, maxRow);
        // The overlay box is measured from the top left with y down, the interface from the centre
        // with y up. A box at (0, 200) of 1000 x 200 has its middle at (500, 300), which gives (0,
        // 0).
        const platform::Vec2 centre{(box.x + box.w * 0.5f - 500.f) * scale, (300.f - box.y - box.h * 0.5f) * scale};
        ui::picture(grid, "Line" + std::to_string(k), art::lineOverlay(k), ui::centred(centre, {box.w * scale, box.h * scale}),
                    false);
    }
    ui::label(panel, "LinesText",
              "Lines 1–20 pay equal icons from the leftmost reel.\n"
              "Lines 21–25 are the 5 reels: 3 alike in one reel pay the reel prize.\n"
              "BONUS n: these icons start bonus game n."
              "|Linhas 1–20 pagam ícones iguais a partir do rolo da esquerda.\n"
              "Linhas 21–25 são os 5 rolos: 3 iguais num rolo pagam o prêmio do rolo.\n"
              "BÔNUS n: estes ícones abrem o jogo bônus n."
              "|Las líneas 1–20 pagan iconos iguales desde el rodillo izquierdo.\n"
              "Las líneas 21–25 son los 5 rodillos: 3 iguales en un rodillo pagan su premio.\n"
              "BONO n: estos iconos abren el juego de bono n.",
              prizes::kLinesText, {prizes::kLinesTextSize, palette::textLight, ui::Font::Body, platform::TextAlign::Left});
}

}  // namespace

void buildPrizeList(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Plain);
    GameObject& canvas = frame.canvas;
    GameObject& safe = frame.safe;
    auto& scene = canvas.add<PrizeListScene>();
    // A tap on this link also counts as a tap for PrizeListScene::update, which asks for the reels
    // first; the link's press comes later and wins.
    ui::button(safe, "Fairness", "Fairness|Jogo justo|Juego justo", prizes::kFairness, ui::ButtonStyle::Accent,
               [&scene] { scene.OnFairnessClick(); }, prizes::kFairnessSize);
    ui::label(safe, "Title", "Prizes|Prêmios|Premios", prizes::kTitle,
              {prizes::kTitleSize, palette::textAccent, ui::Font::Display});

    GameObject& panel = ui::panel(safe, "Panel", prizes::kPanel);
    // Icon 9 (the jackpot) first, the commonest icon last.
    for (int slot = 0; slot < art::kIconCount; ++slot) {
        // The object is named after the icon's id, not its position: slot 0 shows icon 9.
        const int id = art::kIconCount - 1 - slot;
        const int col = slot % 5, row = slot / 5;
        // Slot 7 is column 2 of the lower row, at (0, -62). Any row but the first gets the lower
        // height, so an eleventh icon would cover a card of the second row.
        const platform::Vec2 centre{(col - 2) * prizes::kCardStepX, row == 0 ? prizes::kCardTopY : prizes::kCardBottomY};
        GameObject& card = ui::box(panel, "Icon" + std::to_string(id), ui::centred(centre, {prizes::kCardW, prizes::kCardH}));
        auto& back = card.add<platform::Image>("", palette::rgb(0x2d1a5e, 0.75f));
        back.setCornerRadius(24.f);
        ui::picture(card, "Picture", art::iconBare(id),
                    ui::centred({0.f, prizes::kIconY}, {prizes::kIconSize, prizes::kIconSize}));
        ui::label(card, "Pays", payCardText(id), ui::centred({0.f, prizes::kPaysY}, prizes::kPaysSize),
                  {prizes::kPaysTextSize, palette::textMoney, ui::Font::BodyBold});
    }
    // The lower cards end at -62 - 120 = -182 and the strip's text starts at -250 + 65 = -185, so
    // there is hardly room to move either.
    buildLinesStrip(panel);
    ui::label(safe, "Hint",
              "Tap the screen to go back|Toque na tela para voltar|Toque la pantalla para volver", prizes::kHint,
              {prizes::kHintSize, palette::textLight, ui::Font::Body});
}

}  // namespace app::layout
