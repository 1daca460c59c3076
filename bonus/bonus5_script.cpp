/*
 * Shows a prize wheel whose result is known before it turns, and steers the animation to that
 * result. A button over the whole screen sends each tap to onScreenClick(), which acts on
 * wheelState: READY starts the spin, RUNNING ignores the tap, STOPPED leaves through the panel
 * host. The spin runs as two sequences side by side, one for the delayed music and one that turns
 * the wheel, fills in the prize and sets STOPPED. update() only animates the streaks and the glow.
 */
#include "bonus/bonus5_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "platform/loop/app.h"
#include "platform/ui/image.h"

namespace bonus {

using platform::GameObject;
using sounds::Cue;

namespace {

namespace geo {
constexpr platform::Vec2 kWheelPos{-330.f, -115.f};
constexpr float kWheel = 560.f;
constexpr platform::Vec2 kPointer{96.f, 128.f};
constexpr float kPointerOverlap = 40.f;  // the pointer's tip reaches into the rim
constexpr platform::Vec2 kBasePos{400.f, 30.f};
constexpr platform::Vec2 kBaseCaptionPos{400.f, 130.f};
constexpr platform::Vec2 kBaseSize{520.f, 150.f};
constexpr platform::Vec2 kResultPos{400.f, -90.f};
constexpr platform::Vec2 kResultSize{720.f, 90.f};
constexpr platform::Vec2 kPromptPos{400.f, -220.f};
constexpr platform::Vec2 kPromptSize{740.f, 130.f};
// The garland hangs along the top edge, and the plates below it.
constexpr platform::Vec2 kGarland{2400.f, 64.f};
constexpr float kPlatesDrop = 48.f;
}  // namespace geo

constexpr const char* kTurningPrompt = "Good luck!|Boa sorte!|¡Buena suerte!";

// A smooth step from 0 to 1 with no slope at either end, so motion driven by it starts and stops
// gently; 0.5 stays 0.5 and 0.25 becomes about 0.156.
float ease(float x) { return 3.f * x * x - 2.f * x * x * x; }
float clamp01(float x) { return std::clamp(x, 0.f, 1.f); }

}  // namespace

void Bonus5Script::start() {
    mm = PanelHost::find();
    if (!mm) return;
    const engine::SlotData& data = mm->panelSlot().data;
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(data.credit));
    if (auto* l = PrizeText.get()) l->setText(std::to_string(data.slotPrize));
    // Credit and slot prize were read above, before UpdateText() calls bonus5Pick(), so those
    // plates show the figures from before that call.
    UpdateText();
    // The prompt is built hidden and appears only here, so without a panel host the screen never
    // invites a tap.
    if (auto* t = txtTapScreen.get()) t->show();
}

void Bonus5Script::UpdateText() {
    if (!mm) return;
    (void)mm->panelSlot().bonus5Pick();
    if (auto* l = MultiplierText.get()) l->setText("x " + std::to_string(mm->panelSlot().getBonusValues()[0]));
}

std::int32_t Bonus5Script::getPrizeAngle() {
    if (!mm) return 0;
    (void)mm->panelSlot().bonus5Pick();
    // Sectors count from 1, so sector 1 gives 0 degrees, sector 5 gives 60 and sector 24 gives
    // 345.
    return mm->panelSlot().getBonusValues()[1] * 15 - 15;
}

void Bonus5Script::setPrompt(const char* text) {
    if (GameObject* t = txtTapScreen.get()) kit::setPrompt(*t, text);
}

void Bonus5Script::onScreenClick() {
    if (!mm) return;
    if (wheelState == WHEEL_STATE::STOPPED) {
        mm->EndBonus();
        return;
    }
    if (wheelState != WHEEL_STATE::READY) return;
    // The state changes before anything else happens, so another tap cannot start a second spin.
    wheelState = WHEEL_STATE::RUNNING;
    if (auto* t = txtTapScreen.get()) t->hide();
    if (GameObject* turning = object().findChild("Turning")) {
        kit::setPrompt(*turning, kTurningPrompt);
        turning->show();
    }
    if (GameObject* motion = object().find("Board/Motion")) motion->show();
    if (auto* b = btnPanel.get()) b->setInteractable(false);
    GameObject* w = wheel.get();
    fromRotation = w ? w->localRotation() : 0.f;
    mm->panelLog().line("Prize Angle: " + std::to_string(getPrizeAngle()));
    toRotation = float(getPrizeAngle());
    // Brings the start angle into 0 up to but not including 360 (725 becomes 5, -30 becomes 330),
    // so turns left over in the wheel's rotation do not change the length of the spin.
    float startAngle = fromRotation;
    while (startAngle >= 360.f) startAngle -= 360.f;
    while (startAngle < 0.f) startAngle += 360.f;
    // Whole turns are subtracted from the prize angle, which lengthens the spin without moving its
    // resting place. With sector 5 and 4 turns the target is 60 - 1440 = -1380 degrees, the same
    // position as 60.
    const std::int32_t turns = mm->panelRandomRange(4, 10);
    startSequence(PlaySpinSound());
    startSequence(StopTheWheel(startAngle, toRotation - float(turns) * 360.f, kSpinSeconds));
}

