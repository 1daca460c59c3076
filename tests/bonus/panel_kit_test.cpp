// The pieces the bonus panels are built from: their three-language texts read in the device's
// language by the same rule and through the same label block as the menus' labels.
#include "bonus/panel_kit.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/bonus/bonus_fixture.h"
#include "widgets/blocks.h"
#include "widgets/translate.h"

namespace bonustest {
namespace {

class PanelKit : public BonusScreenTest {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("LC_ALL")) savedLocale_ = v;
    }
    void TearDown() override {
        if (savedLocale_)
            setenv("LC_ALL", savedLocale_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> savedLocale_;
};

TEST_F(PanelKit, ThreeLanguageTextsReadInTheDevicesLanguage) {
    struct Case { const char* locale; const char* caption; const char* prompt; const char* later; };
    const Case cases[] = {
        {"en_GB.UTF-8", "Line win", "Tap the screen to exit", "Stop"},
        {"pt_BR.UTF-8", "Ganho na linha", "Toque na tela para sair", "Parar"},
        {"es_MX", "Premio de línea", "Toque la pantalla para salir", "Detener"},
        {"ca_ES.UTF-8", "Premio de línea", "Toque la pantalla para salir", "Detener"},
        {"fr_FR.UTF-8", "Line win", "Tap the screen to exit", "Stop"},
        {"C", "Line win", "Tap the screen to exit", "Stop"},
        // a language given by its name reads as the menus read it
        {"Portuguese", "Ganho na linha", "Toque na tela para sair", "Parar"},
        {"Spanish", "Premio de línea", "Toque la pantalla para salir", "Detener"},
    };
    boot();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        setenv("LC_ALL", c.locale, 1);
        const std::string name = "Panel" + std::to_string(++n);
        platform::GameObject& root = open(name, [](platform::GameObject& r) -> platform::GameObject& {
            bonus::kit::makePanelRoot(r);
            bonus::kit::plates(r);
            bonus::kit::hint(r, bonus::kit::kExitPrompt);
            return r;
        });
        EXPECT_EQ(d().text(name + "/PrizePlate/Caption"), c.caption);
        EXPECT_EQ(d().text(name + "/Hint"), c.prompt);
        // A text the screen writes later is cut the same way.
        bonus::kit::setPrompt(root, "Hint", "Stop|Parar|Detener");
        EXPECT_EQ(d().text(name + "/Hint"), c.later);
    }
}

// A screen that writes its prompt while it is being made (the bonus 2 screen reopened in its
// second round does) still has it read in the device's language once it shows.
TEST_F(PanelKit, APromptWrittenBeforeItIsFirstShownReadsInTheDevicesLanguage) {
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    boot();
    open("Panel", [](platform::GameObject& r) -> platform::GameObject& {
        bonus::kit::makePanelRoot(r);
        bonus::kit::hint(r, "Pick a kettle|Escolha um caldeirão|Elige un caldero");
        bonus::kit::setPrompt(r, "Hint", bonus::kit::kExitPrompt);
        return r;
    });
    EXPECT_EQ(d().text("Panel/Hint"), "Toque na tela para sair");
}

// Every label gets its translator from the one label block: a plain one where its text carries
// languages, a prompt's whatever its first text, none for a text of one language.
TEST_F(PanelKit, EachLabelGetsTheTranslatorItsTextNeeds) {
    struct Case { const char* text; widgets::Translator kind; bool plain; bool prompt; };
    const Case cases[] = {
        {"Prize|Prêmio|Premio", widgets::Translator::Plain, true, false},
        {"0", widgets::Translator::Plain, false, false},
        {"", widgets::Translator::Plain, false, false},
        {"0", widgets::Translator::Prompt, false, true},
        {"Stop|Parar|Detener", widgets::Translator::Prompt, false, true},
    };
    boot();
    platform::GameObject& root = d().scene().createUi("Labels");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::GameObject& o =
            widgets::label(root, std::to_string(++n), c.text, widgets::centred({0.f, 0.f}, {100.f, 40.f}),
                           bonus::kit::oneLine(30.f, {1.f, 1.f, 1.f, 1.f}), c.kind);
        EXPECT_EQ(o.get<widgets::Translate>() != nullptr, c.plain);
        EXPECT_EQ(o.get<widgets::TranslatePrompt>() != nullptr, c.prompt);
        int translators = 0;
        for (const auto& component : o.components())
            translators += dynamic_cast<const widgets::LabelTranslator*>(component.get()) != nullptr;
        EXPECT_EQ(translators, (c.plain || c.prompt) ? 1 : 0);
    }
}

}  // namespace
}  // namespace bonustest
