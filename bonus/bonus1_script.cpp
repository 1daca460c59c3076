/*
 * Shows the twelve-sun picking game while the engine holds every result. buildBonus1() lays out
 * the suns and binds each button to OnSunClick(); start() then finds the play screen and restores
 * suns already picked. A press asks the engine first, and only an accepted pick changes the
 * screen. The engine state after the pick tells whether the game goes on or EndBonuss() lets
 * update() close the screen on a tap. Without a play screen, presses and taps do nothing.
 */
#include "bonus/bonus1_script.h"

#include <algorithm>
#include <string>

#include "assets/art_names.h"
#include "assets/palette.h"
#include "bonus/bonus_games.h"
#include "bonus/panel_host.h"
#include "bonus/panel_kit.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace bonus {

using engine::SlotState;
using platform::GameObject;
using sounds::Cue;

namespace {

// Where the suns stand: two rows of six, each sun with its value written under it.
namespace geo {
constexpr int kColumns = 6;
constexpr float kStepX = 250.f;
constexpr float kRowY[2] = {150.f, -190.f};
constexpr float kSun = 176.f;
// The cover is larger than the sun but set 22 lower: its top edge is at 98 - 22 = 76, the sun's at
// 88, so 12 units of sun show above it.
constexpr float kCover = 196.f;
constexpr platform::Vec2 kCoverOffset{0.f, -22.f};  // the cloud sits low, the sun's rays peek over it
constexpr platform::Vec2 kValueOffset{0.f, -118.f};
constexpr platform::Vec2 kValueSize{240.f, 60.f};
constexpr float kValueText = 50.f;
}  // namespace geo

constexpr const char* kSunsPath = "Board/Suns";

}  // namespace

void Bonus1Script::start() {
    mm = PanelHost::find();
    alreadyClicked.clear();
    if (!mm) return;
    mm->cues().play(bonusGame("Bonus1").music);
    if (auto* l = CreditPlate.get()) l->setText(std::to_string(mm->panelSlot().data.credit));
    UpdateText();
    // A game opened again (the reels screen was left, or the app restarted) shows the suns
    // already picked as they were left: turned over, with their values, no longer pressable.
    const auto& values = mm->panelSlot().getBonusValues();
    // Zero marks a sun not picked yet; a picked one holds a positive value if good and a negative
    // one if bad.
    for (int position = 0; position < 12; ++position)
        if (values[std::size_t(position)] != 0) showPicked(position);
}

// Needs mm to be set; it is reached only after that check. The factors are widened to 64 bits
// before multiplying. A value of 5 with multiplier 2 and bet 10 gives "100"; a negative value
// gives a minus sign, by which OnSunClick() knows to leave the label empty.
std::string Bonus1Script::sunValueText(int position) const {
    const engine::SlotData& data = mm->panelSlot().data;
    const std::int64_t value = std::int64_t(data.bonusValues[std::size_t(position)]) *
                               std::int64_t(data.bonusMultiplier) * std::int64_t(data.bet);
    return std::to_string(value);
}

void Bonus1Script::setPicked(GameObject& sun) {
    alreadyClicked.push_back(sun.handle());
    if (auto* b = sun.get<platform::Button>()) b->setInteractable(false);
}

// Jumps to the end state of ChangeSprite() without the fade: cover at alpha 0, value at 0.9. A bad
// sun's label keeps its empty text.
void Bonus1Script::showPicked(int position) {
    GameObject* s = sun(position);
    if (!s) return;
    setPicked(*s);
    const bool good = mm->panelSlot().getBonusValues()[std::size_t(position)] > 0;
    if (auto* face = s->get<platform::Image>()) face->setSprite(good ? goodSun : badSun);
    GameObject* cover = s->child(1);
    platform::Color c{1.f, 1.f, 1.f, 1.f};
    if (auto* img = cover ? cover->get<platform::Image>() : nullptr) {
        c = img->color();
        img->setColor({c.r, c.g, c.b, 0.f});
    }
    if (GameObject* value = s->child(0))
        if (auto* l = value->get<platform::Label>()) {
            if (good) l->setText(sunValueText(position));
            l->setColor({c.r, c.g, c.b, 0.9f});
        }
}

