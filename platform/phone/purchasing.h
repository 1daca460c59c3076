// The phone's in-app purchasing service, as the game sees it: set-up with a catalogue of product
// ids and a listener, a controller that lists the products and starts purchases, and the
// listener's four notifications, all delivered on the main thread between frames.
//
// A completed purchase stays with the service until the app answers ProcessingResult::Complete
// (or later confirms it); one the app never answered is delivered again at the next set-up,
// even after the app was ended.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace phone::purchasing {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* reasonName(InitializationFailureReason r);
const char* reasonName(PurchaseFailureReason r);

enum class ProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;               // the app's id, "credits.product.1"
    std::string storeSpecificId;  // the store's own id for it
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string title;
    std::string description;
    std::string priceString;  // as the store shows it, "R$ 4,99"
    std::string currencyCode;
    double price = 0.0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set on the product handed to processPurchase.
    std::string transactionId;
    std::string receipt;
};

class ProductCollection {
public:
    const Product* withId(std::string_view id) const;
    const std::vector<Product>& all() const { return products_; }
    std::vector<Product>& all() { return products_; }

private:
    std::vector<Product> products_;
};

struct PurchaseEvent {
    Product purchasedProduct;
};

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const ProductCollection& products() const = 0;
    // Shows the store's confirmation sheet; the outcome comes later through the listener.
    virtual void initiatePurchase(const Product& product) = 0;
    // Finishes a purchase the app answered Pending for.
    virtual void confirmPendingPurchase(const Product& product) = 0;
};

// Access to what only this store offers.
class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    // Transactions paid for that the app has not yet finished.
    virtual std::vector<std::string> unfinishedTransactions() const = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void onInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual ProcessingResult processPurchase(const PurchaseEvent& e) = 0;
    virtual void onPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform's standard purchasing module (the store of the device).
struct StandardPurchasingModule {
    static StandardPurchasingModule instance() { return {}; }
};

class ConfigurationBuilder {
public:
    static ConfigurationBuilder instance(StandardPurchasingModule) { return {}; }
    ConfigurationBuilder& addProduct(std::string id, ProductType type) {
        products_.push_back({std::move(id), {}, type});
        return *this;
    }
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

// The price the store shows for a product of this app ("R$ 4,99"), as the store's catalogue
// lists it, known before the set-up has answered; empty for a product the store does not sell.
std::string listedPrice(std::string_view productId);

// Starts the set-up; the answer arrives later on the main thread. The service keeps the listener
// for the rest of the run (a later set-up replaces it).
void initialize(std::shared_ptr<StoreListener> listener, const ConfigurationBuilder& config);

}  // namespace phone::purchasing
