#include "tools/slot_simulator/par_sheet.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <thread>
#include <tuple>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/host/system_clock.h"

namespace simulator {

using engine::Slot;
using engine::SlotDefs;
using engine::SlotState;

void GridClass::add(const GridClass& o) {
    share += o.share;
    prize += o.prize;
    prize2 += o.prize2;
    mult += o.mult;
    mult2 += o.mult2;
    multPrize += o.multPrize;
}

GridClass GridFigures::byState(SlotState state) const {
    GridClass sum;
    for (const auto& byJackpot : classes[static_cast<int>(state)]) {
        for (const auto& c : byJackpot) sum.add(c);
    }
    return sum;
}

GridClass GridFigures::all() const {
    GridClass sum;
    for (int s = 0; s < 7; ++s) sum.add(byState(static_cast<SlotState>(s)));
    return sum;
}

double GridFigures::jackpotShare(int jackpot) const {
    double share = 0;
    for (const auto& byState : classes) {
        for (const auto& c : byState[jackpot]) share += c.share;
    }
    return share;
}

namespace {

constexpr int ALL_CELLS = CELL_SETS - 1;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "par sheet: %s\n", what);
    std::abort();
}

}  // namespace

int gameIndex(SlotState s) {
    for (int g = 0; g < 5; ++g) {
        if (GRID_GAMES[g] == s) return g;
    }
    fail("a single icon's cells started a game that no table code names");
}

int combineGames(int a, int b) {
    if (a == 0) return b;
    if (b == 0 || a == b) return a;
    return -1;
}

IconTable tableFor(const GridRules& rules, int icon, double p) {
    IconTable t;
    t.chance.resize(CELL_SETS);
    t.out.resize(CELL_SETS);
    t.game.resize(CELL_SETS);
    std::array<double, GRID_CELLS + 1> powers{};
    powers[0] = 1;
    for (int k = 1; k <= GRID_CELLS; ++k) powers[k] = powers[k - 1] * p;
    for (int cells = 0; cells < CELL_SETS; ++cells) {
        t.out[cells] = cells == 0 ? IconOutcome{} : rules.evaluate(icon, static_cast<std::uint16_t>(cells));
        t.chance[cells] = t.out[cells].refused ? 0.0 : powers[std::popcount(static_cast<unsigned>(cells))];
        t.game[cells] = t.out[cells].refused ? 0 : static_cast<std::int8_t>(gameIndex(t.out[cells].state));
    }
    return t;
}

namespace {

// Grids of the icons without games or jackpots: prize moments, and the share whose prize is 0.
struct Plain {
    double mass = 0, zero = 0, s1 = 0, s2 = 0;
};

// Adds the cells of one more plain icon to every set of cells: next[V] sums cur[V \ A], A ⊆ V.
// The plain sets fit in the cache, so each set gathers its sums.
void plainLayer(const std::vector<Plain>& cur, std::vector<Plain>& next, const IconTable& t) {
    for (int v = 0; v < CELL_SETS; ++v) {
        Plain acc;
        for (int a = v;; a = (a - 1) & v) {
            const double w = t.chance[a];
            const Plain& r = cur[v ^ a];
            if (w != 0 && r.mass != 0) {
                const double s = t.out[a].prize;
                acc.mass += r.mass * w;
                if (s == 0) acc.zero += r.zero * w;
                acc.s1 += (r.s1 + r.mass * s) * w;
                acc.s2 += (r.s2 + 2 * r.s1 * s + r.mass * s * s) * w;
            }
            if (a == 0) break;
        }
        next[v] = acc;
    }
}

// Grids of the icons with games: by game and by whether the prize is 0.
struct Moments6 {
    double mass = 0, s1 = 0, s2 = 0, m1 = 0, m2 = 0, ms = 0;
};
constexpr int RICH_CLASSES = 10;  // game * 2 + (prize > 0)
struct Rich {
    std::vector<std::array<Moments6, RICH_CLASSES>> c;
    std::vector<std::uint16_t> used;  // which classes hold a share
    Rich() : c(CELL_SETS), used(CELL_SETS, 0) {}
    void clear() {
        std::fill(c.begin(), c.end(), std::array<Moments6, RICH_CLASSES>{});
        std::fill(used.begin(), used.end(), 0);
    }
};

// Adds the moments of `r` joined with one icon's outcome (prize s, multiplier m, chance w) into `out`.
inline void joinInto(Moments6& out, const Moments6& r, double s, double m, double w) {
    out.mass += r.mass * w;
    out.s1 += (r.s1 + r.mass * s) * w;
    out.s2 += (r.s2 + 2 * r.s1 * s + r.mass * s * s) * w;
    out.m1 += (r.m1 + r.mass * m) * w;
    out.m2 += (r.m2 + 2 * r.m1 * m + r.mass * m * m) * w;
    out.ms += (r.ms + r.m1 * s + m * r.s1 + r.mass * m * s) * w;
}

// Calls f(v, a) for every set v and every a ⊆ v, grouped so that the sets touched at a time
// share their high cells: blocks of 256 sets that stay in the cache.
template <class F>
inline void forEachSubsetPair(F&& f) {
    constexpr int LOW_BITS = 8, LOW = 1 << LOW_BITS, HIGH = CELL_SETS >> LOW_BITS;
    for (int vh = 0; vh < HIGH; ++vh) {
        for (int ah = vh;; ah = (ah - 1) & vh) {
            for (int vl = 0; vl < LOW; ++vl) {
                for (int al = vl;; al = (al - 1) & vl) {
                    f((vh << LOW_BITS) | vl, (ah << LOW_BITS) | al);
                    if (al == 0) break;
                }
            }
            if (ah == 0) break;
        }
    }
}

// The same for icons with games; these sets are too large for the cache, hence the blocks.
void richLayer(const Rich& cur, Rich& next, const IconTable& t) {
    next.clear();
    forEachSubsetPair([&](int v, int a) {
        const double w = t.chance[a];
        const unsigned used = cur.used[v ^ a];
        if (w == 0 || used == 0) return;
        const IconOutcome& o = t.out[a];
        const int ga = t.game[a];
        const double s = o.prize, m = o.multiplier;
        const int positive = o.prize > 0 ? 1 : 0;
        const auto& src = cur.c[v ^ a];
        auto& dst = next.c[v];
        unsigned dstUsed = next.used[v];
        for (unsigned bits = used; bits != 0; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            const int g = combineGames(k / 2, ga);
            if (g < 0) continue;  // two games: the engine draws again
            const int cls = g * 2 + ((k & 1) | positive);
            joinInto(dst[cls], src[k], s, m, w);
            dstUsed |= 1u << cls;
        }
        next.used[v] = static_cast<std::uint16_t>(dstUsed);
    });
}

// Below the dice threshold the plain icons' prize must be known exactly: its distribution
// under the threshold, per set of cells.
std::vector<std::vector<double>> plainLowPrizes(const std::vector<const IconTable*>& plains, std::uint32_t t) {
    std::vector<std::vector<double>> cur(CELL_SETS, std::vector<double>(t, 0.0));
    std::vector<std::vector<double>> next(CELL_SETS, std::vector<double>(t, 0.0));
    std::vector<int> top(CELL_SETS, -1), nextTop(CELL_SETS, -1);  // highest prize with a share
    cur[0][0] = 1;
    top[0] = 0;
    for (const IconTable* tp : plains) {
        for (int v = 0; v < CELL_SETS; ++v) {
            auto& dst = next[v];
            std::fill(dst.begin(), dst.end(), 0.0);
            int hi = -1;
            for (int a = v;; a = (a - 1) & v) {
                const double w = tp->chance[a];
                const std::uint32_t s = tp->out[a].prize;
                const int rest = v ^ a;
                if (w != 0 && s < t && top[rest] >= 0) {
                    const auto& src = cur[rest];
                    const int end = std::min<int>(top[rest], static_cast<int>(t - 1 - s));
                    for (int x = 0; x <= end; ++x) dst[x + s] += src[x] * w;
                    if (end >= 0) hi = std::max(hi, end + static_cast<int>(s));
                }
                if (a == 0) break;
            }
            nextTop[v] = hi;
        }
        std::swap(cur, next);
        std::swap(top, nextTop);
    }
    return cur;
}

// The plain icons' grids of one set of cells in pieces by prize: 0, under the dice threshold
// (or any other when the rule is off), at or above it.
struct Piece {
    double mass = 0, s1 = 0, s2 = 0;
};
constexpr int PIECES = 3;

}  // namespace

