// Loading and saving the player's lasting state, and the bonus game left open.
#include <algorithm>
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

// The largest prize of one spin, in bets: every payline and every column at its best.
constexpr std::uint32_t SPIN_PRIZE_MAX_BETS = [] {
    std::int32_t line = 0;
    for (const auto& row : SlotDefs::prizeLine) line = row[8] > line ? row[8] : line;
    std::int32_t column = 0;
    for (const auto& row : SlotDefs::prizeCol) column = row[3] > column ? row[3] : column;
    return static_cast<std::uint32_t>(20 * line + 5 * column);
}();

// What the spin that opens each bonus game leaves: its multiplier (bonus codes add 1 or more
// each; the dice rule opens bonus 6 without one, the die multiplies the spin's prize) and the
// least spin prize, in bets (the dice need 20).
struct OpenGameRule {
    SlotState state;
    std::int32_t minMultiplier;
    std::int32_t maxMultiplier;
    std::uint32_t minSlotPrizeBets;
};
constexpr OpenGameRule OPEN_GAME_RULES[] = {
    {SlotState::BONUS1, 1, BONUS_MULTIPLIER_MAX, 0}, {SlotState::BONUS2, 1, BONUS_MULTIPLIER_MAX, 0},
    {SlotState::BONUS3, 1, BONUS_MULTIPLIER_MAX, 0}, {SlotState::BONUS4, 1, BONUS_MULTIPLIER_MAX, 0},
    {SlotState::BONUS5, 1, BONUS_MULTIPLIER_MAX, 0}, {SlotState::BONUS6, 0, 0, 20},
};
const OpenGameRule* openGameRule(std::int32_t state) {
    for (const OpenGameRule& r : OPEN_GAME_RULES) {
        if (static_cast<std::int32_t>(r.state) == state) return &r;
    }
    return nullptr;
}

// Entries 0 to 4 hold 0 to 4 in some order, as bonus 2's pick leaves them for bonus 3.
bool isArrangementOfFive(const std::array<std::int32_t, 12>& v) {
    int seen = 0;
    for (int i = 0; i < 5; ++i) {
        if (v[i] < 0 || v[i] > 4) return false;
        seen |= 1 << v[i];
    }
    return seen == 0x1F;
}

// The bonus values an open game of this state can hold, from those stored: what no pick of the
// game can have left is replaced by what the spin that opened it left (0 for a bonus 1
// position: it can be picked again).
std::array<std::int32_t, 12> possibleBonusValues(SlotState state, const std::array<std::int32_t, 12>& stored,
                                                 std::uint32_t unit, std::uint32_t slotPrize) {
    std::array<std::int32_t, 12> v{};
    switch (state) {
        case SlotState::BONUS1:
            for (int i = 0; i < 12; ++i) {
                const std::int32_t x = stored[i];
                v[i] = x == 10 || x == 20 || x == 50 || x == 100 ? x : 0;
            }
            break;
        case SlotState::BONUS3:
            if (isArrangementOfFive(stored)) std::copy_n(stored.begin(), 5, v.begin());
            break;
        case SlotState::BONUS5:
            v[0] = static_cast<std::int32_t>(unit * 50);
            break;
        case SlotState::BONUS6:
            v[0] = static_cast<std::int32_t>(slotPrize);
            break;
        default:
            break;
    }
    return v;
}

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
    loadHistory();
    return 0;
}

// The history as stored; the newest row stays open when the bonus game it started is the one
// that resumes.
void Slot::loadHistory() {
    history_ = host_.prefs.spinHistory();
    while (history_.size() > SPIN_HISTORY_LIMIT) history_.pop_front();
    sessionFirstId_ = history_.empty() ? 1 : history_.back().id + 1;
    spinRowOpen_ = false;
    if (history_.empty() || !history_.back().bonusOpen) return;
    SpinHistoryRow& last = history_.back();
    const bool resumes = data.state != SlotState::BET &&
                         (last.playedBonus(static_cast<int>(data.state)) ||
                          (data.state == SlotState::BONUS3 && last.playedBonus(2)));
    if (resumes) {
        spinRowOpen_ = true;
    } else {
        last.bonusOpen = false;  // the game did not come back: the row stands as it was paid
    }
}

// The newest row with what its spin has paid so far, queued for this save.
void Slot::noteSpinRow() {
    SpinHistoryRow& row = history_.back();
    row.creditAfter = data.credit;
    if (data.state == SlotState::BONUS3) row.bonusGames |= 1u << 3;
    if (data.state == SlotState::BET) {
        row.bonusOpen = false;
        spinRowOpen_ = false;
    }
    if (!unsavedRows_.empty() && unsavedRows_.back().id == row.id) {
        unsavedRows_.back() = row;
    } else {
        unsavedRows_.push_back(row);
        if (unsavedRows_.size() > SPIN_HISTORY_LIMIT) unsavedRows_.erase(unsavedRows_.begin());
    }
}

