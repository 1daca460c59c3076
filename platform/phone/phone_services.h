// The phone's services for as long as this object lives. On this machine they are the local
// stand-ins: analytics, ads, the store, the review flow and the share sheet. `main` makes one
// before the app and lets it go after the app has gone; a test's fixture makes its own with the
// settings it needs, so nothing of one run is left for the next.
//
// The services' own entry points (ads.h, purchasing.h, review_flow.h, share_sheet.h,
// AnalyticsService::current) reach the one alive now. Without one they refuse, with a log line.
#pragma once

#include "platform/phone/ads_stand_in.h"
#include "platform/phone/analytics_service.h"
#include "platform/phone/purchasing_stand_in.h"
#include "platform/phone/review_flow.h"
#include "platform/phone/share_sheet.h"

namespace phone {

struct PhoneSettings {
    AnalyticsSettings analytics;
    ads::AdsSettings ads;
    purchasing::PurchasingSettings store;
    review::ReviewSettings review;

    // Each service's settings from its variables (see each header).
    static PhoneSettings fromEnvironment();
};

class PhoneServices {
public:
    explicit PhoneServices(PhoneSettings settings = PhoneSettings::fromEnvironment());
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    AnalyticsService& analytics() { return analytics_; }
    ads::AdsStandIn& ads() { return ads_; }
    purchasing::StoreStandIn& store() { return store_; }
    review::ReviewStandIn& review() { return review_; }
    share::ShareStandIn& share() { return share_; }

private:
    // Analytics goes last: the others may still log events as they go.
    AnalyticsService analytics_;
    ads::AdsStandIn ads_;
    purchasing::StoreStandIn store_;
    review::ReviewStandIn review_;
    share::ShareStandIn share_;
};

}  // namespace phone
