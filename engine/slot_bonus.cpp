// The outcomes of the six bonus games. Each pick is settled, paid and saved before it returns.
#include <utility>

#include "engine/saturate.h"
#include "engine/slot.h"

namespace engine {

void Slot::initBonus() {
    data.bonusValues.fill(0);
    if (data.state == SlotState::BONUS5) {
        data.bonusValues[0] = static_cast<std::int32_t>(std::uint32_t{data.bonusMultiplier} * data.bet * 50);
    } else if (data.state == SlotState::BONUS6) {
        data.bonusValues[0] = static_cast<std::int32_t>(data.slotPrize);
    }
}

std::uint32_t Slot::bonusUnit() const { return std::uint32_t{data.bonusMultiplier} * data.bet; }

void Slot::pay(std::uint32_t amount, std::int64_t& gameSum) {
    addSaturating(data.credit, amount);
    addSaturating(data.creditOut, amount);
    addSaturating(gameSum, amount);
    if (spinRowOpen_ && !history_.empty()) addSaturating(history_.back().bonusWin, amount);
}

// Ends a one-prize game: back to BET, the prize recorded, paid, counted and saved.
std::int32_t Slot::settleBonus(std::uint32_t prize, std::int64_t& gameSum, std::int32_t& gameCount) {
    data.state = SlotState::BET;
    data.bonusPrize = prize;
    pay(prize, gameSum);
    addSaturating(gameCount, 1);
    save();
    return 0;
}

// Entries 0 to 4 hold 0 to 4, shuffled by five swaps with a random partner.
void Slot::arrangeFive() {
    auto& v = data.bonusValues;
    for (int i = 0; i < 5; ++i) v[i] = i;
    for (int i = 0; i < 5; ++i) std::swap(v[i], v[host_.random.range(0, 5)]);
}

std::int32_t Slot::bonus1Pick(std::uint32_t pos) {
    if (data.state != SlotState::BONUS1) return -1;
    if (pos > 11) return -2;
    auto& v = data.bonusValues;
    if (v[pos] != 0) return -3;

    int picks = 0;
    for (int i = 0; i < 12; ++i) picks += v[i] > 0;
    if (picks == 0) addSaturating(countBonus1, 1);

    static constexpr std::int32_t VALUES[8] = {10, 20, 50, 100, 20, 50, 100, -1};
    const std::int32_t value = VALUES[host_.random.range(0, 8)];
    v[pos] = value;
    if (value > 0) {
        const std::uint32_t p = bonusUnit() * static_cast<std::uint32_t>(value);
        addSaturating(data.bonusPrize, p);
        pay(p, creditOutBonus1);
    } else {
        data.state = SlotState::BET;
    }
    if (picks + 1 >= 11) data.state = SlotState::BET;  // the 11th pick ends the game, won or not
    save();
    return 0;
}

std::int32_t Slot::bonus2Pick(std::uint32_t pos) {
    if (data.state != SlotState::BONUS2) return -1;
    if (pos > 4) return -2;
    auto& v = data.bonusValues;
    arrangeFive();
    // A second chance: one of the two smallest prizes is often swapped for a better one.
    if (v[pos] == 0 || v[pos] == 1) {
        if (host_.random.range(0, 100) < 60) {
            std::uint32_t k = (pos + 1) % 5;
            if (v[k] == 0 || v[k] == 1) k = (pos + 2) % 5;
            std::swap(v[pos], v[k]);
        }
    }
    if (v[pos] != 4)
        return settleBonus(SlotDefs::BONUS2_PRIZES[std::size_t(v[pos])] * bonusUnit(), creditOutBonus2, countBonus2);
    // The fifth hidden value leads on to bonus 3, which pays instead.
    data.state = SlotState::BONUS3;
    addSaturating(countBonus2, 1);
    save();
    return 0;
}

std::int32_t Slot::bonus3Pick(std::uint32_t pos) {
    if (data.state != SlotState::BONUS3) return -1;
    if (pos > 4) return -2;
    arrangeFive();
    return settleBonus(SlotDefs::BONUS3_PRIZES[std::size_t(data.bonusValues[pos])] * bonusUnit(), creditOutBonus3,
                       countBonus3);
}

std::int32_t Slot::bonus4Pick() {
    if (data.state != SlotState::BONUS4) return -1;
    data.bonusValues[0] = 100 + host_.random.range(0, 301);
    return settleBonus(static_cast<std::uint32_t>(data.bonusValues[0]) * bonusUnit(), creditOutBonus4, countBonus4);
}

std::int32_t Slot::bonus5Pick() {
    if (data.state != SlotState::BONUS5) return -1;
    auto& v = data.bonusValues;
    v[0] = static_cast<std::int32_t>(bonusUnit() * 50);
    v[1] = host_.random.range(0, 100) >= 70 ? host_.random.range(1, 25) : host_.random.range(3, 15);
    return settleBonus(static_cast<std::uint32_t>(v[0]) * static_cast<std::uint32_t>(v[1]), creditOutBonus5, countBonus5);
}

std::int32_t Slot::bonus6Pick() {
    if (data.state != SlotState::BONUS6) return -1;
    const std::int32_t die = host_.random.range(0, 100) >= 40 ? host_.random.range(1, 7) : host_.random.range(2, 6);
    data.bonusValues[0] = die;
    // The spin has paid its prize once already: a die of d pays it d times in all.
    return settleBonus(data.slotPrize * static_cast<std::uint32_t>(die - 1), creditOutBonus6, countBonus6);
}

std::int32_t Slot::getBonus4Multiplier() const { return static_cast<std::int32_t>(bonusUnit()); }

}  // namespace engine
