#include "bonus/bonus6_script.h"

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

// In camera units from the window's centre.
namespace geo {
constexpr int kDice = 3;
constexpr float kStepX = 3.4f;
constexpr float kDiceY = 2.0f;
constexpr float kDie = 1.9f;
}  // namespace geo

constexpr float kRollSeconds = 0.42f;  // one turn of the rolling die

}  // namespace

void Bonus6Script::start() {
    mm = PanelHost::find();
    if (!mm) return;
    mm->cues().play(bonusGame("Bonus6").music);
    const engine::SlotData& data = mm->panelSlot().data;
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(data.credit));
    if (auto* l = BonusText.get()) l->setText(std::to_string(data.slotPrize));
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
    startSequence(EndBonuss(die->handle()));
}

platform::Sequence Bonus6Script::EndBonuss(platform::ObjectHandle p) {
    GameObject* die = p.get();
    if (!die) co_return;
    const float target = kit::cameraY(*die) - kDrop;
    float budget = 0.f;
    co_await kit::glide(p, kit::Axis::Y, {}, target, kSpeed, &budget);
    die = p.get();
    if (!die) co_return;
    if (GameObject* roll = die->child(1)) {
        if (auto* a = roll->get<platform::Animator>()) a->setEnabled(false);
        roll->setLocalRotation(0.f);
        const std::int32_t face = mm->panelSlot().getBonusValues()[0];
        if (face >= 1 && face <= 6) {
            if (auto* img = roll->get<platform::Image>()) img->setSprite(faces[std::size_t(face - 1)]);
        } else {
            mm->panelLog().line("Bonus6: no face " + std::to_string(face));
        }
    }
    UpdateText();
    const engine::SlotData& data = mm->panelSlot().data;
    if (auto* l = BonusText.get()) l->setText(std::to_string(data.slotPrize + data.bonusPrize));
    co_await platform::wait(1.0);
    mm->cues().stopMusic();
    gameover = true;
    kit::setPrompt(object(), "Hint", kit::kExitPrompt);
}

void Bonus6Script::update() {
    if (!app().pointerDown() || !gameover || flag != 0 || !mm) return;
    flag = 5;
    mm->EndBonus();
}

GameObject& buildBonus6(GameObject& root) {
    kit::makePanelRoot(root);
    kit::coverPicture(root, "Board", art::bonusBackground(6));
    auto& script = root.add<Bonus6Script>();
    for (int f = 1; f <= 6; ++f) script.faces[std::size_t(f - 1)] = art::dieFace(f);
    const float u = kit::layoutPerCameraUnit(root);

    GameObject& table = kit::box(root, "Table", kit::centred({0.f, 0.f}, {1600.f, 900.f}));
    const platform::ObjectHandle rootHandle = root.handle();
    for (int k = 0; k < geo::kDice; ++k) {
        const float x = (float(k) - (geo::kDice - 1) * 0.5f) * geo::kStepX;
        GameObject& die = kit::box(table, "Die" + std::to_string(k + 1), kit::centred({x * u, geo::kDiceY * u}, {geo::kDie * u, geo::kDie * u}));
        // Child 0 a glow behind the die, child 1 the rolling die.
        GameObject& glow = kit::picture(die, "Glow", art::kSunCover, kit::centred({0.f, -0.55f * u}, {geo::kDie * u, 0.7f * u}), false);
        glow.get<platform::Image>()->setColor(palette::rgb(0x2ec4b6, 0.35f));
        GameObject& roll = kit::picture(die, "Roll", art::kDieRolling, kit::centred({0.f, 0.f}, {geo::kDie * u, geo::kDie * u}));
        auto& a = roll.add<platform::Animator>();
        // Rolling in place: a full turn, the die swelling a little as an edge comes over.
        a.addState({"Roll", kRollSeconds, true, 1.f,
                    {{"", platform::AnimProperty::Rotation,
                      {{0.f, 0.f}, {kRollSeconds * 0.25f, -90.f}, {kRollSeconds * 0.5f, -180.f}, {kRollSeconds * 0.75f, -270.f},
                       {kRollSeconds, -360.f}}},
                     {"", platform::AnimProperty::ScaleX,
                      {{0.f, 1.f}, {kRollSeconds * 0.125f, 0.9f}, {kRollSeconds * 0.25f, 1.f}, {kRollSeconds * 0.375f, 0.9f},
                       {kRollSeconds * 0.5f, 1.f}, {kRollSeconds * 0.625f, 0.9f}, {kRollSeconds * 0.75f, 1.f},
                       {kRollSeconds * 0.875f, 0.9f}, {kRollSeconds, 1.f}}}}});
        a.setEntryState("Roll");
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
