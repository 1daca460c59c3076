// Banners of the stand-in: our own banner pictures at the bottom (or top) of the overlay, drawn
// while loaded and shown.
#include <algorithm>

#include "platform/loop/app.h"
#include "platform/ui/image.h"
#include "platform/phone/ads.h"
#include "platform/phone/ads_internal.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/overlay.h"
#include "platform/phone/phone_art.h"

namespace phone::ads {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

struct BannerView::State : detail::AdState<BannerView> {
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool shown = true;  // a new banner shows as soon as it has loaded
    platform::ObjectHandle object;

    bool mediumRectangle() const { return !size.adaptive && size == AdSize::mediumRectangle(); }

    // The height in dp of an adaptive banner for a layer of that size in layout units.
    static float adaptiveHeightDp(Vec2 layer) {
        const float widthDp = layer.x / kLayoutUnitsPerDp;
        const float heightDp = layer.y / kLayoutUnitsPerDp;
        return std::clamp(std::min(widthDp / 8.f, heightDp * 0.15f), 50.f, 90.f);
    }

    void refresh() {
        platform::App* app = platform::App::current();
        GameObject* obj = object.get();
        const bool visible = loaded && shown && !destroyed;
        if (!app) return;
        if (!visible) {
            if (obj) obj->hide();
            return;
        }
        if (!obj) obj = &build(*app);
        obj->show();
    }

    GameObject& build(platform::App& app) {
        GameObject& layer = overlay::layer(app);
        const Vec2 layerSize = overlay::layerSize(app);
        const char* name = mediumRectangle() ? kMediumRectangleObject : kBannerObject;
        GameObject& obj = layer.addUiChild(name);
        obj.setSiblingIndex(0);  // under every full-screen sheet of the overlay
        const float edge = position == AdPosition::Bottom ? 0.f : 1.f;
        if (size.adaptive) {
            obj.setAnchors({0.f, edge}, {1.f, edge});
            obj.setPivot({0.5f, edge});
            obj.rect().sizeDelta = {0.f, adaptiveHeightDp(layerSize) * kLayoutUnitsPerDp};  // full width
        } else {
            obj.setAnchors({0.5f, edge}, {0.5f, edge});
            obj.setPivot({0.5f, edge});
            obj.setSize({size.width * kLayoutUnitsPerDp, size.height * kLayoutUnitsPerDp});
        }
        obj.setAnchoredPosition({0.f, 0.f});
        obj.add<platform::Image>("", Color{0.05f, 0.04f, 0.1f, 1.f});
        GameObject& picture = obj.addUiChild("Picture");
        picture.stretchToParent();
        picture.add<platform::Image>(mediumRectangle() ? art::kBannerMediumRectangle : art::kBannerWide)
            .setPreserveAspect(true);
        // Marked as what it is: a house ad shown by a stand-in, a demonstration.
        GameObject& badge = obj.addUiChild("AdBadge", {90.f, 36.f});
        badge.setAnchors({0.f, 1.f}, {0.f, 1.f});
        badge.setPivot({0.f, 1.f});
        badge.setAnchoredPosition({6.f, -6.f});
        badge.add<platform::Image>("", Color{1.f, 0.8f, 0.2f, 1.f}).setCornerRadius(6.f);
        overlay::addText(badge, "Text", "Demo", {90.f, 36.f}, {0.f, 0.f}, 24.f, Color{0.1f, 0.1f, 0.1f, 1.f}, true);
        object = obj.handle();
        return obj;
    }
};

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) : state_(std::make_shared<State>()) {
    state_->unitId = std::move(unitId);
    state_->size = size;
    state_->position = position;
    state_->owner = this;
}

BannerView::~BannerView() {
    state_->owner = nullptr;
    destroy();
}

void BannerView::loadAd(const AdRequest&) {
    detail::loadFor<State>(state_, [](State& s) { s.refresh(); });  // drawn once loaded
}

void BannerView::show() {
    state_->shown = true;
    state_->refresh();
}

void BannerView::hide() {
    state_->shown = false;
    state_->refresh();
}

void BannerView::destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    if (platform::App::current()) {
        if (GameObject* obj = state_->object.get()) obj->destroy();
    }
    state_->object = {};
}

bool BannerView::isLoaded() const { return state_->ready(); }  // a banner is never used up

bool BannerView::isShowing() const {
    const GameObject* obj = state_->object.get();
    return isLoaded() && state_->shown && obj && obj->isShown();
}

}  // namespace phone::ads
