// Loading and saving the player's lasting state.
#include <string>

#include "engine/slot.h"

namespace engine {

namespace {

constexpr std::string_view SENA_KEYS[6] = {"SENA1", "SENA2", "SENA3", "SENA4", "SENA5", "SENA6"};
constexpr std::string_view BADLUCK_KEYS[10] = {"BADLUCK0", "BADLUCK1", "BADLUCK2", "BADLUCK3",
                                               "BADLUCK4", "BADLUCK5", "BADLUCK6", "BADLUCK7",
                                               "BADLUCK8", "BADLUCK9"};

// Unsigned fields are stored by their bit pattern, so a credit above 2^31 - 1 is stored as a
// negative number and reads back unchanged.
constexpr std::int32_t asStored(std::uint32_t v) { return static_cast<std::int32_t>(v); }
constexpr std::uint32_t fromStored(std::int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

Slot::Slot(const Host& host) : host_(host) {
    PreferenceStore& prefs = host_.prefs;
    int n = 0;
    for (const std::string_view key : {"PFLAGS", "PCREDIT", "PLASTDAILY", "PJACKPOT1", "PJACKPOT2"}) {
        saveBatch_[n++] = {prefs.key(key), 0};
    }
    for (const auto key : SENA_KEYS) saveBatch_[n++] = {prefs.key(key), 0};
    saveBatch_[n++] = {prefs.key("SENAMASK"), 0};
    for (const auto key : BADLUCK_KEYS) saveBatch_[n++] = {prefs.key(key), 0};
}

std::int32_t Slot::init() {
    initialized = true;

    data.state = SlotState::BET;
    data.credit = START_CREDIT;
    data.slotPrize = 0;
    data.bonusPrize = 0;
    data.lastDailyCredit = nowSeconds();
    data.lines = 25;
    data.bet = 1;
    data.jackpot1 = SlotDefs::JACKPOT1_MIN;
    data.jackpot2 = SlotDefs::JACKPOT2_MIN;
    data.bonusMultiplier = 0;
    data.badLuckCount.fill(0);

    randSena();
    shuffleIcons();  // the first screen shows a random grid

    PreferenceStore& prefs = host_.prefs;
    data.flags = static_cast<std::uint16_t>(prefs.getInt("PFLAGS", 0));
    if ((data.flags & FLAG_HAS_SAVE) == 0) return 0;  // first start: nothing stored yet

    // In simulator mode every run starts from the start-up credit.
    data.credit = simulator ? START_CREDIT : fromStored(prefs.getInt("PCREDIT", asStored(START_CREDIT)));
    data.jackpot1 = fromStored(prefs.getInt("PJACKPOT1", SlotDefs::JACKPOT1_MIN));
    data.jackpot2 = fromStored(prefs.getInt("PJACKPOT2", SlotDefs::JACKPOT2_MIN));
    data.lastDailyCredit = fromStored(prefs.getInt("PLASTDAILY", asStored(data.lastDailyCredit)));
    static constexpr std::uint8_t SENA_DEFAULTS[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        data.sena[i] = static_cast<std::uint8_t>(prefs.getInt(SENA_KEYS[i], SENA_DEFAULTS[i]));
    }
    data.senaMask = static_cast<std::uint16_t>(prefs.getInt("SENAMASK", 0));
    for (int i = 0; i < 10; ++i) {
        data.badLuckCount[i] = static_cast<std::uint8_t>(prefs.getInt(BADLUCK_KEYS[i], 0));
    }
    return 0;
}

std::int32_t Slot::save() {
    data.flags |= FLAG_HAS_SAVE;
    // One batch, so the store writes it as one transaction in this order.
    auto& e = saveBatch_;
    e[0].value = data.flags;
    e[1].value = asStored(data.credit);
    e[2].value = asStored(data.lastDailyCredit);
    e[3].value = asStored(data.jackpot1);
    e[4].value = asStored(data.jackpot2);
    for (int i = 0; i < 6; ++i) e[5 + i].value = data.sena[i];
    e[11].value = data.senaMask;
    for (int i = 0; i < 10; ++i) e[12 + i].value = data.badLuckCount[i];
    host_.prefs.setInts(saveBatch_);
    return 0;
}

}  // namespace engine
