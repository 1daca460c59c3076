/*
 * Plays both kettle rounds on one set of objects, with the engine deciding each result.
 * OnClick_X() makes the pick, then starts EndBonuss(), which lifts the kettles in timed steps and,
 * if the engine has moved to the second round, resets them for another press. readyToClick stays
 * false for that whole time, and gameOver is set when no round is left; update() closes the screen
 * on a tap only when both are true. Kettle motion is left to an Animator on each kettle, steered
 * by the flags goup and animate.
 */
#include "bonus/bonus2_script.h"

#include "assets/art_names.h"
#include "assets/palette.h"
#include "engine/slot_defs.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "platform/ui/animator.h"
#include "platform/loop/app.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "platform/scene/device.h"
#include "widgets/language.h"

namespace bonus {

using engine::SlotState;
using platform::GameObject;
using sounds::Cue;

namespace {

namespace geo {
constexpr float kStepX = 290.f;
constexpr float kRowY = -90.f;
constexpr platform::Vec2 kKettle{260.f, 300.f};
constexpr platform::Vec2 kPot{250.f, 250.f};
constexpr float kPotRestY = 10.f;
constexpr float kPotLiftedY = 250.f;  // how far a kettle rises off its picture
constexpr platform::Vec2 kPicturePos{0.f, -40.f};
constexpr platform::Vec2 kPicture{180.f, 180.f};
constexpr platform::Vec2 kAmountPos{0.f, -122.f};  // under the picture, on the floor
constexpr platform::Vec2 kAmount{280.f, 60.f};
constexpr float kAmountText = 40.f;
constexpr float kPickedAmountText = 52.f;
constexpr float kPickedScale = 1.15f;
// The row lies at -90, so pots at rest reach up to -90 + 10 + 125 = 45, below the card's lower
// edge at 170 - 100 = 70. Lifted pots span 35 to 285, so the card overlaps them.
constexpr platform::Vec2 kCardPos{0.f, 170.f};  // over the lifted kettles, clear of them at rest
constexpr platform::Vec2 kCard{1000.f, 200.f};
}  // namespace geo

// The bonus kettle is a "chaleira" in Portuguese: the reels' own icon is the cauldron.
constexpr const char* kBonus3Prompt =
    "One more kettle, richer prizes|Mais uma chaleira, prêmios maiores|Un caldero más, premios mayores";
constexpr const char* kLeadOnTitle =
    "The crowned frog leads on!|O sapo coroado leva adiante!|¡La rana coronada te lleva más lejos!";
constexpr const char* kLeadOnSubtitle = "Bonus 3: richer prizes|Bônus 3: prêmios maiores|Bono 3: premios mayores";
constexpr platform::Color kGreyed{0.45f, 0.45f, 0.55f, 1.f};

bool playing(SlotState s) { return s == SlotState::BONUS2 || s == SlotState::BONUS3; }

// "goup" lifts the pot off its picture, "animate" makes it shake while it is up.
platform::Animator& kettleAnimator(GameObject& kettle) {
    using platform::AnimProperty;
    using platform::AnimState;
    using platform::AnimTrack;
    // A picked kettle runs Rest, Rise and Shake while both flags are on, settles in Up when
    // animate is cleared, and returns through Fall to Rest when goup is cleared. The other kettles
    // get only goup, so they go from Rise to Up without shaking.
    auto& a = kettle.add<platform::Animator>();
    const float rest = geo::kPotRestY, up = geo::kPotLiftedY;
    a.addState(AnimState{"Rest", 0.2f, false, 1.f, {AnimTrack{"Pot", AnimProperty::PositionY, {{0.f, rest}}},
                                                     AnimTrack{"Pot", AnimProperty::Rotation, {{0.f, 0.f}}}}});
    // Eased out: quick off the ground, slowing as it reaches the top.
    a.addState(AnimState{"Rise", 0.45f, false, 1.f,
                         {AnimTrack{"Pot", AnimProperty::PositionY,
                                    {{0.f, rest}, {0.1f, rest + 0.38f * (up - rest)}, {0.2f, rest + 0.68f * (up - rest)},
                                     {0.3f, rest + 0.88f * (up - rest)}, {0.45f, up}}},
                          AnimTrack{"Pot", AnimProperty::Rotation, {{0.f, 0.f}, {0.2f, -6.f}, {0.45f, 0.f}}}}});
    a.addState(AnimState{"Up", 0.2f, false, 1.f, {AnimTrack{"Pot", AnimProperty::PositionY, {{0.f, up}}},
                                                  AnimTrack{"Pot", AnimProperty::Rotation, {{0.f, 0.f}}}}});
    // The first and last keys are equal, so a repeat starts without a jump. The pot tilts by 9 to
    // each side and bobs 14 units higher at each tilt.
    a.addState(AnimState{"Shake", 0.36f, true, 1.f,
                         {AnimTrack{"Pot", AnimProperty::Rotation,
                                    {{0.f, 0.f}, {0.09f, 9.f}, {0.18f, 0.f}, {0.27f, -9.f}, {0.36f, 0.f}}},
                          AnimTrack{"Pot", AnimProperty::PositionY,
                                    {{0.f, up}, {0.09f, up + 14.f}, {0.18f, up}, {0.27f, up + 14.f}, {0.36f, up}}}}});
    // Slow at first, then quick: 72 units go in the first 0.15 seconds and 160 in the next 0.13,
    // and the last 8 make a soft landing.
    a.addState(AnimState{"Fall", 0.35f, false, 1.f,
                         {AnimTrack{"Pot", AnimProperty::PositionY,
                                    {{0.f, up}, {0.15f, up - 0.3f * (up - rest)}, {0.28f, rest + 8.f}, {0.35f, rest}}},
                          AnimTrack{"Pot", AnimProperty::Rotation, {{0.f, 0.f}}}}});
    using C = platform::AnimCondition;
    a.addTransition({"Rest", "Rise", {C{"goup", true}}, false});
    a.addTransition({"Rise", "Fall", {C{"goup", false}}, false});
    a.addTransition({"Rise", "Shake", {C{"animate", true}}, true});
    a.addTransition({"Rise", "Up", {}, true});
    a.addTransition({"Up", "Shake", {C{"animate", true}}, false});
    a.addTransition({"Up", "Fall", {C{"goup", false}}, false});
    a.addTransition({"Shake", "Fall", {C{"goup", false}}, false});
    a.addTransition({"Shake", "Up", {C{"animate", false}}, false});
    a.addTransition({"Fall", "Rise", {C{"goup", true}}, false});
    a.addTransition({"Fall", "Rest", {}, true});
    a.setEntryState("Rest");
    return a;
}

void setFlag(GameObject* kettle, const char* flag, bool on) {
    if (!kettle) return;
    if (auto* a = kettle->get<platform::Animator>()) a->setBool(flag, on);
}

}  // namespace

void Bonus2Script::start() {
    mm = PanelHost::find();
    // With no play screen, flag stays 0 and mm null, so neither picks nor the exit tap are taken.
    if (!mm) return;
    // A game reopened in its second round (the app restarted in bonus 3) goes on in its scene.
    const SlotState state = mm->panelSlot().data.state;
    if (state == SlotState::BONUS3) {
        if (auto* bg = BGImageFor3.get()) bg->setSprite(Bonus3BGSprite);
        kit::setPrompt(object(), "Hint", kBonus3Prompt);
        if (GameObject* card = object().findChild("LeadOnCard")) card->show();
    }
    mm->cues().play(bonusGame("Bonus2").musicIn(state));
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(mm->panelSlot().data.credit));
    flag = 1;
}

