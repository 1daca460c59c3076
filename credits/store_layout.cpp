/*
 * Builds the store screen's objects under the given root and wires them to two components on the
 * canvas. StoreScreen answers the back, daily and video buttons, while Store answers the five pack
 * buttons. Both write the player's credit into one shared label, handed to them here along with
 * the daily button's text label.
 */
#include "credits/store_layout.h"

#include "credits/store_geometry.h"
#include "widgets/screen_fitting.h"
#include "assets/art_names.h"
#include "assets/palette.h"
#include "credits/store.h"
#include "credits/store_screen.h"
#include "platform/ui/label.h"
#include "platform/phone/purchasing.h"

namespace credits::layout {

using platform::GameObject;

namespace {

// The catalogue's price of a pack, as the store shows it.
std::string priceOf(int index) {
    // An index outside the catalogue gives an empty price instead of reading past the array.
    if (index < 0 || index >= int(Store::kProductIDConsumable.size())) return "";
    return phone::purchasing::listedPrice(Store::kProductIDConsumable[std::size_t(index)]);
}

}  // namespace

void buildStore(GameObject& root) {
    const ui::ScreenFrame frame = ui::screenFrame(root, ui::Backdrop::Plain);
    GameObject& canvas = frame.canvas;
    GameObject& safe = frame.safe;
    // The button callbacks below hold references to these two components, so both must live as
    // long as the buttons can be pressed.
    auto& screen = canvas.add<StoreScreen>();
    auto& store = canvas.add<Store>();
    ui::label(safe, "Title", "Credits|Créditos|Créditos", store::kTitle,
              {store::kTitleSize, palette::textAccent, ui::Font::Display});
    ui::backAction(ui::button(safe, "Back", "", widgets::kCornerButton, ui::ButtonStyle::Back,
                              [&screen] { screen.OnBackButtonClick(); }));
    GameObject& plate = ui::creditPlate(safe, "CreditPlate", widgets::kCreditPlate);
    // One label serves both: StoreScreen rewrites it after a daily grant or a video, Store after a
    // purchase.
    auto* creditLabel = plate.find("Value")->get<platform::Label>();
    screen.CreditPlate = creditLabel;
    store.CreditPlate = creditLabel;

    // Free credits: the daily grant (its label is the screen's to write) and the rewarded video.
    GameObject& free = ui::fill(safe, "Free");
    ui::picture(free, "DailyPicture", art::kGift, store::kDailyPicture);
    GameObject& daily = ui::button(free, "DailyReward", "", store::kDaily, ui::ButtonStyle::Accent,
                                   [&screen] { screen.OnDailyRewardClick(); });
    // Left empty because the text depends on the wait: StoreScreen's DailyReward writes the ready
    // text or the countdown.
    GameObject& dailyText = ui::label(daily, "Text", "", ui::centred({0.f, 0.f}, store::kDaily.size),
                                      {store::kDailySize, palette::textLight, ui::Font::BodyBold});
    screen.dailyRewardPlate = dailyText.get<platform::Label>();
    ui::picture(free, "VideoPicture", art::kVideo, store::kVideoPicture);
    // The 4000 here is only text; the amount credited comes from AddRewardCredit, so the two must
    // be kept equal.
    ui::button(free, "WatchVideo",
               "WATCH A VIDEO\n+4000 CREDITS|ASSISTA A UM VÍDEO\n+4000 CRÉDITOS|MIRA UN VIDEO\n+4000 CRÉDITOS",
               store::kVideo, ui::ButtonStyle::Primary, [&screen] { screen.OnWatchVideo(); }, store::kVideoSize);

    // The five packs in a row, with the catalogue's prices on the buttons that buy them.
    GameObject& packs = ui::fill(safe, "Packs");
    ui::label(packs, "Heading", "Credit packs|Pacotes de créditos|Paquetes de créditos", store::kPacksHeading,
              {store::kHeadingSize, palette::textAccent, ui::Font::BodyBold});
    // The 5 must match the length of Store's pack arrays, as kPackCredits is indexed with i
    // directly.
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the third pack: i = 0, 2 and 4 stand at x = -600, 0 and 600.
        const float x = (i - 2) * store::kPackStepX;
        const std::string n = std::to_string(i + 1);
        ui::picture(packs, "Picture" + n, art::creditPack(i), ui::centred({x, store::kPackPictureY}, store::kPackPictureSize));
        const std::string amount = std::to_string(Store::kPackCredits[std::size_t(i)]);
        ui::label(packs, "Amount" + n, amount + " credits|" + amount + " créditos|" + amount + " créditos",
                  ui::centred({x, store::kPackAmountY}, store::kPackAmountSize),
                  {store::kPackAmountTextSize, palette::textMoney, ui::Font::BodyBold});
        // i is captured by value because the loop variable is gone when the button is pressed.
        ui::button(packs, "Pack" + n, priceOf(i), ui::centred({x, store::kPackButtonY}, store::kPackButtonSize),
                   ui::ButtonStyle::Secondary, [&store, i] { store.BuyConsumable(i); }, store::kPackPriceSize);
    }
}

}  // namespace credits::layout
