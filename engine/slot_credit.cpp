// Credits that arrive from outside a spin, and the daily credit clock.
#include "engine/log_line.h"
#include "engine/saturate.h"
#include "engine/slot.h"

namespace engine {

// A purchase or a watched ad must never be lost to a crash before the next spin, so these
// two save at once. Before init the record holds zeros, not the player's state: a save then
// would replace the stored credit and jackpots with zeros, so it waits for init.
void Slot::addCredit(std::uint32_t value) {
    addSaturating(data.credit, value);
    if (initialized) save();
}

void Slot::AddRewardCredit() {
    addSaturating(data.credit, REWARD_CREDIT);
    if (initialized) save();
}

void Slot::debugCredit(std::uint32_t value) { data.credit = value; }

std::uint32_t Slot::toEpochTime(std::chrono::system_clock::time_point t) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds.count()));  // low 32 bits
}

std::uint32_t Slot::nowSeconds() { return toEpochTime(host_.clock.now()); }

std::uint32_t Slot::nextDailyCredit() { return nextDailyCreditAt(nowSeconds()); }

std::uint32_t Slot::nextDailyCreditAt(std::uint32_t now) {
    // A clock set back restarts the wait from the new time.
    if (now < data.lastDailyCredit) data.lastDailyCredit = now;
    const std::uint32_t elapsed = now - data.lastDailyCredit;
    DebugLog& log = host_.log;
    if (log.enabled()) log.line(detail::joinPieces(elapsed, " ", data.lastDailyCredit));
    return elapsed <= DAILY_CREDIT_WAIT ? DAILY_CREDIT_WAIT - elapsed : 0;
}

std::int32_t Slot::addDailyCredit(std::uint32_t value) {
    const std::uint32_t now = nowSeconds();
    if (nextDailyCreditAt(now) != 0) return -1;
    addSaturating(data.credit, value);
    data.lastDailyCredit = now;
    save();
    return 0;
}

}  // namespace engine