GridFigures exactGrid(const GridRules& rules) {
    const int icons = static_cast<int>(rules.weights.size());
    const double total = std::accumulate(rules.weights.begin(), rules.weights.end(), 0.0);
    if (icons == 0 || total <= 0) fail("the weights must have a positive sum");

    std::vector<IconTable> tables;
    std::vector<bool> plain(icons, true);
    int jackpotIcon = -1;
    for (int i = 0; i < icons; ++i) {
        tables.push_back(tableFor(rules, i, rules.weights[i] / total));
        for (int c = 1; c < CELL_SETS; ++c) {
            const IconOutcome& o = tables[i].out[c];
            if (o.state != SlotState::BET || o.jackpot != 0 || o.refused) plain[i] = false;
            if (o.jackpot != 0) {
                if (jackpotIcon >= 0 && jackpotIcon != i) fail("a jackpot comes from more than one icon");
                jackpotIcon = i;
            }
        }
    }
    // The last icon joins the others with its count and its jackpot: the dice icon, else the
    // jackpot icon, else the last plain icon. It must start no game.
    int last = -1;
    if (rules.diceIcon >= 0 && rules.diceIcon < icons) {
        last = rules.diceIcon;
    } else if (jackpotIcon >= 0) {
        last = jackpotIcon;
    } else {
        for (int i = icons - 1; i >= 0 && last < 0; --i) {
            if (plain[i]) last = i;
        }
    }
    if (last < 0) fail("every icon starts a game");
    if (jackpotIcon >= 0 && jackpotIcon != last) fail("the jackpot icon is not the dice icon");
    const IconTable& lastTable = tables[last];
    for (int c = 0; c < CELL_SETS; ++c) {
        if (lastTable.game[c] != 0) fail("the dice or jackpot icon starts a game");
    }
    std::vector<const IconTable*> plains, riches;
    for (int i = 0; i < icons; ++i) {
        if (i != last) (plain[i] ? plains : riches).push_back(&tables[i]);
    }
    const bool diceOn = rules.dice && rules.diceIcon == last;

    // Plain icons.
    std::vector<Plain> p1(CELL_SETS), p2(CELL_SETS);
    p1[0] = {1, 1, 0, 0};
    for (std::size_t i = 0; i < plains.size(); ++i) {
        if (i == 0) {  // the first icon alone: no sums to join
            for (int a = 0; a < CELL_SETS; ++a) {
                const double w = plains[0]->chance[a], s = plains[0]->out[a].prize;
                p1[a] = {w, s == 0 ? w : 0, w * s, w * s * s};
            }
            continue;
        }
        plainLayer(p1, p2, *plains[i]);
        std::swap(p1, p2);
    }
    std::vector<Plain>().swap(p2);

    // Icons with games.
    auto r1 = std::make_unique<Rich>(), r2 = std::make_unique<Rich>();
    r1->c[0][0].mass = 1;
    r1->used[0] = 1;
    for (std::size_t i = 0; i < riches.size(); ++i) {
        if (i == 0) {
            r1->c[0][0].mass = 0;
            r1->used[0] = 0;
            for (int a = 0; a < CELL_SETS; ++a) {
                const double w = riches[0]->chance[a];
                if (w == 0) continue;
                const IconOutcome& o = riches[0]->out[a];
                const double s = o.prize, m = o.multiplier;
                const int cls = riches[0]->game[a] * 2 + (o.prize > 0 ? 1 : 0);
                r1->c[a][cls] = {w, w * s, w * s * s, w * m, w * m * m, w * m * s};
                r1->used[a] = static_cast<std::uint16_t>(1u << cls);
            }
            continue;
        }
        richLayer(*r1, *r2, *riches[i]);
        std::swap(r1, r2);
    }
    r2.reset();

    // The dice rule needs the plain icons' prize against the threshold; every other icon's
    // least prize must reach it on its own.
    std::vector<std::vector<double>> low;
    if (diceOn) {
        std::uint32_t least = std::numeric_limits<std::uint32_t>::max();
        for (const IconTable* t : riches) {
            for (const auto& o : t->out) {
                if (o.prize > 0) least = std::min(least, o.prize);
            }
        }
        for (const auto& o : lastTable.out) {
            if (o.prize > 0) least = std::min(least, o.prize);
        }
        if (least < rules.diceThreshold) fail("a game icon's prize lies under the dice threshold");
        if (rules.diceThreshold > 0) low = plainLowPrizes(plains, rules.diceThreshold);
    }
    std::vector<std::array<Piece, PIECES>> pieces(CELL_SETS);
    for (int u = 0; u < CELL_SETS; ++u) {
        const Plain& q = p1[u];
        auto& pc = pieces[u];
        pc[0] = {q.zero, 0, 0};
        if (low.empty()) {
            pc[1] = {q.mass - q.zero, q.s1, q.s2};
            continue;
        }
        for (std::uint32_t s = 1; s < rules.diceThreshold; ++s) {
            const double x = low[u][s];
            pc[1].mass += x;
            pc[1].s1 += x * s;
            pc[1].s2 += x * s * s;
        }
        pc[2] = {std::max(0.0, q.mass - q.zero - pc[1].mass), std::max(0.0, q.s1 - pc[1].s1),
                 std::max(0.0, q.s2 - pc[1].s2)};
    }
    std::vector<std::vector<double>>().swap(low);
    std::vector<Plain>().swap(p1);

    // The last icon joins the plain ones: [jackpot][count reached][own prize > 0][piece],
    // moments of the joint prize.
    std::vector<std::uint8_t> cellCount(CELL_SETS);
    for (int a = 0; a < CELL_SETS; ++a) cellCount[a] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(a)));
    using Joined = std::array<std::array<std::array<std::array<Piece, PIECES>, 2>, 2>, 3>;
    std::vector<Joined> joined(CELL_SETS);
    for (int v = 0; v < CELL_SETS; ++v) {
        Joined acc{};
        for (int a = v;; a = (a - 1) & v) {
            const double w = lastTable.chance[a];
            if (w != 0) {
                const IconOutcome& o = lastTable.out[a];
                const double s = o.prize;
                const int count = cellCount[a] >= rules.diceCount ? 1 : 0;
                auto& dst = acc[o.jackpot][count][o.prize > 0 ? 1 : 0];
                const auto& src = pieces[v ^ a];
                for (int i = 0; i < PIECES; ++i) {
                    const Piece& r = src[i];
                    if (r.mass == 0) continue;
                    dst[i].mass += r.mass * w;
                    dst[i].s1 += (r.s1 + r.mass * s) * w;
                    dst[i].s2 += (r.s2 + 2 * r.s1 * s + r.mass * s * s) * w;
                }
            }
            if (a == 0) break;
        }
        joined[v] = acc;
    }

    // Every grid: the plain and last icons on V, the icons with games on the rest.
    GridFigures fig;
    double kept = 0;
    for (int v = 0; v < CELL_SETS; ++v) {
        const int u = ALL_CELLS ^ v;
        const unsigned used = r1->used[u];
        if (used == 0) continue;
        const Joined& j = joined[v];
        for (unsigned bits = used; bits != 0; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            const Moments6& b = r1->c[u][k];
            const int g = k / 2, richPositive = k & 1;
            for (int jp = 0; jp < 3; ++jp) {
                for (int count = 0; count < 2; ++count) {
                    for (int own = 0; own < 2; ++own) {
                        for (int i = 0; i < PIECES; ++i) {
                            const Piece& a = j[jp][count][own][i];
                            if (a.mass == 0) continue;
                            const int positive = (i > 0 || own || richPositive) ? 1 : 0;
                            // The prize reaches the threshold through a game or jackpot icon's
                            // own prize, or through the plain icons' (piece 2).
                            const bool dice = diceOn && count == 1 &&
                                              (rules.diceThreshold == 0 || own || richPositive || i == 2);
                            int state = static_cast<int>(GRID_GAMES[g]);
                            if (dice) {
                                if (g != 0) continue;  // a game and the dice rule: drawn again
                                state = static_cast<int>(SlotState::BONUS6);
                            }
                            GridClass& out = fig.classes[state][jp][positive];
                            out.share += a.mass * b.mass;
                            out.prize += a.s1 * b.mass + a.mass * b.s1;
                            out.prize2 += a.s2 * b.mass + 2 * a.s1 * b.s1 + a.mass * b.s2;
                            out.mult += a.mass * b.m1;
                            out.mult2 += a.mass * b.m2;
                            out.multPrize += a.s1 * b.m1 + a.mass * b.ms;
                            kept += a.mass * b.mass;
                        }
                    }
                }
            }
        }
    }

    fig.acceptance = kept;
    if (kept > 0) {
        for (auto& byState : fig.classes) {
            for (auto& byJackpot : byState) {
                for (auto& c : byJackpot) {
                    c.share /= kept;
                    c.prize /= kept;
                    c.prize2 /= kept;
                    c.mult /= kept;
                    c.mult2 /= kept;
                    c.multPrize /= kept;
                }
            }
        }
    }
    return fig;
}