void Bonus1Script::UpdateText() {
    if (!mm) return;
    if (auto* l = BonusText.get()) l->setText(std::to_string(mm->panelSlot().data.bonusPrize));
}

GameObject* Bonus1Script::sun(int position) const {
    GameObject* suns = object().find(kSunsPath);
    return suns ? suns->child(position) : nullptr;
}

void Bonus1Script::OnAnySunClick() {
    GameObject* pressed = app().selectedObject();
    if (!pressed) return;
    // The name "7" gives position 6. A name with no leading number reads as 0, becomes -1 and is
    // dropped; the comparison with sun(position) drops a numbered object that is not one of the
    // suns.
    const int position = std::atoi(pressed->name().c_str()) - 1;
    if (position < 0 || position > 11 || sun(position) != pressed) return;
    OnSunClick(position);
}

void Bonus1Script::OnSunClick(int position) {
    if (gameover || !mm) return;
    GameObject* pressed = sun(position);
    if (!pressed) return;
    const platform::ObjectHandle handle = pressed->handle();
    if (std::find(alreadyClicked.begin(), alreadyClicked.end(), handle) != alreadyClicked.end()) return;

    engine::Slot& slot = mm->panelSlot();
    if (slot.data.state != SlotState::BONUS1) return;  // no pick was made: nothing to show
    // A pick the engine refuses (a sun picked before the game was opened again) finds nothing:
    // the sun shows no value and plays no cue.
    if (slot.bonus1Pick(std::uint32_t(position)) != 0) return;
    // Only an accepted pick is recorded. The engine has by now changed its total, state and
    // values, so what follows reads the new ones.
    setPicked(*pressed);
    UpdateText();
    const auto& values = slot.getBonusValues();
    const std::string text = sunValueText(position);
    if (text.find('-') == std::string::npos) {
        if (GameObject* valueObject = pressed->child(0))
            if (auto* l = valueObject->get<platform::Label>()) l->setText(text);
    }

    const bool good = values[std::size_t(position)] > 0;
    if (slot.data.state == SlotState::BONUS1) {
        startSequence(ChangeSprite(handle, true));
        mm->cues().play(Cue::GoodSun);
        return;
    }
    // The game has ended: on the bad sun, or on the eleventh good one.
    if (!good) {
        startSequence(ChangeSprite(handle, false));
    } else {
        startSequence(ChangeSprite(handle, true));
        // Eleven good picks leave one sun without a positive value, be it 0 or negative; it is
        // turned over as the bad one although it was not pressed.
        for (int k = 0; k < 12; ++k) {
            if (values[std::size_t(k)] <= 0) {
                if (GameObject* left = sun(k)) startSequence(ChangeSprite(left->handle(), false));
                break;
            }
        }
    }
    if (good) {
        mm->cues().play(Cue::GoodSun);
    } else {
        mm->cues().play(Cue::BadSun);
    }
    p = 1;
    startSequence(EndBonuss());
}

