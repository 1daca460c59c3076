/*
 * Builds the about screen: a title, a back button and a framed panel with the game's description
 * and version over the night scene. The visible pieces go on the safe area and AboutScree on the
 * canvas; a press on the back button goes to that component, which opens the main menu.
 */
#include "app/menus/menu_builders.h"
#include "app/menus/menu_geometry.h"
#include "app/menus/menus.h"
#include "widgets/screen_fitting.h"
#include "assets/palette.h"

namespace app::layout {

using platform::GameObject;

namespace {
// One string holds English, Portuguese and Spanish in that order, cut at the bars, so no
// translation may contain a bar of its own.
constexpr const char* kAboutText =
    "Vorla Mokel is a slot game played with play money: five reels, up to 25 lines, two jackpots, "
    "six bonus games and a row of black cats that pays when luck runs out.\n\n"
    "Credits have no value in money and cannot be paid out.\n\nArt, sound and code: the Vorla Mokel team."
    "|"
    "Vorla Mokel é um caça-níqueis jogado com dinheiro de brincadeira: cinco rolos, até 25 linhas, dois "
    "jackpots, seis bônus e uma fileira de gatos pretos que paga quando a sorte falta.\n\n"
    "Os créditos não valem dinheiro e não podem ser resgatados.\n\nArte, som e código: a equipe Vorla Mokel."
    "|"
    "Vorla Mokel es una tragamonedas jugada con dinero de juguete: cinco rodillos, hasta 25 líneas, dos "
    "jackpots, seis bonos y una fila de gatos negros que paga cuando falta la suerte.\n\n"
    "Los créditos no tienen valor en dinero y no se pueden cobrar.\n\nArte, sonido y código: el equipo Vorla Mokel.";
}  // namespace

void buildAbout(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Scene);
    GameObject& canvas = frame.canvas;
    GameObject& safe = frame.safe;
    // The back button's callback keeps a reference to this component, so it must be added first
    // and outlive the button.
    auto& about = canvas.add<AboutScree>();
    ui::label(safe, "Title", "About|Sobre|Acerca de", about::kTitle,
              {about::kTitleSize, palette::textAccent, ui::Font::Display});
    ui::backAction(ui::button(safe, "Back", "", kCornerButton, ui::ButtonStyle::Back, [&about] { about.OnBackButtonClick(); }));

    GameObject& panel = ui::panel(safe, "Panel", about::kPanel);
    // Text and version are placed from the panel's centre: the text ends at 25 - 210 = -185, the
    // version line starts at -220 + 30 = -190.
    ui::label(panel, "Text", kAboutText, about::kText, {about::kTextSize, palette::textLight, ui::Font::Body});
    ui::label(panel, "Version", "Version 0.1|Versão 0.1|Versión 0.1", about::kVersion,
              {about::kVersionSize, palette::lilac, ui::Font::Body});
}

}  // namespace app::layout