// Started together with StopTheWheel(), so the music comes in 0.6 seconds into the spin and is
// stopped by that other sequence.
platform::Sequence Bonus5Script::PlaySpinSound() {
    co_await platform::wait(0.6);
    if (mm) mm->cues().play(bonusGame("Bonus5").music);
}

// Needs mm to be set, which onScreenClick() checks before starting it. The angle is worked out
// from elapsed time rather than added up frame by frame, so frame rate does not alter the path.
platform::Sequence Bonus5Script::StopTheWheel(float fromAngle, float toAngle, float withinSeconds) {
    float passed = 0.f;
    while (passed < withinSeconds) {
        float t = clamp01(passed / withinSeconds);
        // Easing twice makes the slow start and the slow end longer: a quarter of the way through
        // the time, at 1.5 of 6 seconds, the wheel has covered only about 6.6% of its path, yet at
        // half time it is exactly halfway.
        t = ease(t);
        t = clamp01(t);
        t = ease(t);
        if (GameObject* w = wheel.get()) w->setLocalRotation(fromAngle + t * (toAngle - fromAngle));
        passed += app().deltaTime();
        co_await platform::nextFrame();
    }
    // Exactly on the prize, whatever the frames' lengths were.
    if (GameObject* w = wheel.get()) {
        // The parent's turn is taken off so that the wheel stands at toAngle in world terms; under
        // an unturned parent this is toAngle itself.
        const float parentTurn = w->parent() ? w->parent()->worldRotation() : 0.f;
        w->setLocalRotation(toAngle - parentTurn);
    }
    wheelState = WHEEL_STATE::STOPPED;
    mm->cues().stopMusic();
    mm->cues().play(Cue::Bonus5BGStop);
    (void)mm->panelSlot().bonus5Pick();
    const engine::SlotData& data = mm->panelSlot().data;
    // The prize is written only now that the wheel rests, so the plate does not give the result
    // away during the spin. The total in the sum below is the slot's own bonusPrize, not a product
    // worked out here.
    if (auto* l = BonusText.get()) l->setText(std::to_string(data.bonusPrize));
    // The sector at the pointer lights up, and the prize reads as the sum it is.
    if (auto* l = ResultText.get())
        l->setText(std::to_string(data.bonusValues[1]) + " × " + std::to_string(data.bonusValues[0]) + " = " +
                   std::to_string(data.bonusPrize));
    if (GameObject* lit = object().find("Board/SectorGlow")) lit->show();
    if (GameObject* motion = object().find("Board/Motion")) motion->hide();
    if (GameObject* turning = object().findChild("Turning")) turning->hide();
    if (auto* t = txtTapScreen.get()) t->show();
    // wheelState is already STOPPED when the button comes back, so the next tap leaves the screen.
    if (auto* b = btnPanel.get()) b->setInteractable(true);
    setPrompt(kit::kExitPrompt);
}

// "Motion" is a sibling of the wheel, not its child, so it has to copy the wheel's angle each
// frame.
void Bonus5Script::update() {
    // The streaks turn with the wheel while it turns; the lit sector glows on and off at rest.
    if (GameObject* motion = object().find("Board/Motion"); motion && motion->shownSelf())
        if (GameObject* w = wheel.get()) motion->setLocalRotation(w->localRotation());
    if (GameObject* lit = object().find("Board/SectorGlow"); lit && lit->shownSelf()) {
        glow_ += app().deltaTime();
        // Alpha swings between 0.30 and 1.00 about every 1.26 seconds. glow_ advances only while
        // the sector is shown, so the glow starts from 0.65.
        if (auto* img = lit->get<platform::Image>()) img->setAlpha(0.65f + 0.35f * std::sin(glow_ * 5.f));
    }
}

platform::Sequence Bonus5Script::initSpin() {
    if (auto* b = btnPanel.get()) b->setInteractable(false);
    if (auto* t = txtTapScreen.get()) t->hide();
    co_await platform::wait(2.0);
    if (auto* t = txtTapScreen.get()) t->show();
    if (auto* b = btnPanel.get()) b->setInteractable(true);
    setPrompt(kStopPrompt);
}

