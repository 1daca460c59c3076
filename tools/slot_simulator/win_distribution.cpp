#include "tools/slot_simulator/win_distribution.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <thread>

#include "engine/slot.h"

namespace simulator {

using engine::Slot;
using engine::SlotDefs;
using engine::SlotState;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "win distribution: %s\n", what);
    std::abort();
}

constexpr int ALL_CELLS = CELL_SETS - 1;

unsigned workers(unsigned threads) { return std::max(1u, threads); }

// Runs job(0, worker) … job(jobs - 1, worker) on `threads` threads, worker 0 … threads - 1
// telling which thread runs it.
template <class Job>
void runJobs(unsigned threads, std::size_t jobs, Job job) {
    std::atomic<std::size_t> next{0};
    auto work = [&](unsigned worker) {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs;) job(i, worker);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < workers(threads); ++t) pool.emplace_back(work, t);
    work(0);
    for (auto& t : pool) t.join();
}

// The sets of cells in jobs of 256 (the sets of one job share their high cells).
constexpr std::size_t SET_JOBS = CELL_SETS / 256;

// The icons that only pay, for every set of cells: the chance of each prize in bets.
using PrizesBySet = std::vector<std::vector<double>>;

// Adds one more paying icon's cells: next[V][x] sums cur[V \ A][x - prize(A)] × chance(A), A ⊆ V.
void payingLayer(const PrizesBySet& cur, PrizesBySet& next, const IconTable& t, unsigned threads) {
    runJobs(threads, SET_JOBS, [&](std::size_t job, unsigned) {
        for (int v = static_cast<int>(job * 256); v < static_cast<int>((job + 1) * 256); ++v) {
            std::size_t size = 0;
            for (int a = v;; a = (a - 1) & v) {
                const auto& src = cur[v ^ a];
                if (t.chance[a] != 0 && !src.empty()) size = std::max<std::size_t>(size, t.out[a].prize + src.size());
                if (a == 0) break;
            }
            auto& dst = next[v];
            dst.assign(size, 0.0);
            if (size == 0) {
                dst.shrink_to_fit();
                continue;
            }
            for (int a = v;; a = (a - 1) & v) {
                const double w = t.chance[a];
                const auto& src = cur[v ^ a];
                if (w != 0 && !src.empty()) {
                    double* out = dst.data() + t.out[a].prize;
                    for (std::size_t x = 0; x < src.size(); ++x) out[x] += src[x] * w;
                }
                if (a == 0) break;
            }
        }
    });
}

// The other icons' outcome on a set of cells, packed: prize in bets (bits 0-31), multiplier
// (32-47), game index (48-50), jackpot (51-52), enough dice icons (53).
using Key = std::uint64_t;
constexpr int MULT_SHIFT = 32, GAME_SHIFT = 48, JACKPOT_SHIFT = 51, DICE_SHIFT = 53;
constexpr Key GAME_MASK = Key{7} << GAME_SHIFT;
std::uint32_t prizeOf(Key k) { return static_cast<std::uint32_t>(k); }
std::uint32_t multOf(Key k) { return static_cast<std::uint32_t>((k >> MULT_SHIFT) & 0xFFFF); }
int gameOf(Key k) { return static_cast<int>((k >> GAME_SHIFT) & 7); }
int jackpotOf(Key k) { return static_cast<int>((k >> JACKPOT_SHIFT) & 3); }
bool diceOf(Key k) { return ((k >> DICE_SHIFT) & 1) != 0; }

struct Entry {
    Key key;
    double chance;
};
using OutcomesBySet = std::vector<std::vector<Entry>>;

