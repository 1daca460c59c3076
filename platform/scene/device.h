// Facts about the device and the two calls that leave the game: a web address, and quitting.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/language.h"  // systemLanguage()
#include "platform/render/backend.h"

namespace platform {

// "x,y,w,h" in pixels, origin bottom left, as VM_SAFE_AREA states a faked notch; the rectangle
// is cut to the screen. Nothing when the text is not four whole numbers within
// kMaxSafeAreaPixels of 0, when w or h is not positive, or when it leaves no area.
inline constexpr int kMaxSafeAreaPixels = 100000;
std::optional<PixelRect> parseSafeArea(std::string_view text, SizeI screen);

class Device {
public:
    // `quit` ends the app after this frame (the frame loop's own quit).
    Device(Backend& backend, std::function<void()> quit) : backend_(backend), quit_(std::move(quit)) {}

    SizeI screenSize() const;
    // The backend's safe area, unless VM_SAFE_AREA fakes one (both backends get it here).
    PixelRect safeArea() const;
    std::string language() const { return systemLanguage(); }

    // Hands the address to the system's browser; false when that failed (logged).
    bool openUrl(const std::string& url) const;
    // Ends the app after this frame, once the "before quit" hooks have run.
    void quit() const;

private:
    Backend& backend_;
    std::function<void()> quit_;
};

}  // namespace platform
