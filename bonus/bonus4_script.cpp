/*
 * Builds a screen on which a running jaguar uncovers a number digit by digit, and drives it from
 * one coroutine. buildBonus4() creates the objects and leaves their handles in the script; start()
 * then has the slot make its pick and starts EndBonuss(). That sequence alternates between running
 * the jaguar to the next place and showing a digit there, and near its end sets gameover. update()
 * polls for that flag and a tap before handing control back to the panel host.
 */
#include "bonus/bonus4_script.h"

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "platform/ui/animator.h"
#include "platform/loop/app.h"
#include "platform/ui/image.h"

namespace bonus {

using platform::GameObject;

namespace {

// In camera units from the window's centre (the window is 10 units high).
namespace geo {
constexpr float kJaguarStartX = 6.5f;
constexpr float kJaguarY = -2.1f;
// Index 0 is the rightmost place because the jaguar comes from the right and must meet the units
// first. From start to finish the legs are 4.1, 2.4, 2.4 and 3.6 units, 12.5 in all, so at 3 units
// a second the run takes about 4.2 seconds.
constexpr float kPlaceX[3] = {2.4f, 0.f, -2.4f};  // units, tens, hundreds
constexpr float kPlaceY = 0.9f;
constexpr float kFinishX = -6.0f;
constexpr float kFinishY = -1.5f;
constexpr platform::Vec2 kJaguar{4.4f, 2.5f};
constexpr platform::Vec2 kDigit{1.6f, 2.4f};
constexpr platform::Vec2 kFinish{1.0f, 3.0f};
constexpr platform::Vec2 kMultiplierPos{5.3f, 0.9f};
constexpr platform::Vec2 kMultiplierSize{3.2f, 1.4f};
constexpr float kMultiplierText = 1.1f;
}  // namespace geo

constexpr int kRunFrames = art::kJaguarRunFrames;
constexpr float kStrideSeconds = 0.36f;  // one stride of the running frames

}  // namespace

void Bonus4Script::start() {
    mm = PanelHost::find();
    if (!mm) return;
    engine::Slot& slot = mm->panelSlot();
    mm->cues().play(bonusGame("Bonus4").music);
    // The credit is read before bonus4Pick() runs, so the plate shows the figure as it stood
    // before the pick.
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(slot.data.credit));
    (void)slot.bonus4Pick();
    if (auto* l = xMultiplier.get())
        l->setText("x " + std::to_string(std::uint32_t(slot.data.bet) * std::uint32_t(slot.data.bonusMultiplier)));
    startSequence(EndBonuss());
}

void Bonus4Script::UpdateText() {
    if (!mm) return;
    if (auto* l = BonusText.get()) l->setText(std::to_string(mm->panelSlot().data.bonusPrize));
}

platform::Sequence Bonus4Script::runTo(platform::ObjectHandle target) {
    // Every leg works on the same budget_, so distance left over at one target counts towards the
    // next.
    co_await kit::glide(Jaguar, kit::Axis::X, target, 0.f, kSpeed, &budget_);
}

platform::Sequence Bonus4Script::EndBonuss() {
    const std::string digits = std::to_string(mm->panelSlot().getBonusValues()[0]);
    int l = int(digits.size()) - 1;
    budget_ = 0.f;
    // Digits are taken from the end of the text: 275 shows 5, then 7, then 2. A shorter number
    // ends the loop early and leaves its higher places hidden.
    for (int place = 0; place < 3 && l >= 0; ++place) {
        co_await runTo(Spriteshows[std::size_t(place)]);
        if (GameObject* shown = Spriteshows[std::size_t(place)].get()) {
            const int digit = digits[std::size_t(l)] - '0';
            // A character outside 0 to 9 leaves the picture at the 0 that buildBonus4() gave it;
            // the place is shown all the same.
            if (auto* img = shown->get<platform::Image>(); img && digit >= 0 && digit <= 9)
                img->setSprite(numbers[std::size_t(digit)]);
            shown->show();
        }
        l = l - 1;
    }
    co_await runTo(Jaguar_final);
    // "Stand" also puts the body back at height 0, since the run may end in the middle of a bob.
    if (GameObject* jaguar = Jaguar.get())
        if (auto* a = jaguar->get<platform::Animator>()) a->play("Stand");
    mm->cues().stopMusic();
    UpdateText();
    co_await platform::wait(0.5);
    UpdateText();
    // From here a tap closes the screen; the wait at the end of the sequence does not hold it
    // back.
    gameover = true;
    kit::setPrompt(object(), "Hint", kit::kExitPrompt);
    co_await platform::wait(1.0);
}

