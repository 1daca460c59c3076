/*
 * Stands in for a window by keeping state in memory. Input gathers in pending_ until pollInput
 * hands it over as one frame's worth. Draw calls are stored between one beginFrame and the next,
 * so tests can read them after the frame ends. Sizes come from image files or from the runtime
 * pictures announced through updateRuntimePicture, and text is measured by a fixed formula instead
 * of a font.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/files/asset_root.h"
#include "platform/render/runtime_picture.h"
#include "platform/render/sprite_size.h"
#include "platform/base/toolkit_log.h"

namespace platform {
namespace {

bool assetNameStaysInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a whole segment of two dots is refused: "ui/../a.png" fails, "ui/a..b.png" passes.
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// The audio clock reads now_ through this object at each call, so it follows setTime.
HeadlessBackend::HeadlessBackend(SizeI screen) : screen_(screen), audio_([this] { return now_; }) {
    attachRuntimePictures(*this);
}

HeadlessBackend::~HeadlessBackend() { detachRuntimePictures(*this); }

void HeadlessBackend::queuePointerDown(Vec2 pixel) {
    // Keys add up between polls, but a second press before the next poll replaces the first.
    pending_.pointerDown = true;
    pending_.pointer = pixel;
}

void HeadlessBackend::queueKey(std::string name) { pending_.keysPressed.push_back(std::move(name)); }

void HeadlessBackend::queueQuit() { pending_.quitRequested = true; }

void HeadlessBackend::queueFocus(bool gained) {
    if (gained) pending_.focusGained = true;
    else pending_.focusLost = true;
}

InputFrame HeadlessBackend::pollInput() {
    InputFrame out = std::move(pending_);
    // Resetting makes each press, key and focus change arrive in one poll only.
    pending_ = InputFrame{};
    pending_.pointer = out.pointer;  // the pointer stays where it was
    return out;
}

PixelRect HeadlessBackend::safeArea() const {
    // Without a custom area the full screen is answered, following later size changes.
    if (customSafe_) return safe_;
    return {0, 0, screen_.w, screen_.h};
}

void HeadlessBackend::beginFrame(Color clear) {
    clear_ = clear;
    sprites_.clear();
    fills_.clear();
    texts_.clear();
}

void HeadlessBackend::drawSprite(const SpriteDraw& d) {
    if (recording_) sprites_.push_back(d);
}
void HeadlessBackend::drawFill(const FillDraw& d) {
    if (recording_) fills_.push_back(d);
}
void HeadlessBackend::drawText(const TextDraw& d) {
    if (recording_) texts_.push_back(d);
}

Picture HeadlessBackend::capture(PixelRect r) {
    Picture p;
    // The rectangle is cut to the screen, so the result may be smaller than asked: x = -10 with
    // width 30 gives 20 columns. With no overlap the picture is empty.
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(screen_.w, r.x + r.w), y1 = std::min(screen_.h, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return p;
    p.width = x1 - x0;
    p.height = y1 - y0;
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    // Only the clear colour is filled in; the recorded draws are not painted.
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
        p.rgb[i] = byte(clear_.r);
        p.rgb[i + 1] = byte(clear_.g);
        p.rgb[i + 2] = byte(clear_.b);
    }
    return p;
}

SizeI HeadlessBackend::spriteSize(const std::string& sprite) {
    // Checked first, so a runtime name does not reach the disk; one not currently held has size
    // zero.
    if (isRuntimePictureName(sprite)) {  // never a file
        auto it = runtime_.find(sprite);
        return it == runtime_.end() ? SizeI{0, 0} : it->second;
    }
    // Names that could leave the asset folder are refused, as the window refuses them.
    if (!assetNameStaysInside(sprite)) {
        toolkitLog("Sprite name refused (outside the asset folder): " + sprite);
        return {0, 0};
    }
    return readSpriteSize(assetPath(sprite));
}

void HeadlessBackend::updateRuntimePicture(const std::string& name, const Picture* picture) {
    if (!picture) {
        runtime_.erase(name);
        return;
    }
    runtime_[name] = {picture->width, picture->height};
    // Counts each delivery, including a repeat under the same name, but not removals.
    ++runtimeReceived_;
}

Vec2 HeadlessBackend::measureText(const std::vector<TextRun>& runs, const std::string&, float sizePx) {
    size_t longest = 0, current = 0;
    // Starting at one gives empty text the height of a line.
    int lines = 1;
    for (auto& r : runs)
        for (unsigned char c : r.text) {
            if (c == '\n') {
                ++lines;
                current = 0;
                continue;
            }
            if ((c & 0xC0) != 0x80) ++current;  // count characters, not UTF-8 bytes
            longest = std::max(longest, current);
        }
    // The widest line sets the width: "ab\ncde" at size 20 measures 30 by 48.
    return {static_cast<float>(longest) * sizePx * 0.5f, static_cast<float>(lines) * sizePx * 1.2f};
}

bool HeadlessBackend::openUrl(const std::string& url) {
    // Recorded whichever result the test has set.
    urls_.push_back(url);
    return openUrlOk_;
}

}  // namespace platform
