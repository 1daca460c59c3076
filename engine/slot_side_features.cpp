// The Sena card and the bad-luck runs, settled inside every spin.
#include "engine/saturate.h"
#include "engine/slot.h"

namespace engine {

void Slot::randSena() {
    for (int i = 0; i < 6; ++i) {
        data.sena[i] = static_cast<std::uint8_t>(host_.random.range(1 + 12 * i, 11 + 12 * i));
    }
    data.senaMask = 0;
}

void Slot::playSena() {
    senaPrize = 0;
    if (data.lines < 25) return;
    Random& random = host_.random;

    data.lastSena = static_cast<std::uint16_t>(random.range(1, 91));
    // Two screens make hits rarer: a number on the card is drawn again with a chance that
    // falls with the bet, and a new hit on a card that already has one is drawn again more often.
    for (int i = 0; i < 6; ++i) {
        if (data.sena[i] == data.lastSena && random.range(0, 100) < 80 - data.bet) {
            data.lastSena = static_cast<std::uint16_t>(random.range(1, 91));
        }
    }
    for (int i = 0; i < 6; ++i) {
        if (data.sena[i] == data.lastSena && (data.senaMask & (1u << i)) == 0) {
            const std::int32_t limit = data.senaMask == 0 ? 30 : 94;
            if (random.range(0, 100) < limit) data.lastSena = static_cast<std::uint16_t>(random.range(1, 91));
        }
    }
    if (debugSena) {
        for (int i = 0; i < 6; ++i) {
            if ((data.senaMask & (1u << i)) == 0) {
                data.lastSena = data.sena[i];
                break;
            }
        }
        debugSena = false;
    }
    for (int i = 0; i < 6; ++i) {
        if (data.sena[i] == data.lastSena) data.senaMask |= static_cast<std::uint16_t>(1u << i);
    }
    if ((data.senaMask & 0x3F) == 0x3F) {
        senaPrize = SENA_VALUE;
        addSaturating(countSena, 1);
        lastSpin.senaCard = data.sena;  // the completed card, before a new one replaces it
        lastSpin.senaMask = data.senaMask;
        randSena();
    }
}

void Slot::playBadLuck() {
    badLuckPrize = 0;
    badLuckId = 0;
    if (data.lines != 25) return;

    std::uint8_t& run = data.badLuckCount[getBadLuckIndex()];
    // A jackpot or a Sena prize alone is no win here.
    if (data.slotPrize != 0 || data.state != SlotState::BET) {
        run = 0;
    } else if (run < 255) {
        ++run;
    }
    for (int s = 0; s < 3; ++s) {
        if (run == SlotDefs::BADLUCKCOUNT[s]) {
            badLuckPrize = static_cast<std::uint32_t>(SlotDefs::BADLUCKPRIZE[s]) * data.bet;
            badLuckId = run;
            addSaturating(countBadLuck[s], 1);
        }
    }
    if (run >= SlotDefs::BADLUCKCOUNT[2]) run = 0;
}

std::int32_t Slot::getBadLuckIndex() const {
    return data.bet >= 1 && data.bet <= 10 ? data.bet - 1 : 0;
}

std::int32_t Slot::getBadLuckCount() const { return data.badLuckCount[getBadLuckIndex()]; }

}  // namespace engine
