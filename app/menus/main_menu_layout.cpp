#include <build_config.h>

#include "app/menus/menu_builders.h"
#include "app/menus/menu_geometry.h"
#include "app/menus/menus.h"
#include "widgets/screen_fitting.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace app::layout {

using platform::GameObject;

namespace {

// The quit panel: a veil over the menu and a question above the exit banner's place.
GameObject& buildQuitPanel(GameObject& canvas) {
    GameObject& quitRoot = ui::veil(canvas, "QuitPanel");
    // Nearly opaque: the menu's logo and buttons, which the panel and the ad box cross at every
    // shape, fade into the night instead of showing in pieces between them.
    quitRoot.get<platform::Image>()->setColor(quit::kVeil);
    quitRoot.hide();  // hidden until the quit button shows it
    auto& qs = quitRoot.add<QuitScreen>();
    GameObject& safe = ui::fill(quitRoot, "SafeArea");
    safe.add<widgets::SafeAreaCenter>();
    GameObject& panel = ui::panel(safe, "Panel", quit::kPanel);
    ui::label(panel, "Question", "Leave the game?|Deseja sair do jogo?|¿Deseas salir del juego?", quit::kQuestion,
              {quit::kQuestionSize, palette::textLight, ui::Font::BodyBold});
    ui::button(panel, "Confirm", "Quit|Sair|Salir", quit::kConfirm, ui::ButtonStyle::Secondary,
               [&qs] { qs.ConfirmQuitApp(); }, quit::kButtonSize);
    ui::backAction(ui::button(panel, "Cancel", "Stay|Ficar|Quedarse", quit::kCancel, ui::ButtonStyle::Primary,
                              [&qs] { qs.CancelQuitApp(); }, quit::kButtonSize));
    return quitRoot;
}

bool hasPage(const char* url) { return url != nullptr && *url != '\0'; }

}  // namespace

void buildMainMenu(GameObject& root, bool savesOff) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Scene);
    GameObject& canvas = frame.canvas;
    GameObject& safe = frame.safe;
    auto& menu = canvas.add<MainMenu>();

    GameObject& logo = ui::picture(safe, "Logo", art::kLogo, menu::kLogo);
    logo.add<widgets::ScreenRatio>();  // the title spreads a little on wide screens, narrows on square ones

    GameObject& plate = ui::creditPlate(safe, "CreditPlate", kCreditPlate);
    menu.CreditPlate = plate.find("Value")->get<platform::Label>();

    // Back on the menu asks before leaving, as the quit button does.
    ui::backAction(ui::button(safe, "Quit", "", kCornerButton, ui::ButtonStyle::Close, [&menu] { menu.OnQuitClick(); }));
    menu.soundButton = &ui::button(safe, "Sound", "", kSoundButton, ui::ButtonStyle::Back, [&menu] { menu.OnSoundClick(); });
    menu.showSoundState();  // built as it shows, so that its picture can be made before it opens
    ui::button(safe, "Play", "PLAY|JOGAR|JUGAR", menu::kPlay, ui::ButtonStyle::Primary,
               [&menu] { menu.OnPlayButtonClick(); }, menu::kPlaySize);
    ui::button(safe, "Store", "More credits|Mais créditos|Más créditos", menu::kStore, ui::ButtonStyle::Accent,
               [&menu] { menu.OnStoreButtonClick(); }, menu::kButtonSize);
    ui::button(safe, "About", "About|Sobre|Acerca de", menu::kAbout, ui::ButtonStyle::Secondary,
               [&menu] { menu.OnAboutButtonClick(); }, menu::kButtonSize);
    // The maker's pages, where the build names them: a button never opens an address where
    // nothing is.
    if (hasPage(build_config::URL_DEVELOPER_PAGE))
        ui::button(safe, "MoreGames", "More games|Mais jogos|Más juegos", menu::kMoreGames, ui::ButtonStyle::Secondary,
                   [&menu] { menu.OnMoreGamesClick(); }, menu::kSideSize);
    if (hasPage(build_config::URL_SOCIAL_PAGE))
        ui::button(safe, "FollowUs", "Follow us|Siga-nos|Síguenos", menu::kFollowUs, ui::ButtonStyle::Secondary,
                   [&menu] { menu.OnFollowUsClick(); }, menu::kSideSize);

    if (savesOff) {
        GameObject& notice = ui::panel(safe, "NotSavingNotice", menu::kNotSavingNotice);
        ui::label(notice, "Text",
                  "This session is not saved and the store is closed: the game cannot lock its data folder. "
                  "Close any other copy of the game, then start it again.|"
                  "Esta sessão não é salva e a loja está fechada: o jogo não consegue bloquear sua pasta de dados. "
                  "Feche outras cópias do jogo e abra-o de novo.|"
                  "Esta sesión no se guarda y la tienda está cerrada: el juego no puede bloquear su carpeta de datos. "
                  "Cierra otras copias del juego y ábrelo de nuevo.",
                  menu::kNotSavingText, {menu::kNoticeSize, palette::textLight, ui::Font::BodyBold});
    }

    menu.goQuitScreen = &buildQuitPanel(canvas);
}

}  // namespace app::layout