namespace {

// A slot engine on its own stand-in pieces, for evaluating prepared grids.
struct Bench {
    explicit Bench(engine::Random& random) : slot(engine::Host{random, clock, prefs, log}) {}
    platform::host::SystemClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::NullLog log;
    Slot slot;
};

struct EvaluationBench {
    EvaluationBench() : random(0), bench(random) {}
    platform::host::Prng random;
    Bench bench;
};

// An id outside 0-9: no row and no column accepts it, and the dice rule does not count it.
constexpr std::uint8_t BLANK = 10;

}  // namespace

GridRules engineGridRules(int lines, int bet, bool useDice) {
    auto ev = std::make_shared<EvaluationBench>();
    Slot& slot = ev->bench.slot;
    slot.data.lines = static_cast<std::uint16_t>(lines);
    slot.data.bet = static_cast<std::uint16_t>(bet);
    slot.USE_DICE = false;  // the dice rule looks at the whole grid: applied when icons are joined

    GridRules rules;
    const auto& weights = bet == 1 ? slot.iconFrequenceB1 : slot.iconFrequenceBx;
    rules.weights.assign(weights.begin(), weights.end());
    rules.dice = useDice;
    rules.diceIcon = 9;
    rules.diceCount = 3;
    rules.diceThreshold = 20u * static_cast<std::uint32_t>(bet);
    rules.evaluate = [ev](int icon, std::uint16_t cells) {
        Slot& s = ev->bench.slot;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                s.data.slot[reel][row] = (cells >> (row * 5 + reel)) & 1 ? static_cast<std::uint8_t>(icon) : BLANK;
            }
        }
        const bool ok = s.checkPrizes();
        return IconOutcome{s.data.slotPrize, s.data.state, s.data.bonusMultiplier, s.payJackpot, !ok};
    };
    return rules;
}