void Bonus4Script::update() {
    // Taps during the run are not remembered. flag is set before EndBonus() is called, so later
    // frames cannot ask to close again.
    if (!app().pointerDown() || !gameover || flag != 0 || !mm) return;
    flag = 5;
    mm->EndBonus();
}

GameObject& buildBonus4(GameObject& root) {
    kit::makePanelRoot(root);
    kit::coverPicture(root, "Board", art::bonusBackground(4));
    auto& script = root.add<Bonus4Script>();
    const float u = kit::layoutPerCameraUnit(root);
    auto at = [u](float x, float y) { return platform::Vec2{x * u, y * u}; };
    auto sized = [u](platform::Vec2 s) { return platform::Vec2{s.x * u, s.y * u}; };
    for (int d = 0; d < 10; ++d) script.numbers[std::size_t(d)] = art::digit(d);

    GameObject& track = kit::box(root, "Track", kit::centred({0.f, 0.f}, {1600.f, 900.f}));
    GameObject& places = kit::box(track, "Places", kit::centred({0.f, 0.f}, {1600.f, 900.f}));
    for (int place = 0; place < 3; ++place) {
        // An empty frame marks each place; the digit shows over it.
        kit::picture(places, "Slot" + std::to_string(place), art::kValuePlate,
                     kit::centred(at(geo::kPlaceX[place], geo::kPlaceY), sized({1.9f, 2.7f})), false);
        GameObject& shown = kit::picture(places, std::to_string(place), art::digit(0),
                                         kit::centred(at(geo::kPlaceX[place], geo::kPlaceY), sized(geo::kDigit)));
        shown.hide();
        script.Spriteshows[std::size_t(place)] = shown.handle();
    }
    GameObject& multiplier = kit::label(track, "xMultiplier", "x 1", kit::centred(at(geo::kMultiplierPos.x, geo::kMultiplierPos.y),
                                                                               sized(geo::kMultiplierSize)),
                                        kit::oneLine(geo::kMultiplierText * u, palette::moon, kit::Font::Display));
    script.xMultiplier = multiplier.get<platform::Label>();

    GameObject& finish = kit::picture(track, "Jaguar_final", art::kFinishFlag,
                                      kit::centred(at(geo::kFinishX, geo::kFinishY), sized(geo::kFinish)));
    script.Jaguar_final = finish.handle();

    // The box carries the run along X while the animator moves only its child "Body", so the bob
    // and the run never write to the same object.
    GameObject& jaguar = kit::box(track, "Jaguar", kit::centred(at(geo::kJaguarStartX, geo::kJaguarY), sized(geo::kJaguar)));
    GameObject& body = kit::picture(jaguar, "Body", art::jaguarRun(0), kit::centred({0.f, 0.f}, sized(geo::kJaguar)));
    (void)body;
    // The running frames in a loop, with the body rising a little at each push off.
    platform::AnimState run{"Run", kStrideSeconds, true, 1.f, {}};
    platform::AnimTrack frames{"Body", platform::AnimProperty::Sprite, {}};
    // Keys are spaced by a full stride divided by the frame count, so the last frame also gets its
    // share of time before the loop restarts. Six frames, for instance, would change every 0.06
    // seconds.
    for (int f = 0; f < kRunFrames; ++f) frames.keys.emplace_back(kStrideSeconds * float(f) / kRunFrames, art::jaguarRun(f));
    run.tracks.push_back(frames);
    const float bob = 0.12f * u;
    // The body peaks at 0.09 and 0.27 seconds, and the track ends at the height it began with, so
    // the loop has no jump.
    run.tracks.push_back({"Body", platform::AnimProperty::PositionY,
                          {{0.f, 0.f}, {kStrideSeconds * 0.25f, bob}, {kStrideSeconds * 0.5f, 0.f},
                           {kStrideSeconds * 0.75f, bob}, {kStrideSeconds, 0.f}}});
    auto& animator = jaguar.add<platform::Animator>();
    animator.addState(run);
    animator.addState({"Stand", 1.f, false, 1.f,
                       {{"Body", platform::AnimProperty::Sprite, {{0.f, art::jaguarRun(0)}}},
                        {"Body", platform::AnimProperty::PositionY, {{0.f, 0.f}}}}});
    animator.setEntryState("Run");
    script.Jaguar = jaguar.handle();

    kit::givePlates(root, script, false, "?");
    kit::hint(root, "Watch the jaguar run|Veja a onça correr|Mira correr al jaguar");
    return root;
}

}  // namespace bonus
