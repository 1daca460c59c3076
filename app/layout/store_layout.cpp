/*
 * Builds the store screen: a corner button and credit plate, a panel of free credits on the left
 * and a panel of packs on the right. Two components on the canvas do the work, and the buttons
 * only forward presses to them: StoreScreen takes the back, daily and video buttons, Store takes
 * the purchases. Both are added before the buttons, whose callbacks hold references to them.
 */
#include "app/layout/builders.h"
#include "app/layout/geometry.h"
#include "app/screen_fitting.h"
#include "assets/palette.h"
#include "credits/store.h"
#include "credits/store_screen.h"
#include "platform/label.h"
#include "platform/phone/purchasing_stand_in.h"

namespace app::layout {

using platform::GameObject;

namespace {

// The catalogue's price of a pack, as the store shows it.
std::string priceOf(int index) {
    const auto& entries = phone::purchasing::catalogue();
    // An index outside the catalogue gives an empty price instead of a read past the end, so a
    // pack without an entry is still built, with a blank price label.
    if (index < 0 || index >= int(entries.size())) return "";
    return entries[std::size_t(index)].metadata.priceString;
}


}  // namespace

void buildStore(GameObject& root) {
    ui::nightBackground(root, true);
    GameObject& canvas = ui::canvas(root);
    auto& screen = canvas.add<StoreScreen>();
    auto& store = canvas.add<Store>();

    GameObject& safe = ui::fill(canvas, "SafeArea");
    safe.add<SafeAreaCenter>();
    ui::label(safe, "Title", "Credits|Créditos|Créditos", store::kTitle,
              {store::kTitleSize, palette::textAccent, ui::Font::Display});
    ui::button(safe, "Back", "Back|Voltar|Volver", kCornerButton, ui::ButtonStyle::Icon,
               [&screen] { screen.OnBackButtonClick(); }, 40.f);
    GameObject& plate = ui::creditPlate(safe, "CreditPlate", kCreditPlate);
    // Relies on the plate having a child named "Value" that carries a Label; renaming it there
    // means changing it here. Both components get the same label, so an update by either shows in
    // the one plate.
    auto* creditLabel = plate.find("Value")->get<platform::Label>();
    screen.CreditPlate = creditLabel;
    store.CreditPlate = creditLabel;

    // Free credits: the daily grant and the rewarded video.
    GameObject& free = ui::panel(safe, "FreePanel", store::kFreePanel);
    ui::label(free, "Heading", "Free credits|Créditos grátis|Créditos gratis", store::kFreeHeading,
              {store::kHeadingSize, palette::textAccent, ui::Font::BodyBold});
    // The empty caption makes ui::button add no text of its own. The label is built separately
    // below, so that the screen can be handed a pointer to it.
    GameObject& daily = ui::button(free, "DailyReward", "", store::kDaily, ui::ButtonStyle::Accent,
                                   [&screen] { screen.OnDailyRewardClick(); });
    GameObject& dailyText = ui::label(daily, "Text", "", ui::centred({0.f, 0.f}, store::kDaily.size),
                                      {store::kDailySize, palette::textDark, ui::Font::BodyBold});
    screen.dailyRewardPlate = dailyText.get<platform::Label>();
    // The 4000 is plain text repeated in each language, while the pack amounts below are read from
    // Store::kPackCredits.
    ui::button(free, "WatchVideo",
               "WATCH A VIDEO\n+4000 CREDITS|ASSISTA A UM VÍDEO\n+4000 CRÉDITOS|MIRA UN VIDEO\n+4000 CRÉDITOS",
               store::kVideo, ui::ButtonStyle::Primary, [&screen] { screen.OnWatchVideo(); }, store::kVideoSize);

    // The five packs, with the catalogue's prices.
    GameObject& packs = ui::panel(safe, "PacksPanel", store::kPacksPanel);
    ui::label(packs, "Heading", "Credit packs|Pacotes de créditos|Paquetes de créditos", store::kPacksHeading,
              {store::kHeadingSize, palette::textAccent, ui::Font::BodyBold});
    for (int i = 0; i < 5; ++i) {
        // The step is negative because y points up: the rows are centred at 160, 48, -64, -176 and
        // -288. With a height of 96 and a step of 112, neighbours are 16 units apart.
        const ui::Place place = ui::centred({0.f, store::kPackTopY + i * store::kPackStepY}, store::kPackSize);
        // Object names count from 1 and purchase indices from 0, so "Pack1" buys index 0. The
        // index is captured by value because the loop variable changes after the button is made.
        GameObject& pack = ui::button(packs, "Pack" + std::to_string(i + 1), "", place, ui::ButtonStyle::Secondary,
                                      [&store, i] { store.BuyConsumable(i); });
        const platform::Vec2 half{store::kPackSize.x * 0.5f, store::kPackSize.y};
        const std::string amount = std::to_string(Store::kPackCredits[std::size_t(i)]);
        // Half the pack is 310 units wide, so the offset is 155 + 20 = 175 and the text begins 20
        // units inside the left edge. The price below mirrors this from the right edge.
        ui::label(pack, "Credits", amount + " credits|" + amount + " créditos|" + amount + " créditos",
                  {{0.f, 0.5f}, {half.x * 0.5f + 20.f, 0.f}, half},
                  {store::kPackTextSize, palette::textLight, ui::Font::BodyBold, platform::TextAlign::Left});
        ui::label(pack, "Price", priceOf(i), {{1.f, 0.5f}, {-half.x * 0.5f - 20.f, 0.f}, half},
                  {store::kPackTextSize, palette::textMoney, ui::Font::BodyBold, platform::TextAlign::Right});
    }
}

}  // namespace app::layout
