// Floating-point numbers to and from text, the way std::to_chars and std::from_chars do it:
// the shortest text that reads back as the same value, and a whole-text parse that takes no
// '+', spaces or hexadecimal. Standard libraries without floating-point to_chars/from_chars
// (libc++ 14, the browser build's) get the same results from snprintf and strtod.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

#if defined(__cpp_lib_to_chars)

inline std::string shortestText(double v) {
    char buf[32];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// Plain decimals, never an exponent (100000, not 1e+05).
inline std::string shortestFixedText(float v) {
    char buf[64];  // the largest float has 39 digits before the point
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

inline bool readWholeNumber(std::string_view text, double& v) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size();
}

#else

inline std::string shortestText(double v) {
    char buf[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

inline std::string shortestFixedText(float v) {
    char buf[128];
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

inline bool readWholeNumber(std::string_view text, double& v) {
    if (text.empty() || text.front() == '+') return false;
    for (char c : text) {
        const bool numeric = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
        if (!numeric) return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

#endif

}  // namespace platform
