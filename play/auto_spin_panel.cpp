/*
 * Builds and runs the panel where the player sets up automatic spins. The builder lays out the
 * controls under a veil and puts the component on that veil, where the press handlers look it up.
 * The count, switch and stepper handlers change one working choice, then redraw the controls from
 * it, so the picture follows the data. Opening loads a choice into the panel; starting closes the
 * panel and hands the edited choice to the callback.
 */
#include "play/auto_spin_panel.h"

#include <algorithm>
#include <string>

#include "assets/art_names.h"
#include "assets/cues.h"
#include "assets/palette.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "play/auto_spin_geometry.h"
#include "play/play_host.h"
#include "widgets/language.h"
#include "widgets/screen_blocks.h"

namespace play {

namespace g = geometry::autospin;
namespace ui = widgets::ui;
using platform::GameObject;

namespace {

// The index of `value` in `table`, or 0 when it is not there.
template <std::size_t N>
std::size_t indexIn(const std::array<std::uint32_t, N>& table, std::uint32_t value) {
    const auto it = std::find(table.begin(), table.end(), value);
    return it == table.end() ? 0 : std::size_t(it - table.begin());
}

template <std::size_t N>
std::uint32_t stepIn(const std::array<std::uint32_t, N>& table, std::uint32_t value, int by) {
    // The index is made signed before the step is added, so stepping down from 0 gives -1 and is
    // clamped instead of wrapping. In the win table, 250 stands at index 2 and a step of 1 gives
    // 500; at 10000 another step up changes nothing. A value missing from the table steps from
    // index 0, so one step up gives 100.
    const int i = std::clamp(int(indexIn(table, value)) + by, 0, int(N) - 1);
    return table[std::size_t(i)];
}

std::string countCaption(int spins) { return spins == 0 ? "∞" : std::to_string(spins); }

void setSwitch(platform::Button* b, bool on) {
    const char* kind = on ? "check_on" : "check_off";
    // The resting picture is set on the Image, the pressed and disabled ones on the Button. Both
    // must change together, or a press would show the other state's picture.
    b->object().get<platform::Image>()->setSprite(art::button(kind));
    b->setSpriteLook(art::button(kind, art::Look::Pressed), art::button(kind, art::Look::Disabled));
}

}  // namespace

void AutoSpinPanel::open(const AutoSpinChoice& last) {
    choice_ = last;
    // The controls are brought up to date before the veil shows, so the previous choice is not
    // seen.
    showChoice();
    view_.veil->show();
}

void AutoSpinPanel::close() { view_.veil->hide(); }

bool AutoSpinPanel::isOpen() const { return view_.veil->shownSelf(); }

void AutoSpinPanel::click() {
    // With no host found the press is silent, but the caller's work still goes on.
    if (PlayHost* host = PlayHost::find()) host->play(sounds::Cue::ButtonClick);
}

void AutoSpinPanel::chooseCount(std::size_t index) {
    click();
    // An index outside the table leaves the count as it was.
    if (index < kAutoSpinCounts.size()) choice_.spins = kAutoSpinCounts[index];
    showChoice();
}

void AutoSpinPanel::toggleStopOnBonus() {
    click();
    choice_.stopOnBonus = !choice_.stopOnBonus;
    showChoice();
}

void AutoSpinPanel::toggleStopOnJackpotOrSena() {
    click();
    choice_.stopOnJackpotOrSena = !choice_.stopOnJackpotOrSena;
    showChoice();
}

void AutoSpinPanel::stepWinLimit(int by) {
    click();
    choice_.stopOnWinAtLeast = stepIn(kAutoSpinWinLimits, choice_.stopOnWinAtLeast, by);
    showChoice();
}

void AutoSpinPanel::stepLossLimit(int by) {
    click();
    choice_.stopBelowCredit = stepIn(kAutoSpinLossLimits, choice_.stopBelowCredit, by);
    showChoice();
}

void AutoSpinPanel::startSpins() {
    // A call while the panel is closed does nothing, so a repeated press cannot start a second
    // run.
    if (!isOpen()) return;
    // Closing comes before the callback, so the callback runs with the panel already hidden and
    // may open it again.
    close();
    if (onStart_) onStart_(choice_);
}

// Redraws from choice_ whichever part of it changed, so a handler only has to alter the choice and
// call this.
void AutoSpinPanel::showChoice() {
    for (std::size_t i = 0; i < kAutoSpinCounts.size(); ++i) {
        platform::Button* b = view_.counts[i];
        // A count that is not among those offered leaves all the buttons in the unchosen look.
        const bool chosen = kAutoSpinCounts[i] == choice_.spins;
        const char* kind = chosen ? "menu" : "menu_alt";
        b->object().get<platform::Image>()->setSprite(art::button(kind));
        b->setSpriteLook(art::button(kind, art::Look::Pressed), art::button(kind, art::Look::Disabled));
        // The caption is found by its child's name; a button without that child only misses the
        // colour change.
        if (auto* text = b->object().findChild("Text"))
            text->get<platform::Label>()->setColor(chosen ? palette::textDark : palette::textLight);
    }
    setSwitch(view_.stopOnBonus, choice_.stopOnBonus);
    setSwitch(view_.stopOnJackpotOrSena, choice_.stopOnJackpotOrSena);
    // Read at each redraw, so the word shown for a limit of 0 follows the device's language at
    // that moment.
    const widgets::Language language = widgets::languageForDevice(app().device().language());
    auto limitText = [language](std::uint32_t n) {
        return n == 0 ? widgets::translateText("Off|Desligado|Apagado", language) : std::to_string(n);
    };
    view_.winLimit->setText(limitText(choice_.stopOnWinAtLeast));
    view_.lossLimit->setText(limitText(choice_.stopBelowCredit));
}

AutoSpinPanel& buildAutoSpinPanel(GameObject& canvas, AutoSpinPanel::OnStart onStart) {
    GameObject& veil = ui::veil(canvas, "AutoSpinPanel");
    GameObject& safe = ui::fill(veil, "SafeArea");
    GameObject& panel = ui::panel(safe, "Panel", g::kPanel);
    AutoSpinPanelView v;
    v.veil = &veil;
    // The handlers reach the panel's component, made last, through the veil that carries it.
    GameObject* owner = &veil;
    // Turns an operation on the panel into a press handler. The captures are by value because the
    // handler is called after this function has returned, when its locals are gone. The component
    // is looked up at each press, and the press does nothing if there is none.
    auto on = [owner](auto op) {
        return [owner, op] {
            if (auto* p = owner->get<AutoSpinPanel>()) op(*p);
        };
    };
    ui::label(panel, "Title", "AUTO-SPIN|GIRO AUTOMÁTICO|GIRO AUTOMÁTICO", g::kTitle,
              {g::kTitleSize, palette::textAccent, ui::Font::Display});
    GameObject& close = ui::backAction(ui::button(panel, "Close", "", g::kClose, ui::ButtonStyle::Close,
                                                  on([](AutoSpinPanel& p) {
                                                      p.click();
                                                      p.close();
                                                  })));
    v.close = close.get<platform::Button>();

    for (std::size_t i = 0; i < kAutoSpinCounts.size(); ++i) {
        // Index 2 is the middle of the five counts, so x runs -320, -160, 0, 160, 320. A different
        // number of counts needs another middle index to keep the row centred.
        const float x = (float(i) - 2.f) * g::kCountStepX;
        const int spins = kAutoSpinCounts[i];
        GameObject& b = ui::button(panel, spins == 0 ? "CountUntilStopped" : "Count" + std::to_string(spins),
                                   countCaption(kAutoSpinCounts[i]), ui::centred({x, g::kCountsY}, g::kCountSize),
                                   ui::ButtonStyle::Secondary, on([i](AutoSpinPanel& p) { p.chooseCount(i); }),
                                   g::kCountCaptionSize);
        // The button must sit at the same index as its count: showChoice pairs the two arrays by
        // position.
        v.counts[i] = b.get<platform::Button>();
    }

    // One line each, drawn smaller where a language's words are longer.
    const ui::TextStyle rowStyle{g::kRowTextSize, palette::textLight, ui::Font::BodyBold, platform::TextAlign::Left, false};
    // Rows count downwards from 0: the four rows stand at y = 62, -12, -86 and -160.
    auto row = [&](int k) { return g::kRowsTopY - float(k) * g::kRowStepY; };
    // Builds a switch with its text and returns the button for the view. The on or off picture is
    // not set here; showChoice gives it.
    auto switchRow = [&](int k, const std::string& name, const std::string& text, auto op) {
        GameObject& b = ui::button(panel, name, "", ui::centred({g::kSwitchX, row(k)}, g::kSwitchSize),
                                   ui::ButtonStyle::Back, on(op));
        ui::label(panel, name + "Text", text, ui::centred({g::kRowText.pos.x, row(k)}, g::kRowText.size), rowStyle);
        return b.get<platform::Button>();
    };
    v.stopOnBonus = switchRow(0, "StopOnBonus", "Stop on any bonus game|Parar em qualquer bônus|Parar en cualquier bono",
                              [](AutoSpinPanel& p) { p.toggleStopOnBonus(); });
    v.stopOnJackpotOrSena =
        switchRow(1, "StopOnJackpotOrSena",
                  "Stop on a jackpot or a Sena prize|Parar num jackpot ou prêmio da Sena|Parar en un jackpot o premio de la Sena",
                  [](AutoSpinPanel& p) { p.toggleStopOnJackpotOrSena(); });
    // Builds a text, a minus button, a plus button and the value between them, and returns the
    // value's label for the view. One operation serves both buttons, called with -1 or 1; the ends
    // of the range are left to the clamp in stepIn.
    auto stepperRow = [&](int k, const std::string& name, const std::string& text, auto step) {
        ui::label(panel, name + "Text", text, ui::centred({g::kStepperText.pos.x, row(k)}, g::kStepperText.size),
                  rowStyle);
        GameObject& down = ui::button(panel, name + "Down", "", ui::centred({g::kStepDownX, row(k)}, g::kSwitchSize),
                                      ui::ButtonStyle::Back, on([step](AutoSpinPanel& p) { step(p, -1); }));
        GameObject& up = ui::button(panel, name + "Up", "", ui::centred({g::kStepUpX, row(k)}, g::kSwitchSize),
                                    ui::ButtonStyle::Back, on([step](AutoSpinPanel& p) { step(p, 1); }));
        for (GameObject* b : {&down, &up}) {
            const char* kind = b == &down ? "minus" : "plus";
            // Set once here, since showChoice changes only a stepper's value and not its buttons.
            b->get<platform::Image>()->setSprite(art::button(kind));
            b->get<platform::Button>()->setSpriteLook(art::button(kind, art::Look::Pressed),
                                                      art::button(kind, art::Look::Disabled));
        }
        GameObject& value = ui::label(panel, name, "0", ui::centred({g::kStepValueX, row(k)}, g::kStepValueSize),
                                      {g::kStepValueTextSize, palette::textMoney, ui::Font::BodyBold,
                                       platform::TextAlign::Center, false});
        return value.get<platform::Label>();
    };
    v.winLimit = stepperRow(2, "WinLimit", "Stop on a win of at least|Parar num prêmio de pelo menos|Parar en un premio de al menos",
                            [](AutoSpinPanel& p, int by) { p.stepWinLimit(by); });
    v.lossLimit = stepperRow(3, "LossLimit", "Stop if the credit falls below|Parar se o crédito cair abaixo de|Parar si el crédito baja de",
                             [](AutoSpinPanel& p, int by) { p.stepLossLimit(by); });

    GameObject& start = ui::button(panel, "Start", "Start|Iniciar|Iniciar", g::kStart, ui::ButtonStyle::Primary,
                                   on([](AutoSpinPanel& p) {
                                       // startSpins makes no sound itself, unlike the methods that
                                       // change the choice, so the click is played here.
                                       p.click();
                                       p.startSpins();
                                   }),
                                   g::kStartCaptionSize);
    v.start = start.get<platform::Button>();
    // Hidden from the start: the controls show no real choice until open has filled them in.
    veil.hide();
    // Added only when the view is complete, because showChoice uses its pointers without checking
    // them.
    return veil.add<AutoSpinPanel>(v, std::move(onStart));
}

}  // namespace play
