// The three languages a text can carry, and how the device's language picks one of them. The
// menus' translators, the bonus panels' prompts and the phone stand-ins' sheets all read their
// texts through these.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The language of the system as a two-letter code ("en", "pt", "es", ...), from LC_ALL, then
// LC_MESSAGES, then LANG ("pt_BR.UTF-8" -> "pt"); "en" when none says ("C" and "POSIX" too).
std::string systemLanguage();
// The same decision for given values (empty = unset), for tests.
std::string languageFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

// Always in this order inside a label's text: "English|Portuguese|Spanish".
enum class Language { English = 0, Portuguese = 1, Spanish = 2 };

// Maps the device's system language to the label language. Accepts an ISO 639 code with or
// without a region ("pt", "pt-BR", "es_MX", "ca") or an English language name ("Portuguese").
// Catalan speakers read the Spanish text; every other language reads English.
Language languageForDevice(std::string_view deviceLanguage);

// The piece of a three-language text for `language`. A text without a bar is returned unchanged;
// a third or later bar stays inside the Spanish text.
std::string translateText(std::string_view text, Language language);

// Whether a text carries more than one language (it has a bar), so a label of it wants translating.
bool carriesLanguages(std::string_view text);

}  // namespace platform
