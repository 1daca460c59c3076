// The pieces the bonus panels are built from: their three-language texts read in the device's
// language by the same rule as the menus' labels.
#include "bonus/panel_kit.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/bonus/bonus_fixture.h"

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
        {"en_GB.UTF-8", "Prize", "Tap the screen to exit", "Stop"},
        {"pt_BR.UTF-8", "Prêmio", "Toque na tela para sair", "Parar"},
        {"es_MX", "Premio", "Toque la pantalla para salir", "Detener"},
        {"ca_ES.UTF-8", "Premio", "Toque la pantalla para salir", "Detener"},
        {"fr_FR.UTF-8", "Prize", "Tap the screen to exit", "Stop"},
        {"C", "Prize", "Tap the screen to exit", "Stop"},
        // a language given by its name reads as the menus read it
        {"Portuguese", "Prêmio", "Toque na tela para sair", "Parar"},
        {"Spanish", "Premio", "Toque la pantalla para salir", "Detener"},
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

}  // namespace
}  // namespace bonustest
