/*
 * Plays the part of the device's store: it answers set-ups, shows a confirmation sheet, records a
 * payment and hands it to the app's listener. A purchase runs from initiatePurchase through
 * openSheet and confirm to pay, which writes it to the ledger before deliver calls the listener.
 * The ledger row goes once the app answers Complete or confirms later; until then a set-up in a
 * later run delivers it again through the same deliver. Delayed steps are posted to the main
 * thread holding a weak pointer to the store, so one that fires after the store is gone does
 * nothing.
 */
#include "platform/phone/purchasing_stand_in.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "platform/loop/app.h"
#include "platform/ui/label.h"
#include "platform/phone/folders.h"
#include "platform/phone/main_thread.h"
#include "platform/phone/phone_text.h"
#include "platform/phone/overlay.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/ui/button.h"

namespace phone::purchasing {
namespace {

using platform::Color;
using platform::Vec2;

// Without a data folder the ledger has no file, and the store refuses to sell.
std::filesystem::path ledgerInDataFolder() {
    const std::filesystem::path folder = userDataFolder();
    return folder.empty() ? std::filesystem::path() : folder / "purchases.sqlite";
}

}  // namespace

// Must be owned by a shared_ptr, because the posted tasks and the sheet's buttons reach it through
// weak_from_this, which would otherwise give an empty pointer and make them silently do nothing.
class StoreStandIn::Store : public StoreController,
                            public ExtensionProvider,
                            public std::enable_shared_from_this<StoreStandIn::Store> {
public:
    // The ledger's path is chosen in order: none when keepNothing is set, then an explicitly given
    // file, then the data folder. It reads settings_, not the parameter, which has already been
    // moved from.
    explicit Store(PurchasingSettings settings)
        : settings_(std::move(settings)),
          ledger_(settings_.keepNothing          ? std::filesystem::path()
                  : settings_.ledgerFile.empty() ? ledgerInDataFolder()
                                                 : settings_.ledgerFile) {}

    ~Store() override { closeSheet(); }

    // The listener is replaced at once but the answer comes after the latency, so if two set-ups
    // overlap, both answers go to the newer listener. The wanted list is moved into the task
    // because the caller's configuration may be gone by then.
    void setUp(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> wanted) {
        listener_ = std::move(listener);
        std::weak_ptr<Store> weak = weak_from_this();
        postToMain(
            [weak, wanted = std::move(wanted)] {
                if (auto self = weak.lock()) self->answerSetUp(wanted);
            },
            settings_.latency);
    }

    const ProductCollection& products() const override { return products_; }

    // Refusals go through failLater, so the listener is not called back from inside this call.
    // Being set up is checked first, since before that the product list is empty and the reason
    // would wrongly be ProductUnavailable. The product shown and sold is the store's own entry,
    // not the caller's copy.
    void initiatePurchase(const Product& wanted) override {
        const Product* product = products_.withId(wanted.definition.id);
        if (!initialized_) return failLater(wanted, PurchaseFailureReason::PurchasingUnavailable);
        if (!product || !product->availableToPurchase) {
            return failLater(wanted, PurchaseFailureReason::ProductUnavailable);
        }
        if (purchaseInProgress_) return failLater(*product, PurchaseFailureReason::ExistingPurchasePending);
        // Set before the sheet opens, because openSheet clears it again when there is no app to
        // show the sheet in.
        purchaseInProgress_ = true;
        openSheet(*product);
    }

    void confirmPendingPurchase(const Product& product) override {
        // A product taken from the catalogue list has no transaction id; only one handed to
        // processPurchase does.
        if (product.transactionId.empty()) return;
        awaiting_.erase(product.transactionId);
        if (!ledger_.remove(product.transactionId)) log("Store: could not finish " + product.transactionId);
    }

    std::vector<std::string> unfinishedTransactions() const override {
        std::vector<std::string> ids;
        for (const auto& p : ledger_.pending()) ids.push_back(p.transactionId);
        return ids;
    }

private:
    // Checks whether the store can work at all before it touches the product list, then rebuilds
    // the list, reports success and delivers what is left over from earlier.
    void answerSetUp(const std::vector<ProductDefinition>& wanted) {
        if (!listener_) return;
        if (settings_.failInitialize) {
            listener_->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                          "The store is not available on this device");
            return;
        }
        // Without a working ledger a paid purchase could not be remembered, so the set-up fails
        // before anything can be bought.
        if (!ledger_.ok()) {
            listener_->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                          "The store cannot keep purchases on this device");
            return;
        }
        products_.all().clear();
        bool any = false;
        for (const auto& def : wanted) {
            Product p;
            p.definition = def;
            for (const auto& entry : catalogue()) {
                // Both id and type must match: "credits.product.1" requested as a Subscription
                // stays in the list, but without metadata and not available to purchase.
                if (entry.definition.id == def.id && entry.definition.type == def.type) {
                    p.definition.storeSpecificId = entry.definition.storeSpecificId;
                    p.metadata = entry.metadata;
                    p.metadata.title = say(entry.metadata.title);
                    p.metadata.description = say(entry.metadata.description);
                    p.metadata.priceString = say(entry.metadata.priceString);
                    p.availableToPurchase = true;
                    any = true;
                }
            }
            if (p.definition.storeSpecificId.empty()) p.definition.storeSpecificId = def.id;
            products_.all().push_back(std::move(p));
        }
        if (!any) {
            listener_->onInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                          "None of the requested products is sold to this app");
            return;
        }
        // Set before the listener hears of it, so that a purchase started from inside
        // onInitialized is not refused.
        initialized_ = true;
        auto listener = listener_;  // the listener may replace itself from inside its handler
        // The same object serves as controller and as extensions. This call comes before the
        // deliveries below, so the listener already has its controller when old purchases arrive.
        listener->onInitialized(*this, *this);
        // Paid before and never finished by the app (it was ended first): deliver again.
        for (const auto& pending : ledger_.pending()) deliver(pending);
    }

    void deliver(const PendingPurchase& paid) {
        // A purchase already answered Pending in this run is not handed over twice when the app
        // sets up again.
        if (!listener_ || awaiting_.count(paid.transactionId)) return;
        const Product* known = products_.withId(paid.productId);
        Product product;
        if (known) {
            product = *known;
        } else {
            // The paid product is not among those requested this time; it is still delivered, with
            // its id standing in for the store's id and treated as Consumable, because the ledger
            // keeps no type.
            product.definition = {paid.productId, paid.productId, ProductType::Consumable};
        }
        product.transactionId = paid.transactionId;
        product.receipt = paid.receipt;
        // The local copy keeps the listener alive if it starts a new set-up, which replaces
        // listener_, from inside its handler.
        auto listener = listener_;
        const ProcessingResult result = listener->processPurchase(PurchaseEvent{product});
        if (result == ProcessingResult::Complete) {
            if (!ledger_.remove(paid.transactionId)) log("Store: could not finish " + paid.transactionId);
        } else {
            awaiting_.insert(paid.transactionId);  // until confirmPendingPurchase, or the next run
        }
    }

    // The product is captured by value since the caller's may not outlive the call. The listener
    // is looked up when the task runs, so the one current at that time gets the failure.
    void failLater(const Product& product, PurchaseFailureReason reason) {
        std::weak_ptr<Store> weak = weak_from_this();
        postToMain([weak, product, reason] {
            if (auto self = weak.lock(); self && self->listener_) {
                auto listener = self->listener_;
                listener->onPurchaseFailed(product, reason);
            }
        });
    }

    // Runs once the sheet is closed. The in-progress flag is cleared before the listener is called
    // on each path, so the app may start another purchase from its handler.
    void pay(const Product& product) {
        if (settings_.failPurchases) {
            purchaseInProgress_ = false;
            auto listener = listener_;
            if (listener) listener->onPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
            return;
        }
        PendingPurchase paid;
        paid.transactionId = newTransactionId();
        paid.productId = product.definition.id;
        paid.purchasedAt = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // The receipt repeats the row's own fields, which is what lets the ledger mend a damaged
        // row from it.
        paid.receipt = nlohmann::json{{"store", "local"},
                                      {"transactionId", paid.transactionId},
                                      {"productId", paid.productId},
                                      {"purchasedAt", paid.purchasedAt}}
                           .dump();
        purchaseInProgress_ = false;
        // Remembered before the app hears of it: a purchase paid for is never lost.
        if (!ledger_.add(paid)) {
            auto listener = listener_;
            if (listener) listener->onPurchaseFailed(product, PurchaseFailureReason::Unknown);
            return;
        }
        // Called when the purchase is already in the ledger but the app has not yet been told.
        if (settings_.onPaid) settings_.onPaid(paid);
        deliver(paid);
    }

    // The time, a count of this store's payments and a random part: unique across runs too.
    std::string newTransactionId() {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        // For example, the first payment at 1700000000000 ms with a random part of 42 gives
        // "VM.1700000000000.1.42"; the random part runs from 0 to 999999 and is not padded.
        return "VM." + std::to_string(ms) + "." + std::to_string(++paymentsMade_) + "." +
               std::to_string(transactionRandom_() % 1000000);
    }

    // --- the confirmation sheet -----------------------------------------------------------------
    void openSheet(const Product& product) {
        platform::App* app = platform::App::current();
        if (!app) {
            purchaseInProgress_ = false;
            return failLater(product, PurchaseFailureReason::PurchasingUnavailable);
        }
        closeSheet();
        platform::GameObject& panel = overlay::openPanel(*app, kConfirmPanel);
        // Kept as a handle, not a pointer, so that later steps can ask whether the panel still
        // exists.
        sheet_ = panel.handle();
        // The sheet of a real store, marked plainly as the demonstration it is: no money is charged.
        const Vec2 card{900.f, 640.f};
        auto& box = overlay::addBox(panel, "Card", card, {0.f, 0.f}, Color{0.97f, 0.97f, 0.98f, 1.f}, 36.f);
        const Color ink{0.12f, 0.12f, 0.16f, 1.f};
        overlay::addText(box, "Store", say("Store|Loja|Tienda") + " · " + say(text::kDemonstration), {800.f, 50.f},
                         {0.f, 265.f}, 32.f, Color{0.4f, 0.4f, 0.45f, 1.f});
        overlay::addText(box, "Title", product.metadata.title, {800.f, 80.f}, {0.f, 195.f}, 52.f, ink, true);
        overlay::addText(box, "Description", product.metadata.description, {800.f, 70.f}, {0.f, 120.f}, 32.f, ink);
        overlay::addText(box, "Price", product.metadata.priceString, {800.f, 80.f}, {0.f, 35.f}, 56.f,
                         Color{0.05f, 0.45f, 0.2f, 1.f}, true);
        overlay::addText(box, "NoMoney", say(text::kNoMoney), {840.f, 60.f}, {0.f, -50.f}, 26.f,
                         Color{0.7f, 0.3f, 0.f, 1.f}, true);
        std::weak_ptr<Store> weak = weak_from_this();
        // The two buttons are 360 wide and their positions lie 420 apart, which leaves a gap of 60
        // between them.
        platform::GameObject& cancelButton = overlay::addButton(
            box, kCancelButton, say("Cancel|Cancelar|Cancelar"), {360.f, 110.f}, {-210.f, -200.f},
            Color{0.55f, 0.55f, 0.6f, 1.f}, [weak, product] {
                if (auto self = weak.lock()) self->cancel(product);
            });
        cancelButton.get<platform::Button>()->setBackAction(true);  // the phone's back key cancels
        overlay::addButton(box, kBuyButton, say("Get credits|Obter créditos|Obtener créditos"), {360.f, 110.f},
                           {210.f, -200.f}, Color{0.1f, 0.55f, 0.25f, 1.f},
                           [weak, product] {
                               if (auto self = weak.lock()) self->confirm(product);
                           });
    }

    // Hiding both buttons prevents a second press from paying twice or cancelling during the wait.
    // The paths looked up here must match the names openSheet gave the parts; the price label is
    // reused to show progress.
    void confirm(const Product& product) {
        platform::GameObject* panel = sheet_.get();
        if (!panel) return;
        // The sheet stays while the store works, without its controls.
        if (auto* b = panel->find(std::string("Card/") + kBuyButton)) b->hide();
        if (auto* c = panel->find(std::string("Card/") + kCancelButton)) c->hide();
        if (auto* price = panel->find("Card/Price")) {
            if (auto* l = price->get<platform::Label>()) l->setText(say("Processing…|Processando…|Procesando…"));
        }
        std::weak_ptr<Store> weak = weak_from_this();
        postToMain(
            [weak, product] {
                if (auto self = weak.lock()) {
                    self->closeSheet();
                    self->pay(product);
                }
            },
            settings_.latency);
    }

    // The flag is cleared at once, so a new purchase can start even before the listener hears of
    // the cancellation.
    void cancel(const Product& product) {
        closeSheet();
        purchaseInProgress_ = false;
        failLater(product, PurchaseFailureReason::UserCancelled);
    }

    void closeSheet() {
        // Without a current app the panel is left alone and only the handle is dropped, which
        // matters when the store is destroyed as the app ends.
        if (platform::App::current()) {
            if (platform::GameObject* panel = sheet_.get()) panel->destroy();
        }
        sheet_ = {};
    }

    // Must stay declared before ledger_: members are initialized in this order, and the ledger's
    // path is worked out from the settings.
    PurchasingSettings settings_;
    PurchaseLedger ledger_;
    std::shared_ptr<StoreListener> listener_;
    ProductCollection products_;
    bool initialized_ = false;
    bool purchaseInProgress_ = false;
    std::set<std::string> awaiting_;  // answered Pending in this run
    platform::ObjectHandle sheet_;
    unsigned paymentsMade_ = 0;
    std::mt19937_64 transactionRandom_{std::random_device{}()};
};

// Only keeps the settings; the store itself, and with it the ledger, is created by the first
// initialize.
StoreStandIn::StoreStandIn(PurchasingSettings settings) : settings_(std::move(settings)) {}

// The store goes first, while this is still the current one: its sheet closes as it goes.
StoreStandIn::~StoreStandIn() { store_.reset(); }

void initialize(std::shared_ptr<StoreListener> listener, const ConfigurationBuilder& config) {
    StoreStandIn* s = StoreStandIn::current();
    if (!s) {
        log("Store: no store is running, purchasing is unavailable");
        postToMain([listener] {
            if (listener) {
                listener->onInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "The store is not running");
            }
        });
        return;
    }
    // Created once and reused by later set-ups, so the open ledger and the set of purchases
    // awaiting an answer carry over.
    if (!s->store()) s->store() = std::make_shared<StoreStandIn::Store>(s->settings());
    s->store()->setUp(std::move(listener), config.products());
}

}  // namespace phone::purchasing