std::int32_t DrawWalk::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const std::int32_t size = max - min;
    if (depth_ == picks_.size()) {
        picks_.push_back(0);
        sizes_.push_back(size);
    } else if (sizes_[depth_] != size) {
        fail("a replayed operation drew from another range");
    }
    return min + picks_[depth_++];
}

double DrawWalk::weight() const {
    double w = 1;
    for (std::size_t i = 0; i < depth_; ++i) w /= sizes_[i];
    return w;
}

bool DrawWalk::next() {
    picks_.resize(depth_);
    sizes_.resize(depth_);
    depth_ = 0;
    while (!picks_.empty()) {
        if (++picks_.back() < sizes_.back()) return true;
        picks_.pop_back();
        sizes_.pop_back();
    }
    return false;
}

namespace {

// Plays `pick` on a fresh game for every sequence of draws and hands each outcome to `seen`.
template <class Setup, class Seen>
void everyDraw(Setup setup, Seen seen) {
    DrawWalk walk;
    Bench bench(walk);
    Slot& slot = bench.slot;
    do {
        walk.rewind();
        slot.data.bonusValues.fill(0);
        slot.data.bonusPrize = 0;
        slot.data.bonusMultiplier = 1;
        slot.data.bet = 1;
        slot.data.slotPrize = 0;
        setup(slot);
        seen(slot, walk.weight());
    } while (walk.next());
}

void addMoments(PrizeMoments& m, double prize, double w) {
    m.mean += prize * w;
    m.square += prize * prize * w;
}

// The chance of each bonus prize a game's operation leaves.
template <class Setup>
PrizeChances drawnPrizes(Setup setup) {
    PrizeChances m;
    everyDraw(setup, [&](Slot& s, double w) { m[s.data.bonusPrize] += w; });
    return m;
}

// The operations the games are walked through, for a multiplier × bet of 1.
void bonus1FirstPick(Slot& s) {
    s.data.state = SlotState::BONUS1;
    s.bonus1Pick(0);
}
void bonus2At(Slot& s, std::uint32_t pos) {
    s.data.state = SlotState::BONUS2;
    s.bonus2Pick(pos);
}
void bonus3At(Slot& s, std::uint32_t pos) {
    s.data.state = SlotState::BONUS3;
    s.bonus3Pick(pos);
}
void bonus4Game(Slot& s) {
    s.data.state = SlotState::BONUS4;
    s.bonus4Pick();
}
void bonus5Game(Slot& s) {
    s.data.state = SlotState::BONUS5;
    s.bonus5Pick();
}
void bonus6OnAPrizeOfOne(Slot& s) {
    s.data.state = SlotState::BONUS6;
    s.data.slotPrize = 1;
    s.bonus6Pick();
}

// Bonus 1 as a whole from the prizes of one pick (0: the pick that loses): picks until one
// loses or the 11th.
PrizeChances bonus1Game(const PrizeChances& pick) {
    PrizeChances going{{0, 1.0}}, ended;
    for (int n = 0; n < 11; ++n) {
        PrizeChances next;
        for (const auto& [sum, w] : going) {
            for (const auto& [value, pw] : pick) {
                if (value == 0) {
                    ended[sum] += w * pw;
                } else {
                    next[sum + value] += w * pw;
                }
            }
        }
        going = std::move(next);
    }
    for (const auto& [sum, w] : going) ended[sum] += w;
    return ended;
}

}  // namespace