// Every stored value is checked against what play can leave: a value no game can reach (a file
// edited or damaged in a way its check cannot see) is put back in range with a log line.
void Slot::loadChecked() {
    PreferenceStore& prefs = host_.prefs;
    DebugLog& log = host_.log;

    // Jackpots are stored by their bit pattern but grow from their minimum one hundredth of a
    // price at a time: a value below the minimum, or past 2^31 - 1 hundredths (over eight million
    // spins at the highest price without a jackpot), is none a game reaches.
    auto jackpot = [&](const char* key, std::uint32_t& field, std::int32_t minimum) {
        const std::int32_t stored = prefs.getInt(key, minimum);
        field = fromStored(stored);
        if (stored >= minimum) return;
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: ", key, " ", stored, " is below its minimum; raised to ", minimum));
        }
        field = static_cast<std::uint32_t>(minimum);
    };
    jackpot("PJACKPOT1", data.jackpot1, SlotDefs::JACKPOT1_MIN);
    jackpot("PJACKPOT2", data.jackpot2, SlotDefs::JACKPOT2_MIN);

    // The time of the last daily credit cannot lie ahead: a later one would hold the grant back.
    const std::uint32_t now = nowSeconds();
    if (data.lastDailyCredit > now) {
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: PLASTDAILY ", data.lastDailyCredit, " is later than now (", now,
                                        "); set to now"));
        }
        data.lastDailyCredit = now;
    }

    // Six different numbers of the draw's 1 to 90.
    static constexpr std::int32_t SENA_DEFAULTS[6] = {1, 2, 3, 4, 5, 6};
    std::int32_t stored[6];
    bool cardOk = true;
    for (int i = 0; i < 6; ++i) {
        stored[i] = prefs.getInt(SENA_KEYS[i], SENA_DEFAULTS[i]);
        cardOk = cardOk && stored[i] >= 1 && stored[i] <= SENA_HIGHEST;
        for (int j = 0; j < i; ++j) cardOk = cardOk && stored[j] != stored[i];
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
// still to be played and paid. Its state, multiplier, bet and spin prize must be what a spin can
// open it with, else it is not resumed; its prize so far and its values must be what the
// picks made so far can leave, else they are put back to that, each with a log line.
void Slot::loadOpenGame() {
    PreferenceStore& prefs = host_.prefs;
    const std::int32_t state = prefs.getInt(OPEN_GAME_KEYS[0], 0);
    if (state == 0) return;
    const std::int32_t multiplier = prefs.getInt(OPEN_GAME_KEYS[1], 0);
    const std::int32_t bet = prefs.getInt(OPEN_GAME_KEYS[2], 0);
    const std::uint32_t slotPrize = fromStored(prefs.getInt(OPEN_GAME_KEYS[4], 0));
    const OpenGameRule* rule = openGameRule(state);
    bool ok = rule != nullptr && multiplier >= rule->minMultiplier && multiplier <= rule->maxMultiplier && bet >= 1 &&
              bet <= 10 && slotPrize >= rule->minSlotPrizeBets * static_cast<std::uint32_t>(bet) &&
              slotPrize <= SPIN_PRIZE_MAX_BETS * static_cast<std::uint32_t>(bet);
    std::array<std::int32_t, 12> stored{};
    std::array<std::int32_t, 12> values{};
    if (ok) {
        for (int i = 0; i < 12; ++i) stored[i] = prefs.getInt(BONUS_VALUE_KEYS[i], 0);
        const auto unit = static_cast<std::uint32_t>(multiplier * bet);
        values = possibleBonusValues(rule->state, stored, unit, slotPrize);
        // The eleventh pick of bonus 1 ends it: an open game has made ten at most.
        const auto picked = std::count_if(values.begin(), values.end(), [](std::int32_t v) { return v > 0; });
        ok = rule->state != SlotState::BONUS1 || picked <= 10;
    }
    DebugLog& log = host_.log;
    if (!ok) {
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: the open bonus game (state ", state, ", multiplier ", multiplier,
                                        ", bet ", bet, ", spin prize ", slotPrize,
                                        ") is not one a spin can start; starting in BET"));
        }
        return;
    }
    data.state = static_cast<SlotState>(state);
    data.bonusMultiplier = static_cast<std::uint16_t>(multiplier);
    data.bet = static_cast<std::uint16_t>(bet);
    data.slotPrize = slotPrize;

    data.bonusValues = values;
    for (int i = 0; i < 12; ++i) {
        if (stored[i] == data.bonusValues[i] || !log.enabled()) continue;
        log.line(detail::joinPieces("Saved state: ", BONUS_VALUE_KEYS[i], " ", stored[i], " is not a value ",
                                    slotStateName(data.state), " can hold; set to ", data.bonusValues[i]));
    }
    // Bonus 1 adds each pick's prize; every other game sets its prize only with the pick that ends it.
    std::uint32_t prize = 0;
    if (data.state == SlotState::BONUS1) {
        for (const std::int32_t v : data.bonusValues) prize += bonusUnit() * static_cast<std::uint32_t>(v);
    }
    const std::int32_t storedPrize = prefs.getInt(OPEN_GAME_KEYS[3], 0);
    data.bonusPrize = prize;
    if (fromStored(storedPrize) != prize && log.enabled()) {
        log.line(detail::joinPieces("Saved state: PBONUSPRIZE ", storedPrize, " is not what the picks of ",
                                    slotStateName(data.state), " paid; set to ", prize));
    }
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

    if (spinRowOpen_ && !history_.empty()) noteSpinRow();
    lastSaveOk_ = unsavedRows_.empty() ? host_.prefs.setInts(saveBatch_)
                                       : host_.prefs.setIntsAndHistory(saveBatch_, unsavedRows_);
    if (lastSaveOk_) {
        unsavedPurchases_.clear();
        unsavedRows_.clear();
    }
    return lastSaveOk_ ? 0 : -1;
}

}  // namespace engine
