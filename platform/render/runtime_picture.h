// Pictures made while the game runs (a screenshot to share), shown like any sprite.
//
// A picture is registered under a sprite name of its own, "runtime:<slot>:<generation>", that
// no asset can have: an Image draws it by that name, and the backends, told of every picture
// that comes and goes, draw it from memory. Asset names stay file names under the asset root;
// a picture is never handed to the backends as a path.
//
// The name lives as long as its RuntimePicture: whoever shows the picture holds the
// shared_ptr, and when the last holder lets go the backends release it. A new picture in the
// same place is a new generation with a new name, so a backend never shows a stale one.
// Everything here runs on the main thread, as drawing does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/backend.h"

namespace platform {

class RuntimePicture {
public:
    // Registers `picture` and tells every backend of it. `slot` says where the picture is shown
    // (see newRuntimePictureSlot); 0 for a picture of its own. Null (logged) for an empty picture
    // or one whose pixels do not match its size. The pixels must not change while registered.
    static std::shared_ptr<const RuntimePicture> make(std::shared_ptr<const Picture> picture, std::uint64_t slot = 0);

    ~RuntimePicture();
    RuntimePicture(const RuntimePicture&) = delete;
    RuntimePicture& operator=(const RuntimePicture&) = delete;

    const std::string& sprite() const { return sprite_; }
    const Picture& picture() const { return *picture_; }
    SizeI size() const { return {picture_->width, picture_->height}; }

private:
    struct Token {};

public:
    RuntimePicture(Token, std::string sprite, std::shared_ptr<const Picture> picture);

private:
    std::string sprite_;
    std::shared_ptr<const Picture> picture_;
};

// A fresh slot number for something that shows one runtime picture after another.
std::uint64_t newRuntimePictureSlot();

// Whether a sprite name is a runtime picture's (and so never a file name).
bool isRuntimePictureName(const std::string& sprite);
// The registered picture of that name; nullptr when there is none (released or never made).
const Picture* findRuntimePicture(const std::string& sprite);
std::size_t runtimePictureCount();

// Backends attach themselves when made and detach before they go. Attaching hands the new
// backend every picture registered so far.
void attachRuntimePictures(Backend& backend);
void detachRuntimePictures(Backend& backend);

}  // namespace platform
