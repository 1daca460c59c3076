/*
 * Turns environment variables into checked numbers, flags and words, with a fallback for whatever
 * does not parse. The typed readers share one path: raw fetches the text, a parser or word list
 * judges it, and refused logs a value that fails. The parse functions do not touch the environment
 * or the log, so they also serve text from elsewhere.
 */
#include "platform/settings/env_settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/base/float_text.h"

namespace platform::settings {
namespace {

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::string lower(std::string_view t) {
    std::string s;
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char c : t) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string rangeText(double min, double max) {
    return "a number from " + platform::shortestText(min) + " to " + platform::shortestText(max);
}

std::string rangeText(std::int64_t min, std::int64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

std::optional<double> parseNumber(std::string_view text, double min, double max) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+', and neither "inf" nor "nan" passes the finite check.
    double v = 0;
    if (!platform::readWholeNumber(text, v)) return std::nullopt;
    // NaN compares false with both bounds, so the range test alone would let it through. Both
    // bounds are themselves accepted.
    if (!std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Checking the end pointer refuses "12abc", where from_chars stops happily after 12; the error
    // code covers overflow and text without digits.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    if (v < min || v > max) return std::nullopt;
    return v;
}

std::optional<bool> parseFlag(std::string_view text) {
    const std::string t = lower(trimmed(text));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    return std::nullopt;
}

// Splits at the separator and parses each part: "1280X720" with 'x' and a count of 2 gives 1280
// and 720. An empty part fails in parseInteger, so "1280x" and "x720" are refused, as is empty
// text.
std::optional<std::vector<std::int64_t>> parseIntegers(std::string_view text, char separator, int count,
                                                       std::int64_t min, std::int64_t max) {
    std::vector<std::int64_t> out;
    const char sep = static_cast<char>(std::tolower(static_cast<unsigned char>(separator)));
    while (true) {
        std::size_t cut = 0;
        while (cut < text.size() && std::tolower(static_cast<unsigned char>(text[cut])) != sep) ++cut;
        auto v = parseInteger(text.substr(0, cut), min, max);
        if (!v) return std::nullopt;
        out.push_back(*v);
        // The last part has no separator after it; leaving here also keeps remove_prefix below
        // from running past the end.
        if (cut == text.size()) break;
        text.remove_prefix(cut + 1);
    }
    if (static_cast<int>(out.size()) != count) return std::nullopt;
    return out;
}

// A variable holding only spaces counts as set, so the numeric and flag readers refuse it with a
// log line instead of falling back silently.
std::optional<std::string> raw(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// For an integer the line reads like NAME="12abc" is not a whole number from 1 to 10; the default
// is used. An empty Log drops it.
void refused(const char* name, std::string_view value, std::string_view expected, const Log& log) {
    if (log) log(std::string(name) + "=\"" + std::string(value) + "\" is not " + std::string(expected) +
                 "; the default is used");
}

// The fallback is returned as given, without being checked against min and max.
double number(const char* name, double fallback, double min, double max, const Log& log) {
    const auto text = raw(name);
    if (!text) return fallback;
    if (auto v = parseNumber(*text, min, max)) return *v;
    refused(name, *text, rangeText(min, max), log);
    return fallback;
}

std::int64_t integer(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max, const Log& log) {
    const auto text = raw(name);
    if (!text) return fallback;
    if (auto v = parseInteger(*text, min, max)) return *v;
    refused(name, *text, rangeText(min, max), log);
    return fallback;
}

bool flag(const char* name, bool fallback, const Log& log) {
    const auto text = raw(name);
    if (!text) return fallback;
    if (auto v = parseFlag(*text)) return *v;
    refused(name, *text, "1 or 0 (true or false)", log);
    return fallback;
}

// Compares the raw text, so case and surrounding spaces count here, unlike in flag. The list of
// expected words grows during the search and is complete by the time nothing has matched.
std::string word(const char* name, std::string fallback, std::initializer_list<std::string_view> allowed,
                 const Log& log) {
    const auto text = raw(name);
    if (!text) return fallback;
    std::string expected = "one of";
    for (std::string_view w : allowed) {
        if (*text == w) return *text;
        expected += " \"" + std::string(w) + "\"";
    }
    refused(name, *text, expected, log);
    return fallback;
}

}  // namespace platform::settings
