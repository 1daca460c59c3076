/*
 * Checks how the label language is chosen from the device's language setting and how a label
 * holding several languages is cut at its bars. The parts stand in the order English, Portuguese,
 * Spanish, and English is what both steps fall back on.
 */
#include "widgets/language.h"

#include <gtest/gtest.h>

namespace {

using widgets::Language;

constexpr const char* kExit = "Tap the screen to exit|Toque na tela para sair|Toque la pantalla para salir";

TEST(DeviceLanguage, PicksTheLabelLanguage) {
    // Both codes and English language names are accepted, with a region or encoding allowed after
    // the code. A matching start is not enough: "pts" reads as English. Catalan devices get the
    // Spanish labels.
    struct Case { const char* device; Language expected; };
    const Case cases[] = {
        {"pt", Language::Portuguese}, {"pt-BR", Language::Portuguese}, {"pt_PT.UTF-8", Language::Portuguese},
        {"Portuguese", Language::Portuguese},
        {"es", Language::Spanish}, {"es_MX", Language::Spanish}, {"Spanish", Language::Spanish},
        {"ca", Language::Spanish}, {"ca-ES", Language::Spanish}, {"Catalan", Language::Spanish},
        {"en", Language::English}, {"fr", Language::English}, {"French", Language::English},
        {"", Language::English}, {"C", Language::English}, {"pts", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(widgets::languageForDevice(c.device), c.expected) << c.device;
}

TEST(TranslateText, CutsThePartOfEachLanguage) {
    // At most two bars cut the text, so a third stays inside the Spanish part. A part that is
    // absent falls back to English, but one that is present and empty stays empty.
    struct Case { const char* text; Language lang; const char* expected; };
    const Case cases[] = {
        {kExit, Language::English, "Tap the screen to exit"},
        {kExit, Language::Portuguese, "Toque na tela para sair"},
        {kExit, Language::Spanish, "Toque la pantalla para salir"},
        // one bar: no Spanish part, so Spanish reads English
        {"Play|Jogar", Language::English, "Play"},
        {"Play|Jogar", Language::Portuguese, "Jogar"},
        {"Play|Jogar", Language::Spanish, "Play"},
        // a fourth part stays with the third
        {"a|b|c|d", Language::Spanish, "c|d"},
        {"a|b|c|d", Language::Portuguese, "b"},
        // empty parts give empty labels
        {"|b|c", Language::English, ""},
        {"a||c", Language::Portuguese, ""},
        {"a|b|", Language::Spanish, ""},
        // no bar: unchanged in every language
        {"RESGATAR 2000\nCRÉDITOS AGORA", Language::Spanish, "RESGATAR 2000\nCRÉDITOS AGORA"},
        {"", Language::Portuguese, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::translateText(c.text, c.lang), c.expected) << c.text << " / " << int(c.lang);
}

// This holds because the parts of kExit contain no bar. It would not for "a|b|c|d" in Spanish: the
// first pass gives "c|d", which a second would read as a label without a Spanish part and cut to
// "c".
TEST(TranslateText, SecondPassChangesNothing) {
    for (auto lang : {Language::English, Language::Portuguese, Language::Spanish}) {
        const std::string once = widgets::translateText(kExit, lang);
        EXPECT_EQ(widgets::translateText(once, lang), once);
    }
}

// 7 matches none of the three languages, so the call must still return a readable label.
TEST(TranslateText, UnknownLanguageValueReadsEnglish) {
    EXPECT_EQ(widgets::translateText(kExit, static_cast<Language>(7)), "Tap the screen to exit");
}

}  // namespace