BonusDraws bonusDraws(std::uint32_t bonus2Pick, std::uint32_t bonus3Pick) {
    BonusDraws d;

    // Bonus 1: one pick's value, then the game: picks until one loses or the 11th.
    const PrizeChances pick = drawnPrizes(bonus1FirstPick);  // prize of one pick (0: the losing pick)
    d.bonus1Loses = pick.count(0) != 0 ? pick.at(0) : 0.0;
    for (const auto& [sum, w] : bonus1Game(pick)) addMoments(d.bonus1, sum, w);

    // Bonus 2 and 3 at every position; the figures follow the simulator's picks.
    for (std::uint32_t pos = 0; pos < 5; ++pos) {
        PrizeMoments two, three;
        double leadOn = 0;
        everyDraw([pos](Slot& s) { bonus2At(s, pos); }, [&](Slot& s, double w) {
            if (s.data.state == SlotState::BONUS3) {
                leadOn += w;
            } else {
                addMoments(two, s.data.bonusPrize, w);
            }
        });
        everyDraw([pos](Slot& s) { bonus3At(s, pos); }, [&](Slot& s, double w) { addMoments(three, s.data.bonusPrize, w); });
        d.byPosition[0][pos] = two.mean;
        d.byPosition[1][pos] = leadOn * three.mean;
        if (pos == bonus2Pick) {
            d.bonus2 = two;
            d.leadOn = leadOn;
        }
        if (pos == bonus3Pick) d.bonus3 = three;
    }
    if (bonus2Pick >= 5 || bonus3Pick >= 5) fail("bonus 2 and 3 picks are positions 0 to 4");

    everyDraw(bonus4Game, [&](Slot& s, double w) { addMoments(d.bonus4, s.data.bonusPrize, w); });
    everyDraw(bonus5Game, [&](Slot& s, double w) { addMoments(d.bonus5, s.data.bonusPrize, w); });
    everyDraw(bonus6OnAPrizeOfOne, [&](Slot& s, double w) { addMoments(d.dieExtra, s.data.bonusPrize, w); });
    return d;
}

GamePrizes gamePrizes(std::uint32_t bonus2Pick, std::uint32_t bonus3Pick) {
    if (bonus2Pick >= 5 || bonus3Pick >= 5) fail("bonus 2 and 3 picks are positions 0 to 4");
    GamePrizes g;
    g.bonus1 = bonus1Game(drawnPrizes(bonus1FirstPick));
    double leadOn = 0;
    everyDraw([bonus2Pick](Slot& s) { bonus2At(s, bonus2Pick); }, [&](Slot& s, double w) {
        if (s.data.state == SlotState::BONUS3) {
            leadOn += w;
        } else {
            g.bonus2And3[s.data.bonusPrize] += w;
        }
    });
    for (const auto& [prize, w] : drawnPrizes([bonus3Pick](Slot& s) { bonus3At(s, bonus3Pick); })) {
        g.bonus2And3[prize] += leadOn * w;
    }
    g.bonus4 = drawnPrizes(bonus4Game);
    g.bonus5 = drawnPrizes(bonus5Game);
    // A die of d pays the spin's prize d - 1 times more.
    for (const auto& [extra, w] : drawnPrizes(bonus6OnAPrizeOfOne)) g.die[extra + 1] += w;
    return g;
}

namespace {

// A run ends with a win after k losses (k < 7), or with the 7th loss, which restarts it.
struct RunCycle {
    double chance;
    int spins;
    int losses;
};

std::vector<RunCycle> runCycles(double q) {
    const int last = SlotDefs::BADLUCKCOUNT.back();
    std::vector<RunCycle> cycles;
    for (int k = 0; k < last; ++k) cycles.push_back({std::pow(q, k) * (1 - q), k + 1, k});
    cycles.push_back({std::pow(q, last), last, last});
    return cycles;
}

// Bets paid by the losing spins of a run of `losses`.
double runPaid(int losses) {
    double paid = 0;
    for (int s = 0; s < 3; ++s) {
        if (losses >= SlotDefs::BADLUCKCOUNT[s]) paid += SlotDefs::BADLUCKPRIZE[s];
    }
    return paid;
}

}  // namespace

BadLuckFigures badLuckChain(double q) {
    BadLuckFigures f;
    const auto cycles = runCycles(q);
    double spins = 0, paid = 0;
    std::array<double, 3> steps{};
    for (const auto& c : cycles) {
        spins += c.chance * c.spins;
        paid += c.chance * runPaid(c.losses);
        for (int s = 0; s < 3; ++s) {
            if (c.losses >= SlotDefs::BADLUCKCOUNT[s]) steps[s] += c.chance;
        }
    }
    if (spins <= 0) return f;
    for (int s = 0; s < 3; ++s) f.rates[s] = steps[s] / spins;
    f.paidBets = paid / spins;
    // Renewal-reward: the variance of (paid - rate × spins) per cycle, per spin.
    double var = 0;
    for (const auto& c : cycles) {
        const double d = runPaid(c.losses) - f.paidBets * c.spins;
        var += c.chance * d * d;
    }
    f.asymptoticVar = var / spins;
    f.paysWhenLosing = q > 0 ? (f.rates[0] + f.rates[1] + f.rates[2]) / q : 0;
    return f;
}

std::array<double, 3> badLuckCounts(double q, int spins) {
    const int last = SlotDefs::BADLUCKCOUNT.back();
    std::vector<double> run(last, 0.0);  // chance of each run before the spin
    run[0] = 1;
    std::array<double, 3> counts{};
    for (int n = 0; n < spins; ++n) {
        std::vector<double> next(last, 0.0);
        for (int r = 0; r < last; ++r) {
            next[0] += run[r] * (1 - q);
            const int after = r + 1;
            for (int s = 0; s < 3; ++s) {
                if (after == SlotDefs::BADLUCKCOUNT[s]) counts[s] += run[r] * q;
            }
            next[after >= last ? 0 : after] += run[r] * q;
        }
        run = std::move(next);
    }
    return counts;
}

