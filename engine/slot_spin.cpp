// The spin: price, grid, paylines and reel columns, and the bet and line controls.
#include <algorithm>
#include <utility>

#include "engine/line_table.h"
#include "engine/log_line.h"
#include "engine/saturate.h"
#include "engine/slot.h"

namespace engine {

std::int32_t Slot::play() {
    const std::uint32_t price = getBetPrice();
    if (!initialized) return -1;
    if (data.state != SlotState::BET) return -2;
    if (data.credit < price) return -3;

    data.credit -= price;
    // The jackpots are kept in hundredths, so each grows by one hundredth of the price.
    addSaturating(data.jackpot1, price);
    addSaturating(data.jackpot2, price);
    addSaturating(data.creditIn, price);
    addSaturating(hands, 1u);

    newSpin();
    lastSpin.lines = data.lines;
    lastSpin.bet = data.bet;
    lastSpin.price = price;
    lastSpin.creditBeforePrizes = data.credit;

    if (payJackpot == 2) {
        addSaturating(countJackpot, 1);
        jackpotWon = data.jackpot2 / 100;
        data.jackpot2 = SlotDefs::JACKPOT2_MIN;
    } else if (payJackpot == 1) {
        addSaturating(countJackpot, 1);
        jackpotWon = data.jackpot1 / 100;
        data.jackpot1 = SlotDefs::JACKPOT1_MIN;
    } else {
        jackpotWon = 0;
    }

    if (USE_SENA) playSena();
    if (!USE_SENA || senaPrize == 0) {  // a completed card was recorded before it was replaced
        lastSpin.senaCard = data.sena;
        lastSpin.senaMask = data.senaMask;
    }
    if (USE_BADLUCK) playBadLuck();
    if (data.state != SlotState::BET) initBonus();

    std::uint32_t total = data.slotPrize;
    addSaturating(total, jackpotWon);
    addSaturating(total, senaPrize);
    addSaturating(total, badLuckPrize);
    addSaturating(data.credit, total);
    addSaturating(data.creditOut, total);
    addSaturating(creditOutSlot, data.slotPrize);
    addSaturating(creditOutJackpot, jackpotWon);
    addSaturating(creditOutSena, senaPrize);
    addSaturating(creditOutBadLuck, badLuckPrize);

    recordSpin();
    save();
    return 0;
}

// A row of the history for the spin just settled; save gives it the credit after the spin.
void Slot::recordSpin() {
    if (!keepHistory) return;
    SpinHistoryRow row;
    row.id = history_.empty() ? sessionFirstId_ : history_.back().id + 1;
    row.time = nowSeconds();
    row.lines = static_cast<std::uint8_t>(lastSpin.lines);
    row.bet = static_cast<std::uint8_t>(lastSpin.bet);
    row.price = lastSpin.price;
    row.lineWin = data.slotPrize;
    row.badLuckWin = badLuckPrize;
    row.badLuckRun = static_cast<std::uint8_t>(badLuckId);
    row.jackpot = static_cast<std::uint8_t>(jackpotWon != 0 ? payJackpot : 0);
    row.jackpotWin = jackpotWon;
    row.senaWin = senaPrize;
    if (data.state != SlotState::BET) {
        row.bonusGames = static_cast<std::uint8_t>(1u << static_cast<unsigned>(data.state));
        row.bonusOpen = true;
    }
    history_.push_back(row);
    while (history_.size() > SPIN_HISTORY_LIMIT) history_.pop_front();
    spinRowOpen_ = true;
}

std::uint32_t Slot::getBetPrice() {
    if (data.lines < 1 || data.lines > 25) data.lines = 25;
    if (data.bet < 1 || data.bet > 10) data.bet = 1;
    return std::uint32_t{data.lines} * data.bet;
}

std::uint32_t Slot::getBetPrice() const {
    const std::uint32_t lines = data.lines < 1 || data.lines > 25 ? 25 : data.lines;
    const std::uint32_t bet = data.bet < 1 || data.bet > 10 ? 1 : data.bet;
    return lines * bet;
}

bool Slot::isJackpotOn() const { return data.lines >= 25 && data.bet >= 2; }

void Slot::betUp() {
    if (data.state != SlotState::BET) return;
    data.bet = data.bet > 9 ? 1 : static_cast<std::uint16_t>(data.bet + 1);
}

void Slot::lineUp() {
    if (data.state != SlotState::BET) return;
    data.lines = data.lines > 24 ? 1 : static_cast<std::uint16_t>(data.lines + 1);
}

// The way down stops at one line and one credit: it never wraps round to the dearest spin.
void Slot::betDown() {
    if (data.state != SlotState::BET) return;
    data.bet = data.bet > 10 ? 10 : data.bet > 1 ? static_cast<std::uint16_t>(data.bet - 1) : 1;
}

void Slot::lineDown() {
    if (data.state != SlotState::BET) return;
    data.lines = data.lines > 25 ? 25 : data.lines > 1 ? static_cast<std::uint16_t>(data.lines - 1) : 1;
}

void Slot::setBet(std::uint16_t bet) {
    // No range test here: the next getBetPrice turns a bet outside 1 to 10 into 1.
    if (data.state == SlotState::BET) data.bet = bet;
}

void Slot::setDebugState(SlotState state, bool jack) {
    if (state != SlotState::BONUS3) debugState = state;  // no spin can reach BONUS3
    debugJackpot = jack;
}

void Slot::newSpin() {
    DebugLog& log = host_.log;
    if (showDifficult) {
        if (log.enabled()) log.line(detail::joinPieces("Difficult: ", 30));
        showDifficult = false;
    }
    for (int attempt = 1;; ++attempt) {
        shuffleIcons();
        bool ok = checkPrizes();
        if (log.enabled()) {
            log.line(detail::joinPieces("ok: ", ok));
            log.line(detail::joinPieces("Data.state: ", slotStateName(data.state)));
        }
        if (ok && debugState != SlotState::BET && data.state != debugState) ok = false;
        if (debugJackpot && payJackpot == 0 && data.lines >= 25 && data.bet >= 2) ok = false;
        // A forced outcome that cannot happen must not hang the app: the last grid stands.
        if (attempt == MAX_SPIN_ATTEMPTS || ok) break;
    }
    data.slotPrize *= data.bet;  // from bets to credits
    debugState = SlotState::BET;
    debugJackpot = false;
}

void Slot::shuffleIcons() {
    // The same draws, in the same order, as fifteen randomIcon() calls: reel 0 top to bottom,
    // then reel 1 and so on; drawn in one batch and mapped through the lookup table.
    const bool first = data.bet == 1;
    std::int32_t& sum = first ? iconFrequenceSumB1 : iconFrequenceSumBx;
    const auto& weights = first ? iconFrequenceB1 : iconFrequenceBx;
    if (sum == 0) {
        for (const std::int32_t w : weights) sum += w;
    }
    std::array<std::int32_t, 15> draws;
    host_.random.fillRange(0, sum, draws);
    const IconLookup& lookup = lookupFor(first ? lookupB1_ : lookupBx_, sum, weights);
    int n = 0;
    for (auto& reel : data.slot) {
        for (auto& cell : reel) {
            const std::int32_t r = draws[n++];
            cell = lookup.usable && r >= 0 && r < sum ? lookup.icon[r] : walkIcon(weights, r);
        }
    }
}

std::uint8_t Slot::randomIcon() {
    if (data.bet == 1) return randomIcon(iconFrequenceSumB1, iconFrequenceB1);
    return randomIcon(iconFrequenceSumBx, iconFrequenceBx);
}

std::uint8_t Slot::randomIcon(std::int32_t& iconSum, const std::array<std::int32_t, 10>& iconFrequence) {
    if (iconSum == 0) {
        for (const std::int32_t w : iconFrequence) iconSum += w;
    }
    return walkIcon(iconFrequence, host_.random.range(0, iconSum));
}

// The first icon whose running total of weights exceeds r; 0 if none does.
std::uint8_t Slot::walkIcon(const std::array<std::int32_t, 10>& iconFrequence, std::int32_t r) {
    std::int32_t running = 0;
    for (std::uint8_t icon = 0; icon < iconFrequence.size(); ++icon) {
        running += iconFrequence[icon];
        if (running > r) return icon;
    }
    return 0;
}

const Slot::IconLookup& Slot::lookupFor(IconLookup& cache, std::int32_t sum,
                                        const std::array<std::int32_t, 10>& iconFrequence) {
    bool same = cache.sum == sum;
    for (std::size_t i = 0; same && i < iconFrequence.size(); ++i) same = cache.weights[i] == iconFrequence[i];
    if (same) return cache;
    cache.weights = iconFrequence;
    cache.sum = sum;
    cache.usable = sum > 0 && sum <= static_cast<std::int32_t>(cache.icon.size());
    if (cache.usable) {
        for (std::int32_t r = 0; r < sum; ++r) cache.icon[r] = walkIcon(iconFrequence, r);
    }
    return cache;
}

bool Slot::checkPrizes() {
    payJackpot = 0;
    linePrizeMask = 0;
    iconPrizeMask = 0;
    data.slotPrize = 0;
    data.bonusPrize = 0;
    data.bonusMultiplier = 0;
    data.state = SlotState::BET;

    const SlotGrid& g = data.slot;
    const bool jackpotOn = isJackpotOn();
    const int paylines = std::min<int>(data.lines, line_table::PAYLINES);
    std::uint32_t prize = 0;  // in bets until newSpin multiplies it

    // The rows each cell accepts, looked up once per grid instead of once per line.
    line_table::RowSet cell[5][3];
    for (int k = 0; k < 5; ++k) {
        for (int r = 0; r < 3; ++r) cell[k][r] = line_table::tables.accept[k][g[k][r]];
    }
    // One step per payline, unrolled so that the cells of each line are fixed offsets.
    bool refused = false;
    auto payline = [&]<int j>() {
        if (refused || j >= paylines) return;
        constexpr auto rows = SlotDefs::line[j];
        const line_table::RowSet m =
            cell[0][rows[0]] & cell[1][rows[1]] & cell[2][rows[2]] & cell[3][rows[3]] & cell[4][rows[4]];
        const int i = line_table::firstRow(m);
        if (i < 0) return;
        const std::int32_t v = SlotDefs::prizeLine[i][8];
        if (v > 0) {
            prize += static_cast<std::uint32_t>(v);
        } else if (v == 0) {
            // Jackpot 1 is the bigger one: once any played line hits it, a later line holding
            // jackpot 2 (five crowned cats on a row also make four-cat lines) cannot swap it.
            if (jackpotOn && payJackpot != 1) payJackpot = static_cast<std::uint16_t>(SlotDefs::prizeLine[i][7]);
        } else if (!addBonusState(-v)) {
            refused = true;  // the grid stays as far as evaluated
            return;
        }
        linePrizeMask |= 1u << j;
        iconPrizeMask |= line_table::tables.cells[j][i];
    };
    [&]<int... j>(std::integer_sequence<int, j...>) {
        (payline.template operator()<j>(), ...);
    }(std::make_integer_sequence<int, line_table::PAYLINES>{});
    if (refused) {
        data.slotPrize = prize;
        return false;
    }

    for (int j = 0; j + 20 < data.lines && j < 5; ++j) {
        const auto& reel = g[j];
        if (reel[0] != reel[1] || reel[1] != reel[2]) continue;
        // Only icons 0-9 have a column prize; any other id is not in the table.
        if (reel[0] >= SlotDefs::prizeCol.size()) continue;
        const std::int32_t v = SlotDefs::prizeCol[reel[0]][3];
        if (v > 0) {
            prize += static_cast<std::uint32_t>(v);
        } else if (v < 0 && !addBonusState(-v)) {
            data.slotPrize = prize;
            return false;
        }
        linePrizeMask |= 1u << (20 + j);
        iconPrizeMask |= (1u << j) | (1u << (5 + j)) | (1u << (10 + j));
    }
    data.slotPrize = prize;

    if (USE_DICE && data.slotPrize >= 20u * data.bet) {
        int nines = 0;
        for (const auto& reel : g) {
            for (const std::uint8_t cell : reel) nines += cell == 9;
        }
        if (nines >= 3) {
            if (data.state != SlotState::BET) return false;
            data.state = SlotState::BONUS6;
        }
    }
    return true;
}

Slot::LineWin Slot::lineWin(int k) const {
    LineWin w;
    if (k < 0 || k >= 25 || !((linePrizeMask >> k) & 1u)) return w;
    const SlotGrid& g = data.slot;
    const std::uint32_t bet = lastSpin.bet;
    if (k < line_table::PAYLINES) {
        const auto& rows = SlotDefs::line[std::size_t(k)];
        const int i = line_table::firstMatchingRow(g[0][rows[0]], g[1][rows[1]], g[2][rows[2]], g[3][rows[3]],
                                                   g[4][rows[4]]);
        if (i < 0) return w;
        w.value = SlotDefs::prizeLine[std::size_t(i)][8];
        w.cells = line_table::tables.cells[std::size_t(k)][std::size_t(i)];
    } else {
        const int reel = k - 20;
        const std::uint8_t icon = g[std::size_t(reel)][0];
        if (icon >= SlotDefs::prizeCol.size()) return w;
        w.value = SlotDefs::prizeCol[icon][3];
        w.cells = (1u << reel) | (1u << (5 + reel)) | (1u << (10 + reel));
    }
    w.won = true;
    if (w.value > 0) w.credits = static_cast<std::uint32_t>(w.value) * bet;
    return w;
}

SlotState Slot::bonusStateOfCode(std::int32_t code) {
    const std::int32_t tens = code / 10;
    if (tens > 3 || code <= 0) return SlotState::BET;
    static constexpr SlotState TARGETS[4] = {SlotState::BONUS5, SlotState::BONUS1, SlotState::BONUS2,
                                             SlotState::BONUS4};
    return TARGETS[tens];
}

bool Slot::addBonusState(std::int32_t code) {
    const SlotState target = bonusStateOfCode(code);
    if (target == SlotState::BET) return false;
    if (data.state != SlotState::BET && data.state != target) return false;
    data.state = target;
    data.bonusMultiplier = static_cast<std::uint16_t>(data.bonusMultiplier + code % 10);
    return true;
}

}  // namespace engine
