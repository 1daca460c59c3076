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
#include <memory>
#include <string>
#include <vector>

#include "platform/base/current_instance.h"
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
    // Keep no ledger and so sell nothing: set-up fails (a run that must not write the player's data).
    bool keepNothing = false;
    // Told of every payment once it is in the ledger and before the app hears of it, as a real
    // store's records would show it (tools that audit the buy flow use it).
    std::function<void(const PendingPurchase&)> onPaid;

    static PurchasingSettings fromEnvironment();
};

// The store on this machine, for as long as this object lives: its settings and the store the
// app has set up. initialize() reaches the one alive now (the latest made); without one the app
// hears that purchasing is unavailable. When it goes, the store goes as it does when the app is
// ended: nothing not answered yet is answered, and paid purchases wait in the ledger for the next.
class StoreStandIn : public platform::CurrentInstance<StoreStandIn> {
public:
    explicit StoreStandIn(PurchasingSettings settings = PurchasingSettings::fromEnvironment());
    ~StoreStandIn();
    const PurchasingSettings& settings() const { return settings_; }

    class Store;  // the store set up by the app (purchasing_stand_in.cpp)
    std::shared_ptr<Store>& store() { return store_; }

private:
    PurchasingSettings settings_;
    std::shared_ptr<Store> store_;
};

// The names of the controls of the confirmation sheet, for tests that press them.
inline constexpr const char* kConfirmPanel = "PurchaseSheet";
inline constexpr const char* kBuyButton = "PurchaseBuy";
inline constexpr const char* kCancelButton = "PurchaseCancel";

}  // namespace phone::purchasing