SenaFigures senaChain(int bet) {
    // The drawn number, by where it falls: on card position 0 to 5, or off the card (6).
    // Card numbers lie in disjoint ranges, so they are six distinct numbers of the 90.
    constexpr double FRESH_ON = 1.0 / 90, FRESH_OFF = 84.0 / 90;
    const double firstScreen = std::clamp(80 - bet, 0, 100) / 100.0;
    std::array<double, 64> mean{}, square{};  // spins to a full card, and their square
    for (int mask = 62; mask >= 0; --mask) {
        std::array<double, 7> x{};
        x.fill(FRESH_ON);
        x[6] = FRESH_OFF;
        auto redraw = [&](int i, double chance) {
            const double moved = x[i] * chance;
            x[i] -= moved;
            for (int j = 0; j < 6; ++j) x[j] += moved * FRESH_ON;
            x[6] += moved * FRESH_OFF;
        };
        for (int i = 0; i < 6; ++i) redraw(i, firstScreen);
        const double secondScreen = mask == 0 ? 0.30 : 0.94;
        for (int i = 0; i < 6; ++i) {
            if ((mask & (1 << i)) == 0) redraw(i, secondScreen);
        }
        // From `mask`, the number lands on a new position or changes nothing.
        double stay = x[6], t = 1, s2 = 1;
        for (int i = 0; i < 6; ++i) {
            if (mask & (1 << i)) {
                stay += x[i];
                continue;
            }
            const int to = mask | (1 << i);
            t += x[i] * mean[to];
            s2 += x[i] * (2 * mean[to] + square[to]);
        }
        // T = 1 + T'; staying repeats the same step.
        mean[mask] = t / (1 - stay);
        square[mask] = (s2 + stay * 2 * mean[mask]) / (1 - stay);
    }
    SenaFigures f;
    f.cycleMean = mean[0];
    f.cycleVar = square[0] - mean[0] * mean[0];
    f.rate = 1 / mean[0];
    return f;
}

namespace {

constexpr std::uint64_t METER_MAX = std::numeric_limits<std::uint32_t>::max();

// E[floor((base + c K) / 100)] for K geometric on 1, 2, … with chance p, no maximum.
long double floorMean(std::uint64_t base, std::uint64_t c, long double p) {
    const long double logq = std::log1p(-p);
    const std::uint64_t period = 100 / std::gcd<std::uint64_t>(c % 100 == 0 ? 100 : c % 100, 100);
    long double rest = 0;
    for (std::uint64_t j = 1; j <= period; ++j) {
        rest += p * std::exp(static_cast<long double>(j - 1) * logq) * static_cast<long double>((base + c * j) % 100);
    }
    rest /= -std::expm1(static_cast<long double>(period) * logq);
    return (static_cast<long double>(base) + static_cast<long double>(c) / p - rest) / 100;
}

}  // namespace

JackpotFigures jackpotRenewal(double chance, std::uint32_t seed, std::uint32_t price) {
    JackpotFigures f;
    f.chance = chance;
    if (chance <= 0 || price == 0) return f;
    const long double p = chance;
    // The meter after k spins is min(seed + price × k, max); the prize its hundredths / 100.
    const std::uint64_t k = (METER_MAX - seed + price - 1) / price;  // first k at the maximum
    const long double tail = std::exp(static_cast<long double>(k - 1) * std::log1p(-p));
    const long double capped = static_cast<long double>(METER_MAX / 100);
    const long double mean =
        floorMean(seed, price, p) - tail * (floorMean(seed + price * (k - 1), price, p) - capped);
    f.meanPrize = static_cast<double>(mean);
    // The square leaves out the rounding and the maximum: it only sets the width of intervals.
    const long double m = seed / 100.0L, c = price / 100.0L;
    f.meanSquare = static_cast<double>(m * m + 2 * m * c / p + c * c * (2 - p) / (p * p));
    f.rtp = static_cast<double>(p * mean / price);
    return f;
}

double jackpotRunPaid(double chance, std::uint32_t seed, std::uint32_t price, std::uint64_t spins) {
    if (chance <= 0) return 0;
    const double p = chance, q = 1 - p;
    auto prize = [&](std::uint64_t age) {
        const std::uint64_t meter = std::min<std::uint64_t>(seed + static_cast<std::uint64_t>(price) * age, METER_MAX);
        return static_cast<double>(meter / 100);
    };
    // A win at spin n pays the meter's age: back to the last win, or to the start.
    double paid = 0, earlier = 0, qk = 1;  // earlier = sum over k < n of p q^(k-1) prize(k)
    for (std::uint64_t n = 1; n <= spins; ++n) {
        paid += p * (earlier + qk * prize(n));
        earlier += p * qk * prize(n);
        qk *= q;
    }
    return paid;
}

ParSheet parSheet(const ParSettings& settings, const BonusDraws& draws) {
    return parSheet(settings, draws, exactGrid(engineGridRules(settings.lines, settings.bet, settings.useDice)));
}

