// Sharing a screenshot: the whole screen or one interface object's box is captured at the end of
// the frame, written as "share_image.png" into the app's cache folder, and handed with an
// optional subject, text and link to the system share sheet. The operations are static and run
// on one instance living on the surviving object "SocialShareInstance": it lasts as long as its
// app, and what it was given (the debug image, the PNG writer) goes with it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/backend.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/scene/sequence.h"

namespace services {

struct SocialShareOptions {
    // 0: the share sheet was opened; -3: the picture could not be written.
    using OnSharedResult = std::function<void(int errorCode)>;

    std::string title;  // the share's subject
    std::string text;
    std::string link;
    OnSharedResult OnResult;
};

class SocialShare : public platform::Component {
public:
    static constexpr const char* kObjectName = "SocialShareInstance";
    static constexpr const char* kFileName = "share_image.png";

    using Picture = platform::Picture;
    using Options = std::optional<SocialShareOptions>;

    // An image element that shows each shared picture, whole, for inspection; empty unless set.
    // The picture lives on only while this image shows it.
    platform::Ref<platform::Image> imgDebug;

    static void ShareScreen(Options options);
    static void ShareScreenBox(platform::GameObject& box, Options options);
    static void ShareApp(std::unique_ptr<Picture> image, Options options);
    static void DebugImage(platform::Image* image);
    // The instance of the running app, made on first use; nullptr when no app runs.
    static SocialShare* GetSocialShareInstance();

    void InstanceShareScreen(Options options);
    void InstanceShareScreenBox(platform::GameObject& box, Options options);
    void InstanceShareApp(std::unique_ptr<Picture> image, Options options);

    // The file every share writes: <cache folder>/share_image.png.
    static std::filesystem::path SharePath();

    // The box's pixel rectangle (origin bottom left) from its world centre and size in pixels,
    // each cut toward zero.
    static platform::PixelRect BoxPixels(float px, float py, float w, float h);

    // Encodes a picture as PNG into a file; replaceable so tests can make writing fail. Empty:
    // the app's backend writes it.
    using PngWriter = std::function<bool(const Picture&, const std::string& path)>;
    PngWriter pngWriter;

private:
    platform::Sequence CreateScreenshotAndShare(platform::ObjectHandle box, bool hasBox, Options options);
    void InstanceShare(std::unique_ptr<Picture> image, const Options& options);
    bool WritePicture(const Picture& picture, const std::string& path) const;
    static std::unique_ptr<Picture> DuplicateTexture(const Picture& source);
};

}  // namespace services
