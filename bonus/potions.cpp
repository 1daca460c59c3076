/*
 * Colours the object's children when the component starts: ShufflePotions draws an order of colour
 * indexes, and start() writes each colour's sprite into the potion's own image and its second
 * child's.
 */
#include "bonus/potions.h"

#include <set>

#include "platform/ui/image.h"

namespace bonus {

void Potions::start() {
    const int n = object().childCount();
    potions.assign(std::size_t(n), nullptr);
    // Without colours or a generator the potions keep their pictures and the list holds null
    // entries.
    if (colors.empty() || !random_) return;
    const std::vector<int> order = ShufflePotions(n, int(colors.size()));
    for (int i = 0; i < n; ++i) {
        potions[std::size_t(i)] = object().child(i);
        const std::string& colour = colors[std::size_t(order[std::size_t(i)])];
        if (auto* image = potions[std::size_t(i)]->get<platform::Image>()) image->setSprite(colour);
        if (platform::GameObject* second = potions[std::size_t(i)]->child(1))
            if (auto* image = second->get<platform::Image>()) image->setSprite(colour);
    }
}

std::vector<int> Potions::ShufflePotions(int potionCount, int colorCount) {
    std::vector<int> result(std::size_t(potionCount > 0 ? potionCount : 0), 0);
    if (colorCount <= 0 || !random_) return result;
    std::set<int> used;
    for (int i = 0; i < potionCount; ++i) {
        // A colour already used passes the turn to the next free one: with 3 colours and 0 and 2
        // used, a draw of 2 goes to 0, then to 1.
        int a = random_->range(0, colorCount);
        while (used.count(a)) a = a + 1 == colorCount ? 0 : a + 1;  // the search wraps around
        used.insert(a);
        result[std::size_t(i)] = a;
        // Emptied once full; otherwise the search above would find no free colour and loop
        // forever.
        if (int(used.size()) == colorCount) used.clear();
    }
    return result;
}

}  // namespace bonus
