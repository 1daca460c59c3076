#include "credits/store.h"

#include "platform/loop/app.h"
#include "platform/phone/phone_log.h"

using phone::log;
namespace purchasing = phone::purchasing;

namespace credits {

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

StoreSession::StoreSession() : link(std::make_shared<StoreListenerLink>()) {}

StoreSession::~StoreSession() {
    // The service may still hold the link: from now on it reaches no Store of this app.
    link->shown = {};
}

void Store::start() {
    gm = CreditsHost::find();
    StoreSession* session = StoreSession::current();
    if (!session) {
        log("Store: no store session in this app; purchasing is not set up");
        ShowCredit();
        return;
    }
    session->link->shown = platform::Ref<Store>(this);
    ShowCredit();
    if (!session->controller) InitializePurchasing();
}

void Store::onDestroy() {
    StoreSession* session = StoreSession::current();
    if (session && session->link->shown.get() == this) session->link->shown = {};
}

void Store::InitializePurchasing() {
    if (IsInitialized()) return;
    StoreSession* session = StoreSession::current();
    if (!session) {
        log("InitializePurchasing FAIL. No store session.");
        return;
    }
    auto builder = purchasing::ConfigurationBuilder::instance(purchasing::StandardPurchasingModule::instance());
    for (const char* id : kProductIDConsumable) builder.addProduct(id, purchasing::ProductType::Consumable);
    purchasing::initialize(session->link, builder);
}

bool Store::IsInitialized() {
    const StoreSession* session = StoreSession::current();
    return session && session->controller != nullptr && session->extensions != nullptr;
}

void Store::BuyConsumable(std::int32_t idProduct) {
    if (gm) gm->play(sounds::Cue::ButtonClick);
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
    purchasing::StoreController* controller = StoreSession::current()->controller;
    const purchasing::Product* product = controller->products().withId(productId);
    if (!product || !product->availableToPurchase) {
        log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    log("Purchasing product asychronously: '" + product->definition.id + "'");
    controller->initiatePurchase(*product);
}

void Store::OnInitialized(purchasing::StoreController& controller, purchasing::ExtensionProvider& extensions) {
    StoreSession* session = StoreSession::current();
    if (!session) {
        log("OnInitialized: the app that asked has gone; nothing kept");
        return;
    }
    session->controller = &controller;
    session->extensions = &extensions;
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
        return CreditPack(purchase.purchasedProduct, i);
    }
    log("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    ShowCredit();
    return purchasing::ProcessingResult::Complete;
}

// "Complete" only once the credit is on disk: the store then forgets the purchase. Whether it
// was credited before is read from the disk too, never from values a failed save left in memory. The pack's
// credit is saved together with the purchase's id, so a purchase delivered again (the app was
// ended before the store heard "complete") is recognised and finished without a second credit.
purchasing::ProcessingResult Store::CreditPack(const purchasing::Product& product, std::size_t pack) {
    const std::string& id = product.definition.id;
    const std::string& transaction = product.transactionId;
    engine::Slot& slot = gm->creditsSlot();
    if (slot.purchaseCredited(transaction)) {
        log("ProcessPurchase: '" + id + "' (" + transaction + ") was credited before; finished without credit");
        return purchasing::ProcessingResult::Complete;
    }
    if (!transaction.empty() && slot.purchaseAwaitingSave(transaction)) {
        // Credited earlier in this run, but that save did not reach the disk: only the save is owed.
        log("ProcessPurchase: '" + id + "' (" + transaction +
            ") was credited in this run and is not yet saved; saving it again");
    } else {
        log("ProcessPurchase: PASS. Product: '" + id + "'");
        log(kPackLines[pack]);
    }
    const std::int32_t credited = transaction.empty() ? slot.addCredit(kPackCredits[pack])
                                                      : slot.addPurchaseCredit(kPackCredits[pack], transaction);
    ShowCredit();
    switch (credited) {
        case 0:
            return purchasing::ProcessingResult::Complete;
        case -2:
            log("ProcessPurchase: PENDING. The credit of '" + id + "' (" + transaction +
                ") could not be saved; the purchase stays with the store and is delivered again");
            return purchasing::ProcessingResult::Pending;
        case -3:
            return purchasing::ProcessingResult::Complete;  // credited between the two looks
        default:
            log("ProcessPurchase: PENDING. '" + id + "' (" + transaction + ") cannot be credited now (" +
                std::to_string(credited) + ")");
            return purchasing::ProcessingResult::Pending;
    }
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

}  // namespace credits
