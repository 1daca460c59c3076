// Floating-point numbers to and from text, the way std::to_chars and std::from_chars do it:
// the shortest text that reads back as the same value, and a whole-text parse that takes no
// '+', spaces or hexadecimal, and the number a text starts with. Standard libraries without
// floating-point to_chars/from_chars (libc++ 14, the browser build's) get the same results from
// snprintf and strtod.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The finite number at the start of `text` as from_chars reads it (no '+', spaces or
// hexadecimal), by strtod: how many characters it took; 0 when there is none, it is out of a
// double's range, or "inf" or "nan" (and `v` is left as it was).
inline std::size_t readLeadingNumberByStrtod(std::string_view text, double& v) {
    std::size_t n = 0;
    while (n < text.size() && n < 400) {
        const char c = text[n];
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) break;
        ++n;
    }
    if (n == 0 || text.front() == '+') return 0;
    const std::string copy(text.substr(0, n));
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE) return 0;
    v = read;
    return std::size_t(end - copy.c_str());
}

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

inline std::size_t readLeadingNumber(std::string_view text, double& v) {
    double read = 0.0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (ec != std::errc() || !std::isfinite(read)) return 0;
    v = read;
    return std::size_t(p - text.data());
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

inline std::size_t readLeadingNumber(std::string_view text, double& v) { return readLeadingNumberByStrtod(text, v); }

#endif

}  // namespace platform
