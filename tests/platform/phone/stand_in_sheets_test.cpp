// The stand-ins' sheets speak the device's language and say plainly that they are a
// demonstration in which no money is charged; the store's sheet shows the price as it lists it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/headless/driver.h"
#include "platform/phone/ads.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/purchasing.h"
#include "platform/phone/purchasing_stand_in.h"
#include "platform/phone/review_flow.h"
#include "platform/ui/label.h"

namespace {

namespace purchasing = phone::purchasing;
namespace ads = phone::ads;
namespace review = phone::review;

// Every shown label's text under the phone's overlay, joined with " | ".
std::string overlayTexts(platform::HeadlessDriver& d) {
    std::string all;
    // Held in a std::function because the lambda has to call itself through a name. The walk goes
    // depth first, so a parent's text comes before its children's.
    std::function<void(const platform::GameObject&)> walk = [&](const platform::GameObject& o) {
        // Returning before the loop leaves out the whole subtree of a hidden object, even children
        // that are not hidden themselves.
        if (!o.isShown()) return;
        // The separator follows every text, the last one too. It keeps neighbouring labels apart,
        // so a wanted string is not found by accident across two of them.
        if (const auto* l = o.get<platform::Label>(); l && !l->text().empty()) all += l->text() + " | ";
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    if (const platform::GameObject* layer = d.find("PhoneOverlay")) walk(*layer);
    return all;
}

// Keeps the controller that initialization hands over. Failures are dropped here, so a failed
// start shows up in the test as a controller that is still null.
class Listener final : public purchasing::StoreListener {
public:
    purchasing::StoreController* controller = nullptr;
    void onInitialized(purchasing::StoreController& c, purchasing::ExtensionProvider&) override { controller = &c; }
    void onInitializeFailed(purchasing::InitializationFailureReason, const std::string&) override {}
    purchasing::ProcessingResult processPurchase(const purchasing::PurchaseEvent&) override {
        return purchasing::ProcessingResult::Complete;
    }
    void onPurchaseFailed(const purchasing::Product&, purchasing::PurchaseFailureReason) override {}
};

struct Case {
    const char* locale;
    const char* demonstration;
    const char* noMoney;
    const char* title;  // of pack 4, as the store lists it
    const char* price;
    const char* buy;
    // Without the number, the match holds whichever second the countdown has reached.
    const char* reward;  // the rewarded ad's countdown, before its seconds
    const char* rate;
};

// The currency stays R$ in each row; only the separators follow the locale, as in 22.99 and 22,99
// or 150,000 and 150.000.
const Case kCases[] = {
    {"en_US.UTF-8", "Demonstration", "No money is charged", "150,000 credits", "R$ 22.99", "Get credits", "Reward in ",
     "Rate Vorla Mokel"},
    {"pt_BR.UTF-8", "Demonstração", "Nenhum dinheiro é cobrado", "150.000 créditos", "R$ 22,99", "Obter créditos",
     "Recompensa em ", "Avalie Vorla Mokel"},
    {"es_ES.UTF-8", "Demostración", "No se cobra dinero", "150.000 créditos", "R$ 22,99", "Obtener créditos",
     "Recompensa en ", "Valora Vorla Mokel"},
};

class StandInSheetsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Copied into a string at once, since setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* v = std::getenv("LC_ALL")) saved_ = v;
        setenv("LC_ALL", GetParam().locale, 1);
        // The process id keeps test processes running side by side out of each other's ledger.
        folder_ = std::filesystem::temp_directory_path() / ("vm-sheets-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
        else unsetenv("LC_ALL");
        // The store is a local of the test body, so it is already destroyed when its folder is
        // removed here. The next test starts without a ledger.
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    std::optional<std::string> saved_;
};

TEST_P(StandInSheetsTest, TheStoreSheetIsInTheDevicesLanguageShowsTheListedPriceAndSaysNoMoneyIsCharged) {
    const Case& c = GetParam();
    purchasing::PurchasingSettings settings;
    settings.ledgerFile = folder_ / "purchases.sqlite";
    purchasing::StoreStandIn store(settings);
    platform::HeadlessDriver d;
    auto listener = std::make_shared<Listener>();
    auto config = purchasing::ConfigurationBuilder::instance(purchasing::StandardPurchasingModule::instance());
    config.addProduct("credits.product.4", purchasing::ProductType::Consumable);
    purchasing::initialize(listener, config);
    // The controller arrives through the listener, not as a result of initialize, so frames are
    // run before it is looked for.
    d.seconds(0.6);
    ASSERT_NE(listener->controller, nullptr);
    const purchasing::Product* pack = listener->controller->products().withId("credits.product.4");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->metadata.title, c.title);
    EXPECT_EQ(pack->metadata.priceString, c.price);
    EXPECT_EQ(purchasing::listedPrice("credits.product.4"), c.price) << "the store screen shows what the sheet shows";

    listener->controller->initiatePurchase(*pack);
    d.frames(1);
    const std::string said = overlayTexts(d);
    for (const char* want : {c.demonstration, c.noMoney, c.title, c.price, c.buy})
        EXPECT_NE(said.find(want), std::string::npos) << want << " in: " << said;
}

TEST_P(StandInSheetsTest, TheRewardedAdAndTheReviewCardAreInTheDevicesLanguageAndMarkedAsADemonstration) {
    const Case& c = GetParam();
    ads::AdsStandIn service(ads::AdsSettings{});
    review::ReviewStandIn reviews(review::ReviewSettings{});
    platform::HeadlessDriver d;
    ads::RewardedAd ad("unit");
    ad.loadAd({});
    d.seconds(1.1);
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    d.frames(2);
    std::string said = overlayTexts(d);
    for (const std::string want : {std::string(c.demonstration), std::string(c.reward)})
        EXPECT_NE(said.find(want), std::string::npos) << want << " in: " << said;
    // The overlay is read as a whole. An ad left open would still supply the demonstration text
    // and could satisfy the check meant for the review card.
    ASSERT_TRUE(ads::closeFullScreen());
    d.frames(2);

    review::ReviewManager manager;
    std::shared_ptr<review::ReviewInfo> info;
    // The error code is ignored: a failed request is caught by the null check on info below.
    manager.requestReviewFlow([&](std::shared_ptr<review::ReviewInfo> i, review::ReviewErrorCode) { info = i; });
    d.seconds(1.0);
    ASSERT_NE(info, nullptr);
    manager.launchReviewFlow(info, [](review::ReviewErrorCode) {});
    d.frames(1);
    said = overlayTexts(d);
    for (const char* want : {c.demonstration, c.rate})
        EXPECT_NE(said.find(want), std::string::npos) << want << " in: " << said;
}

// Test names allow no dots or hyphens, so "en_US.UTF-8" becomes "en". Names must also be unique,
// so a second row for the same language would need a longer suffix.
INSTANTIATE_TEST_SUITE_P(Languages, StandInSheetsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.locale).substr(0, 2); });

}  // namespace
