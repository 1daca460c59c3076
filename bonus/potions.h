// A row of potions coloured at random so that no colour repeats before every colour has been
// used. The potions are the children of the object, in child order; each shows its colour in
// its own image and again in its child 1.
#pragma once

#include <string>
#include <vector>

#include "engine/host.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace bonus {

class Potions : public platform::Component {
public:
    Potions(std::vector<std::string> colors, engine::Random* random) : colors(std::move(colors)), random_(random) {}

    std::vector<platform::GameObject*> potions;
    std::vector<std::string> colors;

    void start() override;
    // `potions` colour indexes: every run of `colors` potions in a row uses each colour once.
    std::vector<int> ShufflePotions(int potionCount, int colorCount);

private:
    engine::Random* random_;
};

}  // namespace bonus
