// The credit packs bought in the app: sets up the purchasing service the first time the store
// screen is shown, offers one buy operation per pack to the screen's buttons, and credits every
// completed purchase. The store screen's object carries it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "credits/credits_host.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/label.h"
#include "platform/phone/purchasing.h"

class Store : public platform::Component {
public:
    static constexpr std::array<const char*, 5> kProductIDConsumable = {
        "credits.product.1", "credits.product.2", "credits.product.3", "credits.product.4", "credits.product.5"};
    static constexpr std::array<std::uint32_t, 5> kPackCredits = {25000, 50000, 75000, 150000, 250000};
    static constexpr std::array<const char*, 5> kPackLines = {
        "COMPROU 25.000 CRÉDITOS!", "COMPROU 50.000 CRÉDITOS!", "COMPROU 75.000 CRÉDITOS!",
        "COMPROU 150.000 CRÉDITOS!", "COMPROU 250.000 CRÉDITOS!"};

    // Kept for the life of the app once the service is set up, shared by every Store.
    static phone::purchasing::StoreController* m_StoreController;
    static phone::purchasing::ExtensionProvider* m_StoreExtensionProvider;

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

    // Back to the start of a run (tests run several "runs" in one process).
    static void ResetForTests();

private:
    phone::purchasing::ProcessingResult CreditPack(const phone::purchasing::Product& product, std::size_t pack);
};
