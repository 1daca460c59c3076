// Builds one debug line from pieces. Callers check DebugLog::enabled() first, so nothing here
// runs while the log is off.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::detail {

inline void appendPiece(std::string& out, std::string_view text) { out.append(text); }
inline void appendPiece(std::string& out, const char* text) { out.append(text); }
inline void appendPiece(std::string& out, const std::string& text) { out.append(text); }

// Doubles in the general format with up to 15 significant digits.
inline void appendPiece(std::string& out, double value) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.15g", value);
    out.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

template <class T>
    requires std::is_integral_v<T>
void appendPiece(std::string& out, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "True" : "False");
    } else {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, res.ptr);
    }
}

template <class... Pieces>
std::string joinPieces(const Pieces&... pieces) {
    std::string out;
    (appendPiece(out, pieces), ...);
    return out;
}

}  // namespace engine::detail