// Sums chances by key, keeping the order in which keys first came.
class KeySums {
public:
    void add(Key key, double chance) {
        if (entries_.size() * 2 >= slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slotOf(key);
        while (slots_[i].index != EMPTY) {
            if (slots_[i].key == key) {
                entries_[slots_[i].index].chance += chance;
                return;
            }
            i = (i + 1) & mask;
        }
        slots_[i] = {key, static_cast<std::uint32_t>(entries_.size())};
        positions_.push_back(static_cast<std::uint32_t>(i));
        entries_.push_back({key, chance});
    }
    // Hands the sums over and starts afresh.
    void moveTo(std::vector<Entry>& out) {
        out.assign(entries_.begin(), entries_.end());
        for (const std::uint32_t i : positions_) slots_[i].index = EMPTY;
        positions_.clear();
        entries_.clear();
    }

private:
    static constexpr std::uint32_t EMPTY = std::numeric_limits<std::uint32_t>::max();
    struct Slot {
        Key key = 0;
        std::uint32_t index = EMPTY;
    };
    std::size_t slotOf(Key k) const { return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 40) & (slots_.size() - 1); }
    void grow() {
        slots_.assign(std::max<std::size_t>(1024, slots_.size() * 2), Slot{});
        positions_.clear();
        for (std::uint32_t n = 0; n < entries_.size(); ++n) {
            std::size_t i = slotOf(entries_[n].key);
            while (slots_[i].index != EMPTY) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = {entries_[n].key, n};
            positions_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> positions_;
    std::vector<Entry> entries_;
};

// Adds one more of the other icons' cells to every set.
void outcomeLayer(const OutcomesBySet& cur, OutcomesBySet& next, const IconTable& t, bool diceIcon, int diceCount,
                  unsigned threads) {
    std::vector<Key> add(CELL_SETS);
    for (int a = 0; a < CELL_SETS; ++a) {
        const IconOutcome& o = t.out[a];
        const bool dice = diceIcon && std::popcount(static_cast<unsigned>(a)) >= diceCount;
        if (o.multiplier > 0xFFFF || o.jackpot < 0 || o.jackpot > 2) fail("an icon's outcome does not fit its key");
        add[a] = Key{o.prize} | (Key{o.multiplier} << MULT_SHIFT) | (Key(t.game[a]) << GAME_SHIFT) |
                 (Key(o.jackpot) << JACKPOT_SHIFT) | (Key{dice} << DICE_SHIFT);
    }
    std::vector<KeySums> sums(workers(threads));  // one table of sums per thread
    runJobs(threads, SET_JOBS, [&](std::size_t job, unsigned worker) {
        KeySums* mine = &sums[worker];
        for (int v = static_cast<int>(job * 256); v < static_cast<int>((job + 1) * 256); ++v) {
            for (int a = v;; a = (a - 1) & v) {
                const double w = t.chance[a];
                if (w != 0) {
                    const int ga = t.game[a];
                    for (const Entry& e : cur[v ^ a]) {
                        const int ge = gameOf(e.key);
                        Key k = e.key + add[a];
                        if (ga != 0 && ge != 0) {
                            if (combineGames(ge, ga) < 0) continue;  // two games: the engine draws again
                            k = e.key + (add[a] & ~GAME_MASK);
                        }
                        mine->add(k, e.chance * w);
                    }
                }
                if (a == 0) break;
            }
            mine->moveTo(next[v]);
        }
    });
}

// Adds `chance` × src[x] to dst[offset + x] for x in [from, to).
void addShifted(std::vector<double>& dst, std::size_t offset, const std::vector<double>& src, std::size_t from,
                std::size_t to, double chance) {
    if (dst.size() < offset + to) dst.resize(offset + to, 0.0);
    double* out = dst.data() + offset;
    for (std::size_t x = from; x < to; ++x) out[x] += src[x] * chance;
}

}  // namespace

GridDistribution gridDistribution(const GridRules& rules, unsigned threads) {
    const int icons = static_cast<int>(rules.weights.size());
    const double total = std::accumulate(rules.weights.begin(), rules.weights.end(), 0.0);
    if (icons == 0 || total <= 0) fail("the weights must have a positive sum");
    const bool diceOn = rules.dice && rules.diceIcon >= 0 && rules.diceIcon < icons;

    std::vector<IconTable> tables;
    std::vector<const IconTable*> paying, others;
    std::vector<bool> isDice;
    int jackpotIcons = 0;
    for (int i = 0; i < icons; ++i) {
        tables.push_back(tableFor(rules, i, rules.weights[i] / total));
    }
    for (int i = 0; i < icons; ++i) {
        bool pays = !(diceOn && i == rules.diceIcon), jackpot = false;
        for (int c = 1; c < CELL_SETS; ++c) {
            const IconOutcome& o = tables[i].out[c];
            if (o.state != SlotState::BET || o.jackpot != 0 || o.refused) pays = false;
            jackpot = jackpot || o.jackpot != 0;
        }
        jackpotIcons += jackpot;
        if (pays) {
            paying.push_back(&tables[i]);
        } else {
            others.push_back(&tables[i]);
            isDice.push_back(diceOn && i == rules.diceIcon);
        }
    }
    // A second icon's jackpot would need the engine's order of lines to settle which one pays.
    if (jackpotIcons > 1) fail("a jackpot comes from more than one icon");

    PrizesBySet prizes(CELL_SETS), nextPrizes(CELL_SETS);
    prizes[0] = {1.0};
    for (const IconTable* t : paying) {
        payingLayer(prizes, nextPrizes, *t, threads);
        std::swap(prizes, nextPrizes);
    }
    PrizesBySet().swap(nextPrizes);

    OutcomesBySet outcomes(CELL_SETS), nextOutcomes(CELL_SETS);
    outcomes[0] = {{0, 1.0}};
    for (std::size_t i = 0; i < others.size(); ++i) {
        outcomeLayer(outcomes, nextOutcomes, *others[i], isDice[i], rules.diceCount, threads);
        std::swap(outcomes, nextOutcomes);
    }
    OutcomesBySet().swap(nextOutcomes);

    // Every grid: the paying icons on V, the others on the rest. Jobs take every 16th set, and
    // their sums are added up in the order of the jobs, so the figures do not depend on threads.
    constexpr std::size_t JOIN_JOBS = 16;
    std::vector<std::map<GridOutcome, std::vector<double>>> jobSums(JOIN_JOBS);
    runJobs(threads, JOIN_JOBS, [&](std::size_t job, unsigned) {
        auto& jobSum = jobSums[job];
        for (int u = static_cast<int>(job); u < CELL_SETS; u += static_cast<int>(JOIN_JOBS)) {
            const auto& paid = prizes[ALL_CELLS ^ u];
            if (paid.empty()) continue;
            for (const Entry& e : outcomes[u]) {
                const std::uint32_t own = prizeOf(e.key);
                const SlotState state = GRID_GAMES[gameOf(e.key)];
                const int jackpot = jackpotOf(e.key);
                // Enough dice icons and a prize at the threshold start the dice game, or refuse
                // a grid that starts another game.
                std::size_t split = paid.size();
                if (diceOn && diceOf(e.key)) {
                    split = own >= rules.diceThreshold ? 0 : std::min<std::size_t>(paid.size(), rules.diceThreshold - own);
                }
                if (split > 0) {
                    const GridOutcome o{state, jackpot, state == SlotState::BET ? 0 : multOf(e.key)};
                    addShifted(jobSum[o], own, paid, 0, split, e.chance);
                }
                if (split < paid.size() && state == SlotState::BET) {
                    addShifted(jobSum[GridOutcome{SlotState::BONUS6, jackpot, 0}], own, paid, split, paid.size(), e.chance);
                }
            }
        }
    });
    PrizesBySet().swap(prizes);
    OutcomesBySet().swap(outcomes);

    GridDistribution d;
    for (const auto& jobSum : jobSums) {
        for (const auto& [o, chances] : jobSum) {
            auto& sum = d.prizes[o];
            if (sum.size() < chances.size()) sum.resize(chances.size(), 0.0);
            for (std::size_t x = 0; x < chances.size(); ++x) sum[x] += chances[x];
        }
    }
    for (const auto& [o, chances] : d.prizes) {
        for (const double c : chances) d.acceptance += c;
    }
    if (d.acceptance <= 0) fail("no grid is kept");
    for (auto& [o, chances] : d.prizes) {
        for (double& c : chances) c /= d.acceptance;
        while (!chances.empty() && chances.back() == 0) chances.pop_back();
    }
    return d;
}

namespace {

// Chances of a spin's win in credits: each amount under the cap, and the rest as one.
struct Credits {
    explicit Credits(std::uint64_t cap) : below(cap, 0.0) {}
    std::vector<double> below;
    double overChance = 0, overMoment = 0;  // at or above the cap: chance, chance × amount
    void add(std::uint64_t amount, double chance) {
        if (amount < below.size()) {
            below[amount] += chance;
        } else {
            overChance += chance;
            overMoment += chance * static_cast<double>(amount);
        }
    }
    bool empty() const {
        return overChance == 0 && std::all_of(below.begin(), below.end(), [](double c) { return c == 0; });
    }
};

constexpr std::uint64_t METER_MAX = std::numeric_limits<std::uint32_t>::max();

// A jackpot's prize in credits when won: its chance under the cap (by credits, with the chance
// and chance × prize at or above each amount), and the rest.
struct JackpotPrize {
    std::vector<double> below;
    std::vector<double> tailChance, tailMoment;  // [c]: over the prizes of c credits or more under the cap
    double overChance = 0, overMoment = 0;       // the prizes at or above the cap
    double mean = 0;
};

// The meter is seed + price × age hundredths, the age counted in spins since the last win;
// `ageChance(age)` for ages 1 … lastAge, `mean` the prize's mean over all ages.
template <class AgeChance>
JackpotPrize jackpotPrize(std::uint32_t seed, std::uint32_t price, std::uint64_t cap, std::uint64_t lastAge,
                          AgeChance ageChance, double mean) {
    JackpotPrize j;
    j.below.assign(cap, 0.0);
    double chance = 0, moment = 0;
    for (std::uint64_t age = 1; age <= lastAge; ++age) {
        const std::uint64_t prize = std::min<std::uint64_t>(seed + std::uint64_t{price} * age, METER_MAX) / 100;
        if (prize >= cap) break;
        const double c = ageChance(age);
        j.below[prize] += c;
        chance += c;
        moment += c * static_cast<double>(prize);
    }
    j.overChance = std::max(0.0, 1 - chance);
    j.overMoment = std::max(0.0, mean - moment);
    j.mean = mean;
    j.tailChance.assign(cap + 1, 0.0);
    j.tailMoment.assign(cap + 1, 0.0);
    for (std::uint64_t c = cap; c-- > 0;) {
        j.tailChance[c] = j.tailChance[c + 1] + j.below[c];
        j.tailMoment[c] = j.tailMoment[c + 1] + j.below[c] * static_cast<double>(c);
    }
    return j;
}

// In the long run the age is geometric: won with chance p on every spin.
JackpotPrize longRunPrize(const JackpotFigures& f, std::uint32_t seed, std::uint32_t price, std::uint64_t cap) {
    const double p = f.chance, q = 1 - p;
    double qAge = 1;  // q^(age - 1), ages in order
    return jackpotPrize(seed, price, cap, std::numeric_limits<std::uint64_t>::max(), [&](std::uint64_t) {
        const double c = p * qAge;
        qAge *= q;
        return c;
    }, f.meanPrize);
}

// Over runs of n spins from the seed, a win at spin t has an age of a < t with chance
// p q^(a - 1), and of t with chance q^(t - 1); over the spins of the runs the age a has chance
// q^(a - 1) ((n - a) p + 1) / n, each run weighed by its spins.
JackpotPrize runPrize(const JackpotFigures& f, std::uint32_t seed, std::uint32_t price, std::uint64_t cap,
                      const std::vector<std::uint64_t>& runs) {
    const double p = f.chance, q = 1 - p;
    const double spins = static_cast<double>(std::accumulate(runs.begin(), runs.end(), std::uint64_t{0}));
    std::uint64_t longest = 0;
    double paid = 0;
    for (const std::uint64_t n : runs) {
        longest = std::max(longest, n);
        paid += jackpotRunPaid(p, seed, price, n);
    }
    double qAge = 1;
    return jackpotPrize(seed, price, cap, longest, [&](std::uint64_t age) {
        double c = 0;
        for (const std::uint64_t n : runs) {
            if (age <= n) c += qAge * ((static_cast<double>(n - age)) * p + 1);
        }
        qAge *= q;
        return c / spins;
    }, paid / (spins * p));
}

}  // namespace

WinDistribution winDistribution(const ParSheet& sheet, const GridDistribution& grid, const GamePrizes& games,
                                const std::vector<std::uint64_t>& jackpotRuns) {
    const std::uint64_t bet = static_cast<std::uint64_t>(sheet.settings.bet), price = sheet.price;
    const std::uint64_t cap = WIN_CLASS_EDGES[WIN_CLASSES - 3] * price;  // the last row starts here
    Credits total(cap);
    std::array<Credits, 3> withJackpot{Credits(0), Credits(cap), Credits(cap)};  // before the jackpot itself

    const BadLuckFigures& badLuck = sheet.badLuck;
    for (const auto& [o, chances] : grid.prizes) {
        Credits& into = o.jackpot == 0 ? total : withJackpot[o.jackpot];
        const PrizeChances* game = nullptr;
        switch (o.state) {
            case SlotState::BONUS1: game = &games.bonus1; break;
            case SlotState::BONUS2: game = &games.bonus2And3; break;
            case SlotState::BONUS4: game = &games.bonus4; break;
            case SlotState::BONUS5: game = &games.bonus5; break;
            case SlotState::BONUS6: game = &games.die; break;
            case SlotState::BET: break;
            default: fail("a grid left a state no grid starts");
        }
        for (std::size_t prize = 0; prize < chances.size(); ++prize) {
            const double c = chances[prize];
            if (c == 0) continue;
            const std::uint64_t paid = bet * prize;
            if (game == nullptr) {
                if (prize == 0 && sheet.losing > 0) {
                    // A losing spin: bad luck pays its step with the chance of the run before it.
                    double pays = 0;
                    for (int s = 0; s < 3; ++s) {
                        const double step = badLuck.rates[s] / sheet.losing;
                        pays += step;
                        into.add(static_cast<std::uint64_t>(SlotDefs::BADLUCKPRIZE[s]) * bet, c * step);
                    }
                    into.add(0, c * (1 - pays));
                } else {
                    into.add(paid, c);
                }
            } else if (o.state == SlotState::BONUS6) {
                for (const auto& [die, dc] : *game) into.add(paid * die, c * dc);
            } else {
                for (const auto& [value, gc] : *game) into.add(paid + bet * o.multiplier * value, c * gc);
            }
        }
    }

    // The jackpots' prizes on top of what their grids pay otherwise.
    const JackpotFigures* figures[3] = {nullptr, &sheet.jackpot1, &sheet.jackpot2};
    const std::uint32_t seeds[3] = {0, SlotDefs::JACKPOT1_MIN, SlotDefs::JACKPOT2_MIN};
    for (int jp = 1; jp <= 2; ++jp) {
        const Credits& base = withJackpot[jp];
        if (base.empty()) continue;
        if (figures[jp]->chance <= 0) fail("a jackpot grid where no jackpot pays");
        const JackpotPrize j = jackpotRuns.empty()
                                   ? longRunPrize(*figures[jp], seeds[jp], sheet.price, cap)
                                   : runPrize(*figures[jp], seeds[jp], sheet.price, cap, jackpotRuns);
        std::uint64_t least = 0;
        while (least < cap && j.below[least] == 0) ++least;
        for (std::uint64_t b = 0; b < cap; ++b) {
            const double c = base.below[b];
            if (c == 0) continue;
            for (std::uint64_t x = least; x + b < cap; ++x) total.below[b + x] += c * j.below[x];
            const std::uint64_t from = cap - b;  // prizes from here on reach the cap
            const double overChance = j.overChance + j.tailChance[from];
            const double overMoment = j.overMoment + j.tailMoment[from];
            total.overChance += c * overChance;
            total.overMoment += c * (static_cast<double>(b) * overChance + overMoment);
        }
        total.overChance += base.overChance;
        total.overMoment += base.overMoment + base.overChance * j.mean;
    }

    // The Sena's card fills on a spin with its long-run chance, whatever the grid.
    const double sena = sheet.sena.rate;
    if (sena > 0) {
        Credits with(cap);
        const std::uint64_t prize = Slot::SENA_VALUE;
        for (std::uint64_t a = 0; a < cap; ++a) {
            const double c = total.below[a];
            if (c == 0) continue;
            with.add(a, c * (1 - sena));
            with.add(a + prize, c * sena);
        }
        with.overChance += total.overChance;
        with.overMoment += total.overMoment + total.overChance * sena * static_cast<double>(prize);
        total = std::move(with);
    }

    WinDistribution d;
    const double spinPrice = static_cast<double>(price);
    for (std::uint64_t a = 0; a < cap; ++a) {
        const double c = total.below[a];
        if (c == 0) continue;
        WinRow& row = d.rows[winClassOf(a, price)];
        row.chance += c;
        row.share += c * static_cast<double>(a) / spinPrice;
    }
    d.rows.back().chance += total.overChance;
    d.rows.back().share += total.overMoment / spinPrice;
    for (const WinRow& r : d.rows) {
        d.chanceSum += r.chance;
        d.rtp += r.share;
    }
    return d;
}

}  // namespace simulator
