// Loading and saving the player's lasting state, and the bonus game left open.
#include <string>

#include "engine/log_line.h"
#include "engine/slot.h"

namespace engine {

namespace {

constexpr std::string_view SENA_KEYS[6] = {"SENA1", "SENA2", "SENA3", "SENA4", "SENA5", "SENA6"};
constexpr std::string_view BADLUCK_KEYS[10] = {"BADLUCK0", "BADLUCK1", "BADLUCK2", "BADLUCK3",
                                               "BADLUCK4", "BADLUCK5", "BADLUCK6", "BADLUCK7",
                                               "BADLUCK8", "BADLUCK9"};
// The bonus game left open: its state (0 when none is open), then what its picks need.
constexpr std::string_view OPEN_GAME_KEYS[5] = {"PSTATE", "PBONUSMULT", "PBET", "PBONUSPRIZE", "PSLOTPRIZE"};
constexpr std::string_view BONUS_VALUE_KEYS[12] = {"PBONUS0", "PBONUS1", "PBONUS2",  "PBONUS3",
                                                   "PBONUS4", "PBONUS5", "PBONUS6",  "PBONUS7",
                                                   "PBONUS8", "PBONUS9", "PBONUS10", "PBONUS11"};
constexpr std::size_t STATE_KEY_COUNT = 22;
constexpr std::int32_t SENA_HIGHEST = 90;
constexpr std::uint16_t FULL_SENA_MASK = 0x3F;
// The largest multiplier a spin can give: 25 lines, each adding at most 9.
constexpr std::int32_t BONUS_MULTIPLIER_MAX = 225;

// Unsigned fields are stored by their bit pattern, so a credit above 2^31 - 1 is stored as a
// negative number and reads back unchanged.
constexpr std::int32_t asStored(std::uint32_t v) { return static_cast<std::int32_t>(v); }
constexpr std::uint32_t fromStored(std::int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

Slot::Slot(const Host& host) : host_(host) {
    PreferenceStore& prefs = host_.prefs;
    for (const std::string_view key : {"PFLAGS", "PCREDIT", "PLASTDAILY", "PJACKPOT1", "PJACKPOT2"}) {
        stateKeys_.push_back(prefs.key(key));
    }
    for (const auto key : SENA_KEYS) stateKeys_.push_back(prefs.key(key));
    stateKeys_.push_back(prefs.key("SENAMASK"));
    for (const auto key : BADLUCK_KEYS) stateKeys_.push_back(prefs.key(key));
    for (const auto key : OPEN_GAME_KEYS) openGameKeys_.push_back(prefs.key(key));
    for (const auto key : BONUS_VALUE_KEYS) openGameKeys_.push_back(prefs.key(key));
    saveBatch_.reserve(stateKeys_.size() + openGameKeys_.size() + 4);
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
    data.lastDailyCredit = fromStored(prefs.getInt("PLASTDAILY", asStored(data.lastDailyCredit)));
    loadChecked();
    loadOpenGame();
    return 0;
}

// The jackpots, the Sena card and the bad-luck runs, each checked: a value no game can reach
// (a file edited or damaged in a way its check cannot see) is put back in range with a log line.
void Slot::loadChecked() {
    PreferenceStore& prefs = host_.prefs;
    DebugLog& log = host_.log;

    auto jackpot = [&](const char* key, std::uint32_t& field, std::int32_t minimum) {
        field = fromStored(prefs.getInt(key, minimum));
        if (field >= static_cast<std::uint32_t>(minimum)) return;
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: ", key, " ", field, " is below its minimum; raised to ", minimum));
        }
        field = static_cast<std::uint32_t>(minimum);
    };
    jackpot("PJACKPOT1", data.jackpot1, SlotDefs::JACKPOT1_MIN);
    jackpot("PJACKPOT2", data.jackpot2, SlotDefs::JACKPOT2_MIN);

    static constexpr std::int32_t SENA_DEFAULTS[6] = {1, 2, 3, 4, 5, 6};
    std::int32_t stored[6];
    bool cardOk = true;
    for (int i = 0; i < 6; ++i) {
        stored[i] = prefs.getInt(SENA_KEYS[i], SENA_DEFAULTS[i]);
        cardOk = cardOk && stored[i] >= 1 && stored[i] <= SENA_HIGHEST;
    }
    const std::int32_t mask = prefs.getInt("SENAMASK", 0);
    // A full mask is a card already paid: it is replaced as soon as it completes.
    cardOk = cardOk && mask >= 0 && mask < FULL_SENA_MASK;
    if (cardOk) {
        for (int i = 0; i < 6; ++i) data.sena[i] = static_cast<std::uint8_t>(stored[i]);
        data.senaMask = static_cast<std::uint16_t>(mask);
    } else {
        randSena();
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: the Sena card ", stored[0], " ", stored[1], " ", stored[2], " ",
                                        stored[3], " ", stored[4], " ", stored[5], " with mask ", mask,
                                        " is not a card the game can hold; a new card was drawn"));
        }
    }

    const std::int32_t longestRun = SlotDefs::BADLUCKCOUNT.back();
    for (int i = 0; i < 10; ++i) {
        const std::int32_t run = prefs.getInt(BADLUCK_KEYS[i], 0);
        if (run >= 0 && run < longestRun) {
            data.badLuckCount[i] = static_cast<std::uint8_t>(run);
            continue;
        }
        data.badLuckCount[i] = 0;
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: ", BADLUCK_KEYS[i], " ", run, " is out of range; restarted at 0"));
        }
    }
}

