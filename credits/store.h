// The credit packs bought in the app: sets up the purchasing service the first time the store
// screen is shown, offers one buy operation per pack to the screen's buttons, and credits every
// completed purchase. The store screen's object carries it; what is kept from one visit to the
// next lives in the app's StoreSession.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "credits/credits_host.h"
#include "platform/base/current_instance.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/phone/purchasing.h"

namespace credits {

class Store;
class StoreListenerLink;

// What the store keeps for the life of the app once the purchasing service is set up: the
// service's controller and the link the service calls back through. It lives on "m" beside the
// game manager and goes with its app; every Store reaches the one alive now, current() (nullptr
// when none is).
class StoreSession : public platform::Component, public platform::CurrentInstance<StoreSession> {
public:
    StoreSession();
    ~StoreSession() override;

    phone::purchasing::StoreController* controller = nullptr;
    phone::purchasing::ExtensionProvider* extensions = nullptr;
    // The purchasing service keeps its listener; this link hands each call to the Store shown now.
    std::shared_ptr<StoreListenerLink> link;
};

class Store : public platform::Component {
public:
    static constexpr std::array<const char*, 5> kProductIDConsumable = {
        "credits.product.1", "credits.product.2", "credits.product.3", "credits.product.4", "credits.product.5"};
    static constexpr std::array<std::uint32_t, 5> kPackCredits = {25000, 50000, 75000, 150000, 250000};
    static constexpr std::array<const char*, 5> kPackLines = {
        "COMPROU 25.000 CRÉDITOS!", "COMPROU 50.000 CRÉDITOS!", "COMPROU 75.000 CRÉDITOS!",
        "COMPROU 150.000 CRÉDITOS!", "COMPROU 250.000 CRÉDITOS!"};

    CreditsHost* gm = nullptr;
    // The label that shows the player's credit (set by the screen's layout; may stay empty).
    platform::Ref<platform::Label> CreditPlate;

    void start() override;
    void onDestroy() override;

    void InitializePurchasing();
    static bool IsInitialized();
    void BuyConsumable(std::int32_t idProduct);
    void BuyProductID(const std::string& productId);

    // What the purchasing service calls (through the listener, on the main thread).
    void OnInitialized(phone::purchasing::StoreController& controller, phone::purchasing::ExtensionProvider& extensions);
    void OnInitializeFailed(phone::purchasing::InitializationFailureReason reason);
    void OnInitializeFailed(phone::purchasing::InitializationFailureReason reason, const std::string& message);
    phone::purchasing::ProcessingResult ProcessPurchase(const phone::purchasing::PurchaseEvent& purchase);
    void OnPurchaseFailed(const phone::purchasing::Product& product, phone::purchasing::PurchaseFailureReason reason);

    void ShowCredit();

private:
    phone::purchasing::ProcessingResult CreditPack(const phone::purchasing::Product& product, std::size_t pack);
};

}  // namespace credits
