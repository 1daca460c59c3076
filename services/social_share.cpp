/*
 * Writes a picture to one fixed PNG path in the cache folder and opens the system share sheet on
 * it. The static operations find or create the component in the running app's scene and forward to
 * its Instance methods. Screen and box shares run as a sequence that captures after the frame is
 * drawn, while a ready picture goes straight on; both meet in InstanceShare. As every share uses
 * the same path, a later one replaces the earlier file. OnResult gets 0 once the sheet was asked
 * to open, or -3 when there is no folder or writing failed.
 */
#include "services/social_share.h"

#include <cmath>

#include "platform/loop/app.h"
#include "platform/loop/scene_instance.h"
#include "platform/base/float_text.h"
#include "platform/phone/folders.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/share_sheet.h"

namespace services {

namespace {

// Numbers as the log shows them: plain decimals (never an exponent, 100000 and not 1e+05), the
// shortest that read back as the same float.
std::string num(float v) { return platform::shortestFixedText(v); }

// What a static operation does when no app runs: says so, and shares nothing.
void refuseWithoutApp(const char* operation) { phone::log(std::string(operation) + ": no app is running, nothing shared"); }

}  // namespace

bool SocialShare::WritePicture(const Picture& picture, const std::string& path) const {
    // A set pngWriter replaces the backend entirely: its false is final, with no second try
    // through the app and no log line here.
    if (pngWriter) return pngWriter(picture, path);
    platform::App* app = platform::App::current();
    // Stays as the logged reason when no app runs, because the test below then stops before the
    // backend could fill it in.
    std::string error = "no app";
    if (app && app->backend().writePng(picture, path, &error)) return true;
    phone::log("PNG not written: " + error);
    return false;
}

std::filesystem::path SocialShare::SharePath() {
    const std::filesystem::path cache = phone::cacheFolder();
    // Without a cache folder the result stays empty, not a bare file name that would land in the
    // working directory; InstanceShare checks for exactly this.
    return cache.empty() ? std::filesystem::path() : cache / kFileName;
}

platform::PixelRect SocialShare::BoxPixels(float px, float py, float w, float h) {
    // Half the size is taken off the centre before cutting: centre 10 and width 25 give -2.5, so x
    // is -2 (not -3) and w is 25.
    return {static_cast<int>(std::trunc(px - w / 2.f)), static_cast<int>(std::trunc(py - h / 2.f)),
            static_cast<int>(std::trunc(w)), static_cast<int>(std::trunc(h))};
}

SocialShare* SocialShare::GetSocialShareInstance() {
    platform::App* app = platform::App::current();
    if (!app) return nullptr;
    if (auto* share = platform::componentOn<SocialShare>(app->scene(), kObjectName)) return share;
    // The object may exist without the component; adding it there avoids a second object of the
    // same name.
    if (platform::GameObject* obj = app->scene().find(kObjectName)) return &obj->add<SocialShare>();
    platform::GameObject& obj = app->scene().create(kObjectName);
    auto& share = obj.add<SocialShare>();
    // The instance holds imgDebug and pngWriter, so an object that went away with its screen would
    // take both along.
    obj.keepAcrossScreens();
    return &share;
}

void SocialShare::ShareScreen(Options options) {
    if (SocialShare* s = GetSocialShareInstance()) return s->InstanceShareScreen(std::move(options));
    refuseWithoutApp("ShareScreen");
}

void SocialShare::ShareScreenBox(platform::GameObject& box, Options options) {
    if (SocialShare* s = GetSocialShareInstance()) return s->InstanceShareScreenBox(box, std::move(options));
    refuseWithoutApp("ShareScreenBox");
}

void SocialShare::ShareApp(std::unique_ptr<Picture> image, Options options) {
    if (SocialShare* s = GetSocialShareInstance()) return s->InstanceShareApp(std::move(image), std::move(options));
    refuseWithoutApp("ShareApp");
}

void SocialShare::DebugImage(platform::Image* image) {
    if (SocialShare* s = GetSocialShareInstance()) {
        // Only remembers the image; a picture appears in it at the next share that is written.
        s->imgDebug = platform::Ref<platform::Image>(image);
        return;
    }
    refuseWithoutApp("DebugImage");
}

void SocialShare::InstanceShareScreen(Options options) {
    // The empty handle is never read, since hasBox is false.
    startSequence(CreateScreenshotAndShare({}, false, std::move(options)));
}

void SocialShare::InstanceShareScreenBox(platform::GameObject& box, Options options) {
    // The capture comes later, at the end of the frame, so the box travels as a handle that can
    // tell if it was destroyed meanwhile.
    startSequence(CreateScreenshotAndShare(box.handle(), true, std::move(options)));
}

void SocialShare::InstanceShareApp(std::unique_ptr<Picture> image, Options options) {
    // No frame to wait for: the file, the sheet and OnResult are all done before this returns.
    InstanceShare(std::move(image), options);
}

platform::Sequence SocialShare::CreateScreenshotAndShare(platform::ObjectHandle box, bool hasBox, Options options) {
    // The screen is complete only once the frame has been drawn.
    co_await platform::endOfFrame();

    platform::App* app = platform::App::current();
    if (!app) co_return;
    platform::PixelRect r{0, 0, app->screenSize().w, app->screenSize().h};
    if (hasBox) {
        platform::GameObject* obj = box.get();
        if (!obj) {
            phone::log("Share: the box to capture is gone");
            co_return;
        }
        const platform::Vec2 pos = obj->worldPosition();
        const platform::Vec2 scale = obj->lossyScale();
        const platform::Vec2 size = obj->rectSize();
        // The rectangle's size is unscaled: 200 wide at scale 1.5 covers 300 pixels, so a centre
        // at x 400 puts the left edge at 250.
        const float w = size.x * scale.x;
        const float h = size.y * scale.y;
        phone::log("x " + num(pos.x) + ", y " + num(pos.y) + ", w " + num(w) + ", h " + num(h));
        phone::log("rect " + num(size.x) + ", rect.lossyScale.x " + num(scale.x) + ", rect.rect.height " +
                   num(size.y) + ", rect.lossyScale.y " + num(scale.y));
        r = BoxPixels(pos.x, pos.y, w, h);
    }
    phone::log("x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", w " + std::to_string(r.w) + ", h " +
               std::to_string(r.h));
    auto picture = std::make_unique<Picture>(app->backend().capture(r));
    InstanceShare(std::move(picture), options);
}

void SocialShare::InstanceShare(std::unique_ptr<Picture> image, const Options& options) {
    if (!image) return;
    const std::string path = SharePath().string();
    if (path.empty()) {
        phone::log("Share: no private cache folder to write the picture in");
        if (options && options->OnResult) options->OnResult(-3);
        return;
    }
    phone::log(path);
    if (!WritePicture(*image, path)) {
        phone::log("Duplicated");
        // The copy is complete before the assignment frees the original it reads from. Writing is
        // tried once more with it, and a second failure is reported as -3.
        image = DuplicateTexture(*image);
        if (!WritePicture(*image, path)) {
            if (options && options->OnResult) options->OnResult(-3);
            return;
        }
    }
    // Written, the picture is needed only where it is shown: in the debug image (the whole
    // picture, for as long as that image shows it) and in the sheet's preview while it is open.
    std::shared_ptr<const Picture> shown(std::move(image));
    // Shares ownership by copying the pointer; the sheet's preview takes the last one by move, so
    // this has to come first.
    if (platform::Image* debug = imgDebug.get()) debug->setPicture(shown);
    phone::share::NativeShare share;
    share.addFile(path);
    share.setPreview(std::move(shown));
    if (options) {
        // Empty fields are not passed on, so the sheet gets no blank subject, text or link.
        if (!options->title.empty()) share.setSubject(options->title);
        if (!options->text.empty()) share.setText(options->text);
        if (!options->link.empty()) share.setUrl(options->link);
    }
    share.share();
    if (options && options->OnResult) options->OnResult(0);
}

std::unique_ptr<platform::Picture> SocialShare::DuplicateTexture(const Picture& source) {
    // Our pictures live in memory; the readable copy is a fresh picture with the same pixels.
    auto copy = std::make_unique<Picture>();
    copy->width = source.width;
    copy->height = source.height;
    copy->rgb = source.rgb;
    return copy;
}

}  // namespace services