// A bonus game that waits for the player comes back as it was left: its picks not yet made are
// still to be played and paid.
void Slot::loadOpenGame() {
    PreferenceStore& prefs = host_.prefs;
    const std::int32_t state = prefs.getInt(OPEN_GAME_KEYS[0], 0);
    if (state == 0) return;
    const std::int32_t multiplier = prefs.getInt(OPEN_GAME_KEYS[1], 0);
    const std::int32_t bet = prefs.getInt(OPEN_GAME_KEYS[2], 0);
    // The dice rule opens bonus 6 without a multiplier (the die multiplies the spin's prize);
    // every other game is started by bonus codes, each adding 1 or more.
    const bool multiplierOk = state == static_cast<std::int32_t>(SlotState::BONUS6)
                                  ? multiplier == 0
                                  : multiplier >= 1 && multiplier <= BONUS_MULTIPLIER_MAX;
    const bool ok = state >= static_cast<std::int32_t>(SlotState::BONUS1) &&
                    state <= static_cast<std::int32_t>(SlotState::BONUS6) && multiplierOk && bet >= 1 && bet <= 10;
    DebugLog& log = host_.log;
    if (!ok) {
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: the open bonus game (state ", state, ", multiplier ", multiplier,
                                        ", bet ", bet, ") is not one a spin can start; starting in BET"));
        }
        return;
    }
    data.state = static_cast<SlotState>(state);
    data.bonusMultiplier = static_cast<std::uint16_t>(multiplier);
    data.bet = static_cast<std::uint16_t>(bet);
    data.bonusPrize = fromStored(prefs.getInt(OPEN_GAME_KEYS[3], 0));
    data.slotPrize = fromStored(prefs.getInt(OPEN_GAME_KEYS[4], 0));
    for (int i = 0; i < 12; ++i) data.bonusValues[i] = prefs.getInt(BONUS_VALUE_KEYS[i], 0);
    if (log.enabled()) log.line(detail::joinPieces("Saved state: the open bonus game ", slotStateName(data.state), " resumes"));
}

std::int32_t Slot::save() {
    data.flags |= FLAG_HAS_SAVE;
    // One batch, so the store writes it as one transaction in this order.
    auto& e = saveBatch_;
    e.clear();
    auto put = [&e](PrefKey key, std::int32_t value) { e.push_back({key, value}); };
    const auto& k = stateKeys_;
    put(k[0], data.flags);
    put(k[1], asStored(data.credit));
    put(k[2], asStored(data.lastDailyCredit));
    put(k[3], asStored(data.jackpot1));
    put(k[4], asStored(data.jackpot2));
    for (int i = 0; i < 6; ++i) put(k[5 + i], data.sena[i]);
    put(k[11], data.senaMask);
    for (int i = 0; i < 10; ++i) put(k[12 + i], data.badLuckCount[i]);
    static_assert(STATE_KEY_COUNT == 22);

    // The open game: only its cleared state once it has ended.
    const auto& g = openGameKeys_;
    put(g[0], static_cast<std::int32_t>(data.state));
    if (data.state != SlotState::BET) {
        put(g[1], data.bonusMultiplier);
        put(g[2], data.bet);
        put(g[3], asStored(data.bonusPrize));
        put(g[4], asStored(data.slotPrize));
        for (int i = 0; i < 12; ++i) put(g[5 + i], data.bonusValues[i]);
    }
    // A purchase's id travels with every save until one reaches the storage, so the credit and
    // the record that it was given are always stored together.
    e.insert(e.end(), unsavedPurchases_.begin(), unsavedPurchases_.end());

    lastSaveOk_ = host_.prefs.setInts(saveBatch_);
    if (lastSaveOk_) unsavedPurchases_.clear();
    return lastSaveOk_ ? 0 : -1;
}

}  // namespace engine