void Bonus2Script::UpdateText() {
    if (!mm) return;
    if (auto* l = BonusText.get()) l->setText(std::to_string(mm->panelSlot().data.bonusPrize));
}

// unit is the bonus multiplier times the bet: a table entry of 3 with multiplier 2 and bet 10 pays
// 3 * 20 = 60. Value 4 is the frog only when b is 0; in bonus 3 it is a prize like the rest.
// Values outside 0 to 4 give an empty text and never reach the tables.
std::string Bonus2Script::kettleAmount(int b, int v, std::uint64_t unit) {
    if (b == 0 && v == 4) return "Bonus 3|Bônus 3|Bono 3";  // the crowned frog: on to the second round
    if (v < 0 || v > 4) return "";
    const std::uint64_t units = b == 1 ? engine::SlotDefs::BONUS3_PRIZES[std::size_t(v)]
                                       : engine::SlotDefs::BONUS2_PRIZES[std::size_t(v)];
    return std::to_string(units * unit);
}

GameObject* Bonus2Script::kettle(int k) const { return object().find("Panel/Kettle/" + std::to_string(k)); }

void Bonus2Script::OnClick_X(std::uint32_t i) {
    if (!readyToClick || gameOver || !mm || i < 1 || i > 5) return;
    engine::Slot& slot = mm->panelSlot();
    const SlotState state = slot.data.state;
    if (!playing(state)) return;  // no pick to make: the press is not taken
    const std::uint32_t position = i - 1;
    // One choice on the state at the press: a bonus 2 pick that leads on to bonus 3 is not
    // taken for a bonus 3 pick in the same press. A pick the engine refuses reveals nothing.
    const int b = state == SlotState::BONUS3 ? 1 : 0;
    if ((b == 1 ? slot.bonus3Pick(position) : slot.bonus2Pick(position)) != 0) return;
    mm->cues().play(Cue::ClickFrogBonus2);
    // Cleared before the sequence starts, so a second press during the reveal makes no second
    // pick; the sequence sets it again at its end.
    readyToClick = false;
    if (GameObject* card = object().findChild("LeadOnCard")) card->hide();
    kit::clearPrompt(object(), "Hint");  // nothing to ask while the kettles show what they held
    if (b == 1)
        if (auto* bg = BGImageFor3.get()) bg->setSprite(Bonus3BGSprite);
    startSequence(EndBonuss(int(position), b));
    // The pick has already moved the engine's state. After the frog it is BONUS3, still a playing
    // state, so gameOver stays false and one more press is taken.
    if (!playing(slot.data.state)) gameOver = true;
}

