#include "bonus/bonus6_script.h"

#include <algorithm>
#include <cmath>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "platform/ui/animator.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace bonus {

using engine::SlotState;
using platform::GameObject;

namespace {

// Layout units from the bottom of the window: the table stands on the bottom edge, the dice lie
// on its felt, and the plate with the sum hangs above them.
namespace geo {
constexpr int kDice = 3;
constexpr float kStepX = 330.f;
constexpr float kDiceY = 265.f;
constexpr float kDie = 170.f;
constexpr platform::Vec2 kShadow{150.f, 34.f};
constexpr float kShadowY = 190.f;
constexpr platform::Vec2 kTablePos{0.f, 240.f};  // its front edge clear of the prompt at the bottom
constexpr platform::Vec2 kTable{1400.f, 300.f};
constexpr platform::Vec2 kSumPos{0.f, -300.f};  // from the top
constexpr platform::Vec2 kSum{760.f, 120.f};
constexpr float kSumText = 64.f;
constexpr float kBurst = 2.3f;  // the burst behind the thrown die, in dice
}  // namespace geo

constexpr float kRollSeconds = 0.42f;  // one turn of the rolling die
constexpr double kPulseSeconds = 0.6;

std::string sumBefore(std::uint32_t base) { return "Base " + std::to_string(base) + " × ?"; }
std::string sumAfter(std::uint32_t base, std::int32_t face, std::uint64_t total) {
    return std::to_string(base) + " × " + std::to_string(face) + " = " + std::to_string(total);
}

}  // namespace

void Bonus6Script::start() {
    mm = PanelHost::find();
    if (!mm) return;
    mm->cues().play(bonusGame("Bonus6").music);
    const engine::SlotData& data = mm->panelSlot().data;
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(data.credit));
    if (auto* l = BonusText.get()) l->setText(std::to_string(data.slotPrize));
    if (auto* l = SumText.get()) l->setText(sumBefore(data.slotPrize));
    UpdateText();
}

void Bonus6Script::UpdateText() {
    if (!mm) return;
    if (auto* l = BonusText.get()) l->setText(std::to_string(mm->panelSlot().data.slotPrize));
}

void Bonus6Script::OnDiceClick() { throwDie(app().selectedObject()); }

void Bonus6Script::throwDie(GameObject* die) {
    if (gameover || chosed || !mm) return;
    if (!die || die->parent() != object().find("Table")) return;
    engine::Slot& slot = mm->panelSlot();
    // The drop shows this press's throw: without a throw to show there is no drop.
    if (slot.data.state != SlotState::BONUS6) return;
    if (slot.bonus6Pick() != 0) return;
    chosed = true;
    kit::clearPrompt(object(), "Hint");  // the die is in the air
    startSequence(EndBonuss(die->handle()));
}

platform::Sequence Bonus6Script::EndBonuss(platform::ObjectHandle p) {
    GameObject* die = p.get();
    if (!die) co_return;
    // Thrown off the felt, rolling, then dropped back onto it at the drop's pace.
    const float rest = kit::cameraY(*die);
    if (GameObject* roll = die->child(1)) {
        if (auto* img = roll->get<platform::Image>()) img->setSprite(rollingSprite);
        if (auto* a = roll->get<platform::Animator>()) a->setEnabled(true);
    }
    double risen = 0.0;
    while (risen < kRiseSeconds) {
        co_await platform::nextFrame();
        risen += double(app().deltaTime());
        const float t = float(std::min(risen / kRiseSeconds, 1.0));
        if (GameObject* d = p.get()) kit::setCameraY(*d, rest + kDrop * (1.f - (1.f - t) * (1.f - t)));
    }
    float budget = 0.f;
    co_await kit::glide(p, kit::Axis::Y, {}, rest, kSpeed, &budget);
    die = p.get();
    if (!die) co_return;
    const std::int32_t face = mm->panelSlot().getBonusValues()[0];
    if (GameObject* roll = die->child(1)) {
        if (auto* a = roll->get<platform::Animator>()) a->setEnabled(false);
        roll->setLocalRotation(0.f);
        roll->setLocalScale({1.f, 1.f});
        if (face >= 1 && face <= 6) {
            if (auto* img = roll->get<platform::Image>()) img->setSprite(faces[std::size_t(face - 1)]);
        } else {
            mm->panelLog().line("Bonus6: no face " + std::to_string(face));
        }
    }
    UpdateText();
    const engine::SlotData& data = mm->panelSlot().data;
    const std::uint64_t total = std::uint64_t(data.slotPrize) + data.bonusPrize;
    if (auto* l = BonusText.get()) l->setText(std::to_string(total));
    if (face >= 1 && face <= 6)
        if (auto* l = SumText.get()) l->setText(sumAfter(data.slotPrize, face, total));
    // A throw that multiplies the prize is celebrated: the light bursts behind the die and the
    // sum swells once.
    if (face > 1) {
        mm->cues().play(sounds::Cue::VictorySound);
        if (GameObject* burst = die->child(0)) burst->show();
        startSequence(pulse(SumPlate));
    }
    co_await platform::wait(1.0);
    mm->cues().stopMusic();
    gameover = true;
    kit::setPrompt(object(), "Hint", kit::kExitPrompt);
}

