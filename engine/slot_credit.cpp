// Credits that arrive from outside a spin, and the daily credit clock.
#include "engine/log_line.h"
#include "engine/saturate.h"
#include "engine/slot.h"

namespace engine {

// A purchase or a watched ad must never be lost to a crash before the next spin, so these
// save at once. Before init the record holds zeros, not the player's state, and init would
// overwrite whatever was added: these calls are refused until then.
std::int32_t Slot::addCredit(std::uint32_t value) {
    if (!initialized) return -1;
    addSaturating(data.credit, value);
    return saveAfterOutsideCredit("addCredit", value);
}

std::int32_t Slot::AddRewardCredit() {
    if (!initialized) return -1;
    addSaturating(data.credit, REWARD_CREDIT);
    return saveAfterOutsideCredit("AddRewardCredit", REWARD_CREDIT);
}

std::int32_t Slot::saveAfterOutsideCredit(const char* what, std::uint32_t value) {
    if (save() == 0) {
        host_.prefs.refreshSafetyCopy();
        return 0;
    }
    DebugLog& log = host_.log;
    if (log.enabled()) {
        log.line(detail::joinPieces(what, ": ", value,
                                    " credits added but the save failed; they stay in memory and go with the next save"));
    }
    return -2;
}

std::int32_t Slot::purchaseMark(std::string_view purchaseId) {
    // FNV-1a over the id: a record whose key or value was damaged does not match its id.
    std::uint32_t h = 2166136261u;
    for (const char c : purchaseId) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    const auto mark = static_cast<std::int32_t>(h);
    return mark == 0 || mark == 1 ? mark + 2 : mark;
}

bool Slot::purchaseCredited(std::string_view purchaseId) {
    std::string text(PURCHASE_KEY_PREFIX);
    text += purchaseId;
    // Only what the storage holds: a credit kept in memory after a failed save is not on disk,
    // and a restart would not know of it.
    const std::int32_t stored = host_.prefs.getCommittedInt(text, 0);
    if (stored == 0) return false;
    if (stored != 1 && stored != purchaseMark(purchaseId)) {
        DebugLog& log = host_.log;
        if (log.enabled()) {
            log.line(detail::joinPieces("Saved state: the record of purchase ", purchaseId, " holds ", stored,
                                        ", not its check; it is counted as credited"));
        }
    }
    return true;
}

bool Slot::purchaseAwaitingSave(std::string_view purchaseId) const {
    std::string text(PURCHASE_KEY_PREFIX);
    text += purchaseId;
    const std::optional<PrefKey> key = host_.prefs.findKey(text);
    if (!key) return false;
    for (const PrefEntry& e : unsavedPurchases_) {
        if (e.key.id == key->id) return true;
    }
    return false;
}

std::int32_t Slot::addPurchaseCredit(std::uint32_t value, std::string_view purchaseId) {
    if (!initialized) return -1;
    if (purchaseId.empty() || purchaseId.size() > MAX_PURCHASE_ID) return -4;
    if (purchaseCredited(purchaseId)) return -3;
    if (purchaseAwaitingSave(purchaseId)) {
        // Its credit is in memory already: only the save is owed.
        if (save() != 0) return -2;
        host_.prefs.refreshSafetyCopy();
        return 0;
    }
    std::string text(PURCHASE_KEY_PREFIX);
    text += purchaseId;
    addSaturating(data.credit, value);
    unsavedPurchases_.push_back({host_.prefs.key(text), purchaseMark(purchaseId)});
    return saveAfterOutsideCredit("addPurchaseCredit", value);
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
    // Before init the last grant's time is 0, so the grant would look due and its save would
    // write the empty record over the stored one.
    if (!initialized) return -2;
    const std::uint32_t now = nowSeconds();
    if (nextDailyCreditAt(now) != 0) return -1;
    addSaturating(data.credit, value);
    data.lastDailyCredit = now;
    (void)saveAfterOutsideCredit("addDailyCredit", value);
    return 0;
}

}  // namespace engine