platform::Sequence Bonus2Script::EndBonuss(int i, int b) {
    const auto& values = mm->panelSlot().getBonusValues();
    const engine::SlotData& data = mm->panelSlot().data;
    const std::uint64_t unit = std::uint64_t(data.bonusMultiplier) * data.bet;
    // To reveal a kettle: its picture by the value it hid and what that value pays, shown, with
    // the kettle up off it; the picked kettle's lit, the others' greyed.
    auto reveal = [this, b, &values, unit, i](int k) {
        GameObject* kt = kettle(k);
        if (!kt) return;
        const int v = values[std::size_t(k - 1)];
        const bool picked = k == i + 1;
        if (GameObject* pic = kt->child(0)) {
            if (auto* img = pic->get<platform::Image>()) {
                // A value outside the table leaves the picture as it was; kettleAmount() gives it
                // an empty text.
                if (v >= 0 && v < 5) img->setSprite(b == 1 ? bonus3Images[v] : bonus2Imgages[v]);
                img->setColor(picked ? palette::white : kGreyed);
            }
            // Both cases are written out because the same pictures serve both rounds: a kettle
            // picked in bonus 2 but not in bonus 3 must go back to normal size, as its colours and
            // text size do.
            pic->setLocalScale(picked ? platform::Vec2{geo::kPickedScale, geo::kPickedScale} : platform::Vec2{1.f, 1.f});
            if (GameObject* amount = pic->findChild("Amount"))
                if (auto* l = amount->get<platform::Label>()) {
                    l->setText(widgets::translateText(kettleAmount(b, v, unit),
                                                      widgets::languageForDevice(app().device().language())));
                    l->setColor(picked ? palette::moon : palette::rgb(0x9a8fb8));
                    l->setFontSize(picked ? geo::kPickedAmountText : geo::kAmountText);
                }
            pic->show();
        }
        setFlag(kt, "goup", true);
    };

    setFlag(kettle(i + 1), "goup", true);
    setFlag(kettle(i + 1), "animate", true);
    co_await platform::wait(1.0);
    // Cleared before the picture shows, so the kettle stops shaking but stays up: goup is still
    // on.
    setFlag(kettle(i + 1), "animate", false);
    reveal(i + 1);
    co_await platform::wait(1.0);
    for (int k = 1; k <= 5; ++k) reveal(k);
    UpdateText();
    if (platform::AudioSource* coins = mm->cues().coinSource()) coins->stop();

    if (mm->panelSlot().data.state == SlotState::BONUS3) {
        mm->cues().stopMusic();
        mm->cues().play(bonusGame("Bonus2").musicIn(SlotState::BONUS3));
        // The card says why the game goes on; it stays until the second round's pick.
        if (GameObject* card = object().findChild("LeadOnCard")) card->show();
        co_await platform::wait(2.0);
        if (auto* bg = BGImageFor3.get()) bg->setSprite(Bonus3BGSprite);
        for (int k = 1; k <= 5; ++k) {
            GameObject* kt = kettle(k);
            if (!kt) continue;
            // Hidden so that the first round's prize is not seen while the pot comes down; the
            // second round's reveal shows it again with a bonus 3 picture.
            if (GameObject* pic = kt->child(0)) pic->hide();
            setFlag(kt, "goup", false);  // every kettle comes down over the new prizes
        }
        kit::setPrompt(object(), "Hint", kBonus3Prompt);
    }
    // Opens the screen to the next tap: a second-round pick if gameOver is false, the exit if it
    // is true.
    readyToClick = true;
    if (gameOver) kit::setPrompt(object(), "Hint", kit::kExitPrompt);
}

