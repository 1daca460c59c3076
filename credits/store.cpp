#include "credits/store.h"

#include "platform/app.h"
#include "platform/phone/phone_log.h"

using phone::log;
namespace purchasing = phone::purchasing;

purchasing::StoreController* Store::m_StoreController = nullptr;
purchasing::ExtensionProvider* Store::m_StoreExtensionProvider = nullptr;

namespace {

// The purchasing service keeps its listener for the whole run, while a Store lives only as long
// as the store screen: this link outlives the screens and hands each notification to the Store
// shown now. A purchase that completes after the player left the screen is still credited.
class StoreListenerLink final : public purchasing::StoreListener {
public:
    platform::Ref<Store> shown;

    void onInitialized(purchasing::StoreController& c, purchasing::ExtensionProvider& e) override {
        if (Store* s = shown.get()) return s->OnInitialized(c, e);
        Store offScreen;
        offScreen.OnInitialized(c, e);
    }
    void onInitializeFailed(purchasing::InitializationFailureReason r, const std::string& message) override {
        if (Store* s = shown.get()) return s->OnInitializeFailed(r, message);
        Store offScreen;
        offScreen.OnInitializeFailed(r, message);
    }
    purchasing::ProcessingResult processPurchase(const purchasing::PurchaseEvent& e) override {
        if (Store* s = shown.get()) return s->ProcessPurchase(e);
        Store offScreen;
        return offScreen.ProcessPurchase(e);
    }
    void onPurchaseFailed(const purchasing::Product& p, purchasing::PurchaseFailureReason r) override {
        if (Store* s = shown.get()) return s->OnPurchaseFailed(p, r);
        Store offScreen;
        offScreen.OnPurchaseFailed(p, r);
    }
};

std::shared_ptr<StoreListenerLink>& link() {
    static std::shared_ptr<StoreListenerLink> l = std::make_shared<StoreListenerLink>();
    return l;
}

}  // namespace


void Store::start() {
    gm = CreditsHost::find();
    link()->shown = platform::Ref<Store>(this);
    ShowCredit();
    if (!m_StoreController) InitializePurchasing();
}

void Store::onDestroy() {
    if (link()->shown.get() == this) link()->shown = {};
}

void Store::InitializePurchasing() {
    if (IsInitialized()) return;
    auto builder = purchasing::ConfigurationBuilder::instance(purchasing::StandardPurchasingModule::instance());
    for (const char* id : kProductIDConsumable) builder.addProduct(id, purchasing::ProductType::Consumable);
    purchasing::initialize(link(), builder);
}

bool Store::IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

void Store::BuyConsumable(std::int32_t idProduct) {
    if (gm) gm->PlayButtonClick();
    if (idProduct < 0 || idProduct >= static_cast<std::int32_t>(kProductIDConsumable.size())) {
        log("BuyConsumable: no pack " + std::to_string(idProduct));
        return;
    }
    BuyProductID(kProductIDConsumable[static_cast<size_t>(idProduct)]);
}

void Store::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const purchasing::Product* product = m_StoreController->products().withId(productId);
    if (!product || !product->availableToPurchase) {
        log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    log("Purchasing product asychronously: '" + product->definition.id + "'");
    m_StoreController->initiatePurchase(*product);
}

void Store::OnInitialized(purchasing::StoreController& controller, purchasing::ExtensionProvider& extensions) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    log("OnInitialized: PASS");
}

void Store::OnInitializeFailed(purchasing::InitializationFailureReason reason) {
    log(std::string("OnInitializeFailed InitializationFailureReason:") + purchasing::reasonName(reason));
}

void Store::OnInitializeFailed(purchasing::InitializationFailureReason reason, const std::string&) {
    OnInitializeFailed(reason);
}

purchasing::ProcessingResult Store::ProcessPurchase(const purchasing::PurchaseEvent& purchase) {
    const std::string& id = purchase.purchasedProduct.definition.id;
    if (!gm) gm = CreditsHost::find();
    for (size_t i = 0; i < kProductIDConsumable.size(); ++i) {
        if (id != kProductIDConsumable[i]) continue;
        if (!gm) {
            // Nothing to credit yet: the store keeps the purchase and delivers it again.
            log("ProcessPurchase: PENDING. No game to credit '" + id + "' to");
            return purchasing::ProcessingResult::Pending;
        }
        log("ProcessPurchase: PASS. Product: '" + id + "'");
        log(kPackLines[i]);
        // addCredit saves at once, so "complete" is answered only for credits already on disk.
        gm->creditsSlot().addCredit(kPackCredits[i]);
        ShowCredit();
        return purchasing::ProcessingResult::Complete;
    }
    log("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    ShowCredit();
    return purchasing::ProcessingResult::Complete;
}

void Store::OnPurchaseFailed(const purchasing::Product& product, purchasing::PurchaseFailureReason reason) {
    log("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
        "', PurchaseFailureReason: " + purchasing::reasonName(reason));
}

void Store::ShowCredit() {
    platform::Label* plate = CreditPlate.get();
    if (!plate || !gm) return;
    plate->setText(std::to_string(gm->creditsSlot().getCredit()));
}

void Store::ResetForTests() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    link()->shown = {};
}
