#include <string>

#include "platform/phone/phone_log.h"
#include "platform/phone/phone_text.h"
#include "platform/phone/purchasing_stand_in.h"
#include "platform/settings/env_settings.h"

namespace phone::purchasing {

const char* reasonName(InitializationFailureReason r) {
    switch (r) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum; as the switch has no default case, a compiler can
    // warn when a new reason is left without a name.
    return "Unknown";
}

const char* reasonName(PurchaseFailureReason r) {
    switch (r) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// Searches in order for an exact id and gives null when none matches. The pointer leads into the
// vector, so it dangles once the collection is cleared or refilled, as happens when a set-up is
// answered again.
const Product* ProductCollection::withId(std::string_view id) const {
    for (const auto& p : products_) {
        if (p.definition.id == id) return &p;
    }
    return nullptr;
}

// Built once, at the first call, and constant from then on, so callers may keep references into
// it.
const std::vector<CatalogueEntry>& catalogue() {
    // As the store lists them, in the three languages of its sheets (cut to the device's when the
    // store answers): the prices are in the store's currency, written the way each language writes them.
    static const std::vector<CatalogueEntry> entries = {
        {{"credits.product.1", "vm_credits_25000", ProductType::Consumable},
         {"25,000 credits|25.000 créditos|25.000 créditos",
          "A pack of 25,000 credits to play with|Um pacote de 25.000 créditos para jogar|Un paquete de 25.000 créditos para jugar",
          "R$ 4.99|R$ 4,99|R$ 4,99", "BRL", 4.99}},
        {{"credits.product.2", "vm_credits_50000", ProductType::Consumable},
         {"50,000 credits|50.000 créditos|50.000 créditos",
          "A pack of 50,000 credits to play with|Um pacote de 50.000 créditos para jogar|Un paquete de 50.000 créditos para jugar",
          "R$ 8.99|R$ 8,99|R$ 8,99", "BRL", 8.99}},
        {{"credits.product.3", "vm_credits_75000", ProductType::Consumable},
         {"75,000 credits|75.000 créditos|75.000 créditos",
          "A pack of 75,000 credits to play with|Um pacote de 75.000 créditos para jogar|Un paquete de 75.000 créditos para jugar",
          "R$ 12.99|R$ 12,99|R$ 12,99", "BRL", 12.99}},
        {{"credits.product.4", "vm_credits_150000", ProductType::Consumable},
         {"150,000 credits|150.000 créditos|150.000 créditos",
          "A pack of 150,000 credits to play with|Um pacote de 150.000 créditos para jogar|Un paquete de 150.000 créditos para jugar",
          "R$ 22.99|R$ 22,99|R$ 22,99", "BRL", 22.99}},
        {{"credits.product.5", "vm_credits_250000", ProductType::Consumable},
         {"250,000 credits|250.000 créditos|250.000 créditos",
          "A pack of 250,000 credits to play with|Um pacote de 250.000 créditos para jogar|Un paquete de 250.000 créditos para jugar",
          "R$ 34.99|R$ 34,99|R$ 34,99", "BRL", 34.99}},
    };
    return entries;
}

// Matches the app's id, not the store's: "credits.product.2" finds the "R$ 8.99|R$ 8,99|R$ 8,99"
// entry, while "vm_credits_50000" finds nothing and gives an empty string.
std::string listedPrice(std::string_view productId) {
    for (const CatalogueEntry& e : catalogue())
        if (e.definition.id == productId) return say(e.metadata.priceString);
    return {};
}

PurchasingSettings PurchasingSettings::fromEnvironment() {
    namespace env = platform::settings;
    const auto settingsLog = [](const std::string& line) { log("Purchasing stand-in: " + line); };
    PurchasingSettings s;
    // The words drive two separate flags: "init" sets the first, "purchase" the second, and "all"
    // sets both.
    const std::string what = env::word("VM_STORE_FAIL", "", {"init", "purchase", "all"}, settingsLog);
    s.failInitialize = what == "init" || what == "all";
    s.failPurchases = what == "purchase" || what == "all";
    s.latency = env::number("VM_STORE_LATENCY", s.latency, 0.0, env::kMaxSeconds, settingsLog);
    return s;
}

}  // namespace phone::purchasing
