/*
 * Gathers the services' settings from the environment and moves each group into the service it
 * configures; the share sheet takes none.
 */
#include "platform/phone/phone_services.h"

namespace phone {

PhoneSettings PhoneSettings::fromEnvironment() {
    // Filled by position, so the order must follow the fields of PhoneSettings.
    return {AnalyticsSettings::fromEnvironment(), ads::AdsSettings::fromEnvironment(),
            purchasing::PurchasingSettings::fromEnvironment(), review::ReviewSettings::fromEnvironment()};
}

PhoneServices::PhoneServices(PhoneSettings settings)
    : analytics_(std::move(settings.analytics)),
      ads_(std::move(settings.ads)),
      store_(std::move(settings.store)),
      review_(std::move(settings.review)) {}

}  // namespace phone
