#include "platform/scene/device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/settings/env_settings.h"
#include "platform/base/toolkit_log.h"

namespace platform {

std::optional<PixelRect> parseSafeArea(std::string_view text, SizeI screen) {
    // Each number within a screen's reach, so that the sums below cannot overflow.
    const auto v = settings::parseIntegers(text, ',', 4, -kMaxSafeAreaPixels, kMaxSafeAreaPixels);
    if (!v) return std::nullopt;
    const int x = int((*v)[0]), y = int((*v)[1]), w = int((*v)[2]), h = int((*v)[3]);
    if (w <= 0 || h <= 0) return std::nullopt;
    // Cut to the screen.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(screen.w, x + w), y1 = std::min(screen.h, y + h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

SizeI Device::screenSize() const { return backend_.screenSize(); }

PixelRect Device::safeArea() const {
    if (const auto env = settings::raw("VM_SAFE_AREA")) {
        if (auto r = parseSafeArea(*env, screenSize())) return *r;
        settings::refused("VM_SAFE_AREA", *env, "x,y,w,h inside the screen", toolkitLog);
    }
    return backend_.safeArea();
}

namespace {
// Only web addresses go to the system opener: anything else (a file, a scheme that starts a
// program) could make the opener do more than show a page.
bool isWebAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}
}  // namespace

bool Device::openUrl(const std::string& url) const {
    if (!isWebAddress(url)) {
        toolkitLog("not opened, not a web address: " + url);
        return false;
    }
    if (!backend_.openUrl(url)) {
        toolkitLog("could not open " + url);
        return false;
    }
    return true;
}

void Device::quit() const {
    if (quit_) quit_();
}

}  // namespace platform
