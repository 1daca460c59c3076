#include "app/menus/menu_builders.h"
#include "app/menus/menu_geometry.h"
#include "app/menus/menus.h"
#include "app/menus/prize_table.h"
#include "widgets/screen_fitting.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/ui/image.h"

namespace app::layout {

using platform::GameObject;

void buildPrizeList(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Plain);
    GameObject& canvas = frame.canvas;
    GameObject& safe = frame.safe;
    auto& scene = canvas.add<PrizeListScene>();
    ui::button(safe, "Fairness", "Fairness|Jogo justo|Juego justo", prizes::kFairness, ui::ButtonStyle::Accent,
               [&scene] { scene.OnFairnessClick(); }, prizes::kFairnessSize);
    ui::label(safe, "Title", "Prizes|Prêmios|Premios", prizes::kTitle,
              {prizes::kTitleSize, palette::textAccent, ui::Font::Display});

    GameObject& panel = ui::panel(safe, "Panel", prizes::kPanel);
    // Icon 9 (the jackpot) first, the commonest icon last.
    for (int slot = 0; slot < art::kIconCount; ++slot) {
        const int id = art::kIconCount - 1 - slot;
        const int col = slot % 5, row = slot / 5;
        const platform::Vec2 centre{(col - 2) * prizes::kCardStepX, row == 0 ? prizes::kCardRowY : -prizes::kCardRowY};
        GameObject& card = ui::box(panel, "Icon" + std::to_string(id), ui::centred(centre, {prizes::kCardW, prizes::kCardH}));
        auto& back = card.add<platform::Image>("", palette::rgb(0x2d1a5e, 0.75f));
        back.setCornerRadius(24.f);
        ui::picture(card, "Picture", art::iconBare(id),
                    ui::centred({0.f, prizes::kIconY}, {prizes::kIconSize, prizes::kIconSize}));
        ui::label(card, "Pays", payCardText(id), ui::centred({0.f, prizes::kPaysY}, prizes::kPaysSize),
                  {prizes::kPaysTextSize, palette::textMoney, ui::Font::BodyBold});
    }
    ui::label(safe, "Hint",
              "Tap the screen to go back|Toque na tela para voltar|Toque la pantalla para volver", prizes::kHint,
              {prizes::kHintSize, palette::textLight, ui::Font::Body});
}

}  // namespace app::layout