// Works on handles, looked up afresh after each wait, because the sun's parts may be gone by the
// next frame. Halfway, at 0.35 seconds, the value is at alpha 0.45 and the cover at 0.55. The
// label takes its colour from the cover.
platform::Sequence Bonus1Script::ChangeSprite(platform::ObjectHandle sunHandle, bool win) {
    GameObject* go = sunHandle.get();
    if (!go) co_return;
    if (auto* face = go->get<platform::Image>()) face->setSprite(win ? goodSun : badSun);
    GameObject* cover = go->child(1);
    GameObject* value = go->child(0);
    if (!cover || !value) co_return;
    const platform::ObjectHandle coverHandle = cover->handle();
    const platform::ObjectHandle valueHandle = value->handle();
    platform::Color c{1.f, 1.f, 1.f, 1.f};
    if (auto* img = cover->get<platform::Image>()) c = img->color();

    // The value fades in to 0.9 while the cover fades out to 0.1, smoothly frame by frame over
    // the fade's length; then the cover is cleared.
    double elapsed = 0.0;
    while (elapsed < kFadeSeconds) {
        const float t = float(std::min(elapsed / kFadeSeconds, 1.0));
        if (auto* v = valueHandle.get())
            if (auto* l = v->get<platform::Label>()) l->setColor({c.r, c.g, c.b, 0.9f * t});
        if (auto* cv = coverHandle.get())
            if (auto* img = cv->get<platform::Image>()) img->setColor({c.r, c.g, c.b, 1.f - 0.9f * t});
        co_await platform::nextFrame();
        elapsed += double(app().deltaTime());
    }
    if (auto* v = valueHandle.get())
        if (auto* l = v->get<platform::Label>()) l->setColor({c.r, c.g, c.b, 0.9f});
    if (auto* cv = coverHandle.get())
        if (auto* img = cv->get<platform::Image>()) img->setColor({c.r, c.g, c.b, 0.f});
}

platform::Sequence Bonus1Script::EndBonuss() {
    gameover = true;
    kit::setPrompt(object(), "Hint", kit::kExitPrompt);
    co_await platform::wait(1.0);
}

void Bonus1Script::update() {
    if (!app().pointerDown() || !gameover || p != 1 || !mm) return;
    // Changed before EndBonus() is called, so a later tap cannot ask to close again.
    p = 5;
    mm->cues().stopMusic();
    mm->EndBonus();
}

GameObject& buildBonus1(GameObject& root) {
    kit::makePanelRoot(root);
    GameObject& board = kit::coverPicture(root, "Board", art::bonusBackground(1));
    GameObject& suns = kit::box(board, "Suns", kit::centred({0.f, -20.f}, {1500.f, 700.f}));
    auto& script = root.add<Bonus1Script>();
    script.goodSun = art::kSunGood;
    script.badSun = art::kSunBad;

    for (int position = 0; position < 12; ++position) {
        const int col = position % geo::kColumns, row = position / geo::kColumns;
        // Centres the six columns on 0: column 0 lies at -2.5 * 250 = -625 and column 5 at 625.
        // Position 7 is column 1 of row 1, so x is -375 and y is -190.
        const float x = (float(col) - (geo::kColumns - 1) * 0.5f) * geo::kStepX;
        GameObject& s = kit::picture(suns, std::to_string(position + 1), art::kSunGood,
                                     kit::centred({x, geo::kRowY[row]}, {geo::kSun, geo::kSun}));
        // Value must be added before Cover: the reveal code takes them by index, as child 0 and
        // child 1.
        GameObject& value = kit::label(s, "Value", "", kit::centred(geo::kValueOffset, geo::kValueSize),
                                       kit::oneLine(geo::kValueText, palette::white, kit::Font::Display));
        value.get<platform::Label>()->setAlpha(0.f);
        kit::picture(s, "Cover", art::kSunCover, kit::centred(geo::kCoverOffset, {geo::kCover, geo::kCover}));
        platform::ObjectHandle rootHandle = root.handle();
        // The closure keeps a handle and not the script's address, so a press after the screen is
        // gone finds nothing to call.
        s.add<platform::Button>().onClick([rootHandle, position] {
            if (auto* r = rootHandle.get())
                if (auto* b = r->get<Bonus1Script>()) b->OnSunClick(position);
        });
    }

    kit::givePlates(root, script, false, "0");
    kit::hint(root, "Find the suns behind the clouds|Encontre os sóis atrás das nuvens|Encuentra los soles tras las nubes");
    return root;
}

}  // namespace bonus