platform::Sequence Bonus6Script::pulse(platform::ObjectHandle o) {
    double t = 0.0;
    while (t < kPulseSeconds) {
        co_await platform::nextFrame();
        t += double(app().deltaTime());
        const float k = float(std::min(t / kPulseSeconds, 1.0));
        const float s = 1.f + 0.18f * std::sin(k * 3.14159265f);
        if (GameObject* g = o.get()) g->setLocalScale({s, s});
    }
    if (GameObject* g = o.get()) g->setLocalScale({1.f, 1.f});
}

void Bonus6Script::update() {
    // The burst behind a thrown die turns slowly while it shows.
    if (GameObject* table = object().find("Table"))
        for (int k = 1; k <= geo::kDice; ++k)
            if (GameObject* die = table->findChild("Die" + std::to_string(k)))
                if (GameObject* burst = die->child(0); burst && burst->shownSelf())
                    burst->setLocalRotation(burst->localRotation() - 25.f * app().deltaTime());
    if (!app().pointerDown() || !gameover || flag != 0 || !mm) return;
    flag = 5;
    mm->EndBonus();
}

GameObject& buildBonus6(GameObject& root) {
    kit::makePanelRoot(root);
    kit::coverPicture(root, "Board", art::bonusBackground(6));
    auto& script = root.add<Bonus6Script>();
    for (int f = 1; f <= 6; ++f) script.faces[std::size_t(f - 1)] = art::dieFace(f);
    script.rollingSprite = art::kDieRolling;

    // The sum: "Base 203 × ?" until the throw, then "203 × 3 = 609".
    GameObject& sumPlate = kit::keepSafe(kit::picture(root, "SumPlate", art::kCaptionPlate,
                                                      {widgets::kTop, geo::kSumPos, geo::kSum}, false));
    GameObject& sum = kit::label(sumPlate, "SumText", "", kit::centred({0.f, 0.f}, {geo::kSum.x - 60.f, geo::kSum.y - 20.f}),
                                 kit::oneLine(geo::kSumText, palette::moon, kit::Font::BodyBold));
    script.SumText = sum.get<platform::Label>();
    script.SumPlate = sumPlate.handle();

    kit::picture(root, "Felt", art::kDiceTable, {widgets::kBottom, geo::kTablePos, geo::kTable});
    GameObject& table = kit::fill(root, "Table");
    for (int k = 0; k < geo::kDice; ++k) {
        const float x = (float(k) - (geo::kDice - 1) * 0.5f) * geo::kStepX;
        GameObject& shadow = kit::picture(table, "Shadow" + std::to_string(k + 1), art::kSunCover,
                                          {widgets::kBottom, {x, geo::kShadowY}, geo::kShadow}, false);
        shadow.get<platform::Image>()->setColor(palette::rgb(0x0a0614, 0.55f));
    }
    const platform::ObjectHandle rootHandle = root.handle();
    for (int k = 0; k < geo::kDice; ++k) {
        const float x = (float(k) - (geo::kDice - 1) * 0.5f) * geo::kStepX;
        GameObject& die = kit::box(table, "Die" + std::to_string(k + 1), {widgets::kBottom, {x, geo::kDiceY}, {geo::kDie, geo::kDie}});
        // Child 0 the burst of light behind a thrown die, child 1 the die, lying face down.
        GameObject& burst = kit::picture(die, "Burst", art::kWinBurst, kit::centred({0.f, 0.f}, {geo::kDie * geo::kBurst, geo::kDie * geo::kBurst}));
        burst.hide();
        GameObject& roll = kit::picture(die, "Roll", art::kDieBack, kit::centred({0.f, 0.f}, {geo::kDie, geo::kDie}));
        auto& a = roll.add<platform::Animator>();
        // Rolling in the air: a full turn, the die swelling a little as an edge comes over.
        a.addState({"Roll", kRollSeconds, true, 1.f,
                    {{"", platform::AnimProperty::Rotation,
                      {{0.f, 0.f}, {kRollSeconds * 0.25f, -90.f}, {kRollSeconds * 0.5f, -180.f}, {kRollSeconds * 0.75f, -270.f},
                       {kRollSeconds, -360.f}}},
                     {"", platform::AnimProperty::ScaleX,
                      {{0.f, 1.f}, {kRollSeconds * 0.125f, 0.9f}, {kRollSeconds * 0.25f, 1.f}, {kRollSeconds * 0.375f, 0.9f},
                       {kRollSeconds * 0.5f, 1.f}, {kRollSeconds * 0.625f, 0.9f}, {kRollSeconds * 0.75f, 1.f},
                       {kRollSeconds * 0.875f, 0.9f}, {kRollSeconds, 1.f}}}}});
        a.setEntryState("Roll");
        a.setEnabled(false);  // lying still until thrown
        die.add<platform::Button>().onClick([rootHandle] {
            if (auto* r = rootHandle.get())
                if (auto* s = r->get<Bonus6Script>()) s->OnDiceClick();
        });
    }

    kit::givePlates(root, script, false, "0");
    kit::hint(root, "Pick a die|Escolha um dado|Elige un dado");
    return root;
}

}  // namespace bonus
