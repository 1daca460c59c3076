/*
 * Checks event names and values, answering with an empty string or the first rule broken. Names
 * are checked byte by byte against ASCII; values are measured in code points through utf8Length.
 */
#include "platform/phone/event_rules.h"

namespace phone {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string checkName(std::string_view name, size_t maxLength) {
    // Must come first: front() below is undefined on an empty view.
    if (name.empty()) return "empty name";
    if (name.size() > maxLength) return "name longer than " + std::to_string(maxLength) + " characters";
    if (!isAsciiLetter(name.front())) return "name does not start with a letter";
    for (char c : name) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return "name has a character other than letters, digits and _";
    }
    return {};
}

long utf8Length(std::string_view s) {
    long count = 0;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t extra;
        // The lead byte tells how many continuation bytes follow; C0, C1 and anything above F4
        // cannot start a character.
        if (lead < 0x80) extra = 0;
        else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) extra = 1;
        else if ((lead & 0xF0) == 0xE0) extra = 2;
        else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) extra = 3;
        else return -1;
        // A lone C3 wants one more byte: 0 + 1 >= 1, so it is refused before s[i + k] reads past
        // the end.
        if (i + extra >= s.size() && extra > 0) return -1;  // cut short
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        }
        i += extra + 1;
        ++count;
    }
    return count;
}

std::string checkValue(std::string_view value) {
    const long n = utf8Length(value);
    if (n < 0) return "value is not valid UTF-8";
    // The negative case has to be gone by now: -1 as a size_t is huge and would be reported as too
    // long.
    if (static_cast<size_t>(n) > kMaxParameterValueLength) {
        return "value longer than " + std::to_string(kMaxParameterValueLength) + " characters";
    }
    return {};
}

}  // namespace phone
