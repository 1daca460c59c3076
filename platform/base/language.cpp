/*
 * Turns environment locale settings or a device's language tag into a language, and picks that
 * language's part out of a text joined with bars. systemLanguage reads the environment and leaves
 * the decision to languageFromLocale; languageForDevice narrows a tag to one of three languages,
 * the kind of value translateText takes. No state is kept, and an unknown device tag falls back to
 * English.
 */
#include "platform/base/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "pt-BR" / "pt_BR.UTF-8" -> "pt"; a name such as "portuguese" stays whole.
std::string primaryTag(std::string_view s) {
    std::string lower = lowerAscii(s);
    auto cut = lower.find_first_of("-_.@");
    return cut == std::string::npos ? lower : lower.substr(0, cut);
}

}  // namespace

std::string languageFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    // The first value set decides alone: LC_ALL=C gives "en" even when LANG is pt_BR.
    std::string_view v = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    const auto cut = v.find_first_of("_.@-");
    if (cut != std::string_view::npos) v = v.substr(0, cut);
    std::string code;
    for (char c : v) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code.empty() || code == "c" || code == "posix") return "en";
    // Length is not checked, so a name such as "portuguese" passes whole.
    for (char c : code)
        if (c < 'a' || c > 'z') return "en";
    return code;
}

std::string systemLanguage() {
    auto env = [](const char* n) {
        const char* v = std::getenv(n);
        return std::string_view(v ? v : "");
    };
    return languageFromLocale(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

Language languageForDevice(std::string_view deviceLanguage) {
    const std::string tag = primaryTag(deviceLanguage);
    if (tag == "pt" || tag == "por" || tag == "portuguese") return Language::Portuguese;
    if (tag == "es" || tag == "spa" || tag == "spanish") return Language::Spanish;
    if (tag == "ca" || tag == "cat" || tag == "catalan") return Language::Spanish;
    return Language::English;
}

std::string translateText(std::string_view s, Language language) {
    const auto a = s.find('|');
    if (a == std::string_view::npos) return std::string(s);
    // For "Play|Jogar|Jugar" a is 4 and b is 10, so Portuguese is the five characters from 5 and
    // Spanish is all from 11. With one bar, Portuguese takes the rest and Spanish falls back to
    // English.
    const auto b = s.find('|', a + 1);
    switch (language) {
        case Language::Portuguese:
            return std::string(b == std::string_view::npos ? s.substr(a + 1) : s.substr(a + 1, b - a - 1));
        case Language::Spanish:
            if (b != std::string_view::npos) return std::string(s.substr(b + 1));
            break;  // no Spanish part: the English one
        case Language::English:
            break;
    }
    return std::string(s.substr(0, a));
}

bool carriesLanguages(std::string_view text) { return text.find('|') != std::string_view::npos; }

}  // namespace platform
