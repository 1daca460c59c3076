// The screen of bonus games 2 and 3: five witch's kettles in a row. The pressed kettle rises and
// shakes, its hidden picture shows, then every kettle rises over what it held. In bonus 2 one
// picture (the crowned frog) leads on to bonus 3: the scene changes, the bonus 3 music starts,
// the kettles come down over new prizes and the player picks once more. A tap after a paying
// pick goes back to the reels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/scene/sequence.h"

namespace bonus {

class PanelHost;

class Bonus2Script : public platform::Component {
public:
    PanelHost* mm = nullptr;
    platform::Ref<platform::Label> BonusText;
    platform::Ref<platform::Label> PrizeText;  // not written by this screen
    platform::Ref<platform::Label> CreditPlate;
    platform::Ref<platform::Image> BGImageFor3;  // the screen's background
    std::string Bonus3BGSprite;
    std::array<std::string, 5> bonus2Imgages;  // kettle pictures of bonus 2 by value 0..4
    std::array<std::string, 5> bonus3Images;
    bool gameOver = false;
    std::int32_t flag = 0;  // exit guard: 1 once opened, 5 once the screen has asked to close
    bool readyToClick = true;

    void start() override;
    void update() override;

    void On1Click() { OnClick_X(1); }
    void On2Click() { OnClick_X(2); }
    void On3Click() { OnClick_X(3); }
    void On4Click() { OnClick_X(4); }
    void On5Click() { OnClick_X(5); }
    // A press on kettle i (1..5).
    void OnClick_X(std::uint32_t i);
    // Shows the result of the pick on position i; b is 1 for a bonus 3 pick, 0 for bonus 2.
    platform::Sequence EndBonuss(int i, int b);
    // Wakes the kettles one after another; the template does not start it.
    platform::Sequence StartAnimations();
    void UpdateText();

    // Kettle k (1..5): "Panel/Kettle/k".
    platform::GameObject* kettle(int k) const;
    // What a kettle hiding value v pays in credits, shown under its picture (b 1 in bonus 3; the
    // crowned frog of bonus 2 says where it leads).
    static std::string kettleAmount(int b, int v, std::uint64_t unit);
};

platform::GameObject& buildBonus2(platform::GameObject& root);

}  // namespace bonus