// Turns the wheel once, by as many degrees as the frame lasted in seconds, then waits; one call is
// not a continuous spin.
platform::Sequence Bonus5Script::spinWheel() {
    if (GameObject* w = wheel.get()) w->setLocalRotation(w->localRotation() - app().deltaTime());
    co_await platform::wait(0.5);
}

platform::Sequence Bonus5Script::EndBonuss() {
    if (mm)
        if (auto* l = BonusText.get()) l->setText(std::to_string(mm->panelSlot().data.bonusPrize));
    co_await platform::wait(1.0);
}

GameObject& buildBonus5(GameObject& root) {
    kit::makePanelRoot(root);
    GameObject& board = kit::coverPicture(root, "Board", art::bonusBackground(5));
    auto& script = root.add<Bonus5Script>();

    // The wheel is centred where the board's centre is offset, so it turns about its own middle.
    GameObject& w = kit::picture(board, "Wheel", art::kWheel, kit::centred(geo::kWheelPos, {geo::kWheel, geo::kWheel}));
    script.wheel = w.handle();
    // Over the wheel and not turning with it: the sector at the pointer lit once it rests, and
    // the streaks of its motion while it turns.
    kit::picture(board, "SectorGlow", art::kWheelSectorGlow, kit::centred(geo::kWheelPos, {geo::kWheel, geo::kWheel})).hide();
    // Same centre as the wheel but 4% larger, so the picture reaches 11.2 units past the wheel's
    // box on each side.
    kit::picture(board, "Motion", art::kWheelMotion, kit::centred(geo::kWheelPos, {geo::kWheel * 1.04f, geo::kWheel * 1.04f})).hide();
    // The pointer's centre works out at -115 + 280 + 64 - 40 = 189, which puts its lower edge at
    // 125, 40 units below the wheel's top at 165.
    kit::picture(board, "Pointer", art::kWheelPointer,
                 kit::centred({geo::kWheelPos.x, geo::kWheelPos.y + geo::kWheel * 0.5f + geo::kPointer.y * 0.5f - geo::kPointerOverlap},
                              geo::kPointer));

    kit::label(root, "BaseCaption", "Base|Base|Base", kit::centred(geo::kBaseCaptionPos, {520.f, 60.f}),
               kit::oneLine(40.f, palette::lilac));
    GameObject& base = kit::label(root, "MultiplierText", "x 0", kit::centred(geo::kBasePos, geo::kBaseSize),
                                  kit::oneLine(110.f, palette::moon, kit::Font::Display));
    script.MultiplierText = base.get<platform::Label>();
    GameObject& result = kit::label(root, "ResultText", "", kit::centred(geo::kResultPos, geo::kResultSize),
                                    kit::oneLine(64.f, palette::pumpkinLight, kit::Font::BodyBold));
    script.ResultText = result.get<platform::Label>();
    GameObject& prompt = kit::tapPrompt(root, "txtTapScreen", Bonus5Script::kStartPrompt,
                                        kit::centred(geo::kPromptPos, geo::kPromptSize), 44.f);
    prompt.get<platform::Label>()->setWrap(true);
    prompt.hide();
    script.txtTapScreen = prompt.handle();
    // Occupies the same rectangle as txtTapScreen, so the two must not be shown together;
    // onScreenClick() and StopTheWheel() swap them.
    GameObject& turning = kit::tapPrompt(root, "Turning", kTurningPrompt, kit::centred(geo::kPromptPos, geo::kPromptSize), 56.f);
    turning.get<platform::Label>()->setWrap(true);
    turning.hide();

    // The garland along the top edge, the plates hanging below it.
    kit::keepSafe(kit::picture(root, "Garland", art::kGarland, {widgets::kTop, {0.f, -geo::kGarland.y * 0.5f}, geo::kGarland}));
    kit::givePlates(root, script, true, "?");
    // The plates are looked up by name, so this has to follow givePlates(); a name that is not
    // found is skipped.
    for (const char* plate : {"PrizePlate", "BonusPlate", "CreditBox"})
        if (GameObject* o = root.findChild(plate)) o->rect().anchoredPosition.y -= geo::kPlatesDrop;

    // Over everything: the whole screen takes the taps.
    GameObject& panel = kit::fill(root, "btnPanel");
    // The click handler keeps a handle instead of a reference and looks the root up at each tap,
    // doing nothing if it no longer resolves.
    const platform::ObjectHandle rootHandle = root.handle();
    auto& button = panel.add<platform::Button>();
    button.onClick([rootHandle] {
        if (auto* r = rootHandle.get())
            if (auto* s = r->get<Bonus5Script>()) s->onScreenClick();
    });
    script.btnPanel = &button;
    return root;
}

}  // namespace bonus
