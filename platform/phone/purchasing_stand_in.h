// The purchasing stand-in behind purchasing.h: a store with our catalogue of five credit packs,
// a confirmation sheet drawn on the phone overlay (title, price, buy / cancel), completion after a
// delay, and a ledger of paid purchases not yet finished by the app.
//
// Settings (environment, read by PurchasingSettings::fromEnvironment):
//   VM_STORE_FAIL      "init": set-up fails (PurchasingUnavailable); "purchase": every confirmed
//                      purchase fails (PaymentDeclined); unset: both work
//   VM_STORE_LATENCY   seconds of frame time before the store answers (default 0.5)
// The ledger "purchases.sqlite" lives in the per-user data folder (see folders.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/phone/purchase_ledger.h"
#include "platform/phone/purchasing.h"

namespace phone::purchasing {

struct CatalogueEntry {
    ProductDefinition definition;
    ProductMetadata metadata;
};
// What the store sells this app: the five consumable credit packs.
const std::vector<CatalogueEntry>& catalogue();

struct PurchasingSettings {
    bool failInitialize = false;
    bool failPurchases = false;
    double latency = 0.5;
    std::filesystem::path ledgerFile;  // empty: <data folder>/purchases.sqlite
    // Told of every payment once it is in the ledger and before the app hears of it, as a real
    // store's records would show it (tools that audit the buy flow use it).
    std::function<void(const PendingPurchase&)> onPaid;

    static PurchasingSettings fromEnvironment();
};

// Replaces the settings the next set-up uses (tests), and forgets the current store: as if the
// app had been ended, with nothing answered that was not answered yet.
void resetStore(PurchasingSettings settings);
// Forgets the current store the same way, keeping the settings.
void endStoreSession();

// The names of the controls of the confirmation sheet, for tests that press them.
inline constexpr const char* kConfirmPanel = "PurchaseSheet";
inline constexpr const char* kBuyButton = "PurchaseBuy";
inline constexpr const char* kCancelButton = "PurchaseCancel";

}  // namespace phone::purchasing