ParSheet parSheet(const ParSettings& settings, const BonusDraws& d, const GridFigures& grid) {
    ParSheet sheet;
    sheet.settings = settings;
    const double lines = settings.lines, bet = settings.bet;
    sheet.price = static_cast<std::uint32_t>(settings.lines * settings.bet);
    const double price = sheet.price;
    sheet.acceptance = grid.acceptance;

    auto source = [&](Source s, double rtp, double square) {
        sheet.sources[s] = {rtp, std::sqrt(std::max(0.0, square - rtp * rtp))};
    };
    const GridClass all = grid.all();
    source(SLOT, all.prize / lines, all.prize2 / (lines * lines));
    const GridClass b1 = grid.byState(SlotState::BONUS1), b2 = grid.byState(SlotState::BONUS2),
                    b4 = grid.byState(SlotState::BONUS4), b5 = grid.byState(SlotState::BONUS5),
                    b6 = grid.byState(SlotState::BONUS6);
    const double l2 = lines * lines;
    source(BONUS1, b1.mult * d.bonus1.mean / lines, b1.mult2 * d.bonus1.square / l2);
    source(BONUS2, b2.mult * d.bonus2.mean / lines, b2.mult2 * d.bonus2.square / l2);
    source(BONUS3, b2.mult * d.leadOn * d.bonus3.mean / lines, b2.mult2 * d.leadOn * d.bonus3.square / l2);
    for (int pos = 0; pos < 5; ++pos) {
        sheet.bonus2And3ByPick[pos] = b2.mult * (d.byPosition[0][pos] + d.byPosition[1][pos]) / lines;
    }
    source(BONUS4, b4.mult * d.bonus4.mean / lines, b4.mult2 * d.bonus4.square / l2);
    source(BONUS5, b5.mult * d.bonus5.mean / lines, b5.mult2 * d.bonus5.square / l2);
    source(BONUS6, b6.prize * d.dieExtra.mean / lines, b6.prize2 * d.dieExtra.square / l2);

    sheet.jackpot1 = jackpotRenewal(grid.jackpotShare(1), SlotDefs::JACKPOT1_MIN, sheet.price);
    sheet.jackpot2 = jackpotRenewal(grid.jackpotShare(2), SlotDefs::JACKPOT2_MIN, sheet.price);
    const JackpotFigures* jackpots[3] = {nullptr, &sheet.jackpot1, &sheet.jackpot2};
    source(JACKPOT, sheet.jackpot1.rtp + sheet.jackpot2.rtp,
           (sheet.jackpot1.chance * sheet.jackpot1.meanSquare + sheet.jackpot2.chance * sheet.jackpot2.meanSquare) /
               (price * price));

    for (int jp = 0; jp < 3; ++jp) sheet.losing += grid.classes[0][jp][0].share;
    const bool fullLines = settings.lines == 25;
    if (fullLines) {
        sheet.badLuck = badLuckChain(sheet.losing);
        sheet.sources[BADLUCK] = {sheet.badLuck.paidBets / lines, std::sqrt(sheet.badLuck.asymptoticVar) / lines};
    }
    const bool sena = settings.useSena && fullLines;
    if (sena) {
        sheet.sena = senaChain(settings.bet);
        const double prize = Slot::SENA_VALUE;
        sheet.sources[SENA] = {sheet.sena.rate * prize / price,
                               std::sqrt(prize * prize * sheet.sena.cycleVar / std::pow(sheet.sena.cycleMean, 3)) / price};
    }

    sheet.triggers[1] = b1.share;
    sheet.triggers[2] = b2.share;
    sheet.triggers[3] = b2.share * d.leadOn;
    sheet.triggers[4] = b4.share;
    sheet.triggers[5] = b5.share;
    sheet.triggers[6] = b6.share;
    for (const auto& s : sheet.sources) sheet.rtp += s.rtp;

    // Spins that pay nothing: no prize, no jackpot, no game that pays, no bad luck, no Sena.
    double nothing = grid.classes[0][0][0].share * (1 - sheet.badLuck.paysWhenLosing) +
                     grid.classes[static_cast<int>(SlotState::BONUS1)][0][0].share * d.bonus1Loses;
    if (sena) nothing *= 1 - sheet.sena.rate;
    sheet.hitFrequency = 1 - nothing;

    // The whole payment of one spin, in credits: its mean and mean square.
    const PrizeMoments twoAndThree{d.bonus2.mean + d.leadOn * d.bonus3.mean,
                                   d.bonus2.square + d.leadOn * d.bonus3.square};
    const PrizeMoments* games[7] = {nullptr, &d.bonus1, &twoAndThree, nullptr, &d.bonus4, &d.bonus5, nullptr};
    const double dieSquare = 1 + 2 * d.dieExtra.mean + d.dieExtra.square;
    // Without the jackpots too: they carry most of the spread at 25 lines.
    auto spinMoments = [&](bool withJackpots) {
    double mean = 0, square = 0;
    for (int s = 0; s < 7; ++s) {
        for (int jp = 0; jp < 3; ++jp) {
            for (const GridClass& c : grid.classes[s][jp]) {
                if (c.share == 0) continue;
                double m = bet * c.prize, sq = bet * bet * c.prize2;
                if (games[s] != nullptr) {
                    m += bet * c.mult * games[s]->mean;
                    sq += bet * bet * (2 * c.multPrize * games[s]->mean + c.mult2 * games[s]->square);
                } else if (s == static_cast<int>(SlotState::BONUS6)) {
                    m = bet * c.prize * (1 + d.dieExtra.mean);
                    sq = bet * bet * c.prize2 * dieSquare;
                }
                if (jp != 0 && withJackpots) {
                    const JackpotFigures& j = *jackpots[jp];
                    sq += 2 * j.meanPrize * m + c.share * j.meanSquare;
                    m += c.share * j.meanPrize;
                }
                mean += m;
                square += sq;
            }
        }
    }
    if (fullLines && sheet.losing > 0) {
        // Bad luck pays only on losing spins, where a jackpot may also fall.
        double whenLosing = 0, squareWhenLosing = 0;
        for (int s = 0; s < 3; ++s) {
            const double pay = SlotDefs::BADLUCKPRIZE[s] * bet;
            whenLosing += sheet.badLuck.rates[s] * pay / sheet.losing;
            squareWhenLosing += sheet.badLuck.rates[s] * pay * pay;
        }
        square += squareWhenLosing;
        for (int jp = 1; jp < 3 && withJackpots; ++jp) {
            square += 2 * grid.classes[0][jp][0].share * jackpots[jp]->meanPrize * whenLosing;
        }
        mean += sheet.losing * whenLosing;
    }
    if (sena) {
        const double n = sheet.sena.rate * Slot::SENA_VALUE;
        square += sheet.sena.rate * double(Slot::SENA_VALUE) * Slot::SENA_VALUE + 2 * n * mean;
        mean += n;
    }
    return std::sqrt(std::max(0.0, square - mean * mean)) / price;
    };
    sheet.sd = spinMoments(true);
    sheet.volatilityIndex = 1.96 * sheet.sd;
    sheet.sdWithoutJackpots = spinMoments(false);
    sheet.volatilityIndexWithoutJackpots = 1.96 * sheet.sdWithoutJackpots;
    // Each source on its own, spin by spin (bad luck and the Sena without their runs'
    // correlation, which only the intervals need).
    for (int src = 0; src < SOURCE_COUNT; ++src) sheet.spinSd[src] = sheet.sources[src].sd;
    if (fullLines) {
        double square = 0;
        for (int s = 0; s < 3; ++s) {
            const double pay = SlotDefs::BADLUCKPRIZE[s] * bet;
            square += sheet.badLuck.rates[s] * pay * pay;
        }
        const double mean = sheet.sources[BADLUCK].rtp * price;
        sheet.spinSd[BADLUCK] = std::sqrt(std::max(0.0, square - mean * mean)) / price;
    }
    if (sena) {
        const double v = Slot::SENA_VALUE, r = sheet.sena.rate;
        sheet.spinSd[SENA] = std::sqrt(std::max(0.0, r * v * v - r * r * v * v)) / price;
    }
    return sheet;
}

