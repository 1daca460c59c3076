// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
#pragma once

namespace platform {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