platform::Sequence Bonus2Script::StartAnimations() {
    for (int k = 1; k <= 5; ++k) {
        const double pause = 0.1 + 0.001 * double(mm ? mm->panelRandomRange(0, 401) : 200);
        co_await platform::wait(pause);
        setFlag(kettle(k), "animate", true);
    }
}

void Bonus2Script::update() {
    if (!app().pointerDown() || flag != 1 || !gameOver || !readyToClick || !mm) return;
    if (platform::AudioSource* coins = mm->cues().coinSource()) coins->stop();
    mm->cues().stopMusic();
    mm->EndBonus();
    // Moves off 1, so further taps fail the test above and EndBonus() is not asked for again.
    flag = 5;
}

// The other methods rely on the names and order set here: kettle() walks Panel, Kettle and the
// number, the animator tracks move the child called Pot, and the reveal takes the picture as child
// 0, so it must be added before the pot.
GameObject& buildBonus2(GameObject& root) {
    kit::makePanelRoot(root);
    GameObject& background = kit::coverPicture(root, "Background", art::bonusBackground(2));
    auto& script = root.add<Bonus2Script>();
    script.BGImageFor3 = background.get<platform::Image>();
    script.Bonus3BGSprite = art::bonusBackground(3);
    for (int v = 0; v < 5; ++v) {
        script.bonus2Imgages[std::size_t(v)] = art::bonus2Prize(v);
        script.bonus3Images[std::size_t(v)] = art::bonus3Prize(v);
    }

    GameObject& panel = kit::box(root, "Panel", kit::centred({0.f, 0.f}, {1600.f, 900.f}));
    GameObject& row = kit::box(panel, "Kettle", kit::centred({0.f, geo::kRowY}, {1500.f, 400.f}));
    const platform::ObjectHandle rootHandle = root.handle();
    for (int k = 1; k <= 5; ++k) {
        // k - 3 centres the five kettles at -580, -290, 0, 290 and 580. At 260 wide, neighbours
        // are 30 apart.
        GameObject& kt = kit::box(row, std::to_string(k), kit::centred({float(k - 3) * geo::kStepX, 0.f}, geo::kKettle));
        GameObject& pic = kit::picture(kt, "Picture", art::bonus2Prize(0), kit::centred(geo::kPicturePos, geo::kPicture));
        // Written in the device's language at each reveal (the frog's says where it leads).
        kit::label(pic, "Amount", "", kit::centred(geo::kAmountPos, geo::kAmount),
                   kit::oneLine(geo::kAmountText, palette::moon, kit::Font::Display));
        pic.hide();
        kit::picture(kt, "Pot", art::kKettle, kit::centred({0.f, geo::kPotRestY}, geo::kPot));
        kettleAnimator(kt);
        kt.add<platform::Button>().onClick([rootHandle, k] {
            if (auto* r = rootHandle.get())
                if (auto* s = r->get<Bonus2Script>()) s->OnClick_X(std::uint32_t(k));
        });
    }

    // The title card of the second round, over the lifted kettles.
    GameObject& card = kit::picture(root, "LeadOnCard", art::kTitleBanner, kit::centred(geo::kCardPos, geo::kCard));
    kit::label(card, "Title", kLeadOnTitle, kit::centred({0.f, 20.f}, {740.f, 60.f}),
               kit::oneLine(46.f, palette::white, kit::Font::Display));
    kit::label(card, "Subtitle", kLeadOnSubtitle, kit::centred({0.f, -24.f}, {680.f, 34.f}),
               kit::oneLine(26.f, palette::moonPale, kit::Font::BodyBold));
    // start() shows the card in a game reopened in bonus 3, EndBonuss() when the frog leads on;
    // OnClick_X() takes it down at the pick.
    card.hide();

    kit::givePlates(root, script, false, "?");
    kit::hint(root, "Pick a kettle|Escolha uma chaleira|Elige un caldero");
    return root;
}

}  // namespace bonus