std::vector<PrizeRowFigure> prizeRows(int lines, int bet) {
    const GridRules rules = engineGridRules(lines, bet, false);
    double total = 0;
    for (const double w : rules.weights) total += w;
    std::array<double, 10> p{};
    for (int i = 0; i < 10; ++i) p[i] = rules.weights[i] / total;
    const int paylines = std::min(lines, 20), columns = std::max(0, lines - 20);

    // Every payline's five cells are drawn on their own: walk the 10^5 ways they can fall.
    std::array<double, SlotDefs::prizeLine.size()> perLine{};
    std::array<int, 5> icons{};
    for (int code = 0; code < 100000; ++code) {
        double chance = 1;
        for (int k = 0, c = code; k < 5; ++k, c /= 10) {
            icons[k] = c % 10;
            chance *= p[icons[k]];
        }
        for (std::size_t i = 0; i < SlotDefs::prizeLine.size(); ++i) {
            bool match = true;
            for (int k = 0; k < 5 && match; ++k) {
                const std::int32_t want = SlotDefs::prizeLine[i][k];
                match = want <= 0 || want - 1 == icons[k];
            }
            if (match) {
                perLine[i] += chance;
                break;
            }
        }
    }
    std::vector<PrizeRowFigure> rows;
    for (std::size_t i = 0; i < perLine.size(); ++i) {
        const std::int32_t v = SlotDefs::prizeLine[i][8];
        const double perSpin = paylines * perLine[i];
        rows.push_back({static_cast<int>(i), perLine[i], perSpin, v > 0 ? perSpin * v / lines : 0.0});
    }
    for (int icon = 0; icon < 10; ++icon) {
        const double three = p[icon] * p[icon] * p[icon];
        const std::int32_t v = SlotDefs::prizeCol[icon][3];
        rows.push_back({-1 - icon, three, columns * three, v > 0 ? columns * three * v / lines : 0.0});
    }
    return rows;
}

std::vector<std::vector<ParSheet>> parGrid(bool useSena, bool useDice, unsigned threads) {
    // Settings that draw and evaluate grids alike share one computation: the weight table
    // (bet 1 or more), the lines, whether jackpots pay, and the dice threshold.
    using Key = std::tuple<int, int, bool, int>;
    auto keyOf = [&](int lines, int bet) {
        return Key{lines, bet == 1 ? 1 : 2, lines == 25 && bet >= 2, useDice ? bet : 0};
    };
    std::map<Key, std::pair<int, int>> firsts;  // key -> a setting that has it
    for (int lines = 1; lines <= 25; ++lines) {
        for (int bet = 1; bet <= 10; ++bet) firsts.emplace(keyOf(lines, bet), std::pair{lines, bet});
    }
    std::vector<std::pair<Key, std::pair<int, int>>> jobs(firsts.begin(), firsts.end());
    std::vector<GridFigures> figures(jobs.size());
    std::atomic<std::size_t> nextJob{0};
    auto work = [&] {
        for (std::size_t i; (i = nextJob.fetch_add(1)) < jobs.size();) {
            const auto [lines, bet] = jobs[i].second;
            figures[i] = exactGrid(engineGridRules(lines, bet, useDice));
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    std::map<Key, const GridFigures*> byKey;
    for (std::size_t i = 0; i < jobs.size(); ++i) byKey[jobs[i].first] = &figures[i];
    const BonusDraws draws = bonusDraws();
    std::vector<std::vector<ParSheet>> sheets(25, std::vector<ParSheet>(10));
    for (int lines = 1; lines <= 25; ++lines) {
        for (int bet = 1; bet <= 10; ++bet) {
            sheets[lines - 1][bet - 1] = parSheet({lines, bet, useSena, useDice}, draws, *byKey[keyOf(lines, bet)]);
        }
    }
    return sheets;
}

}  // namespace simulator
