/*
 * Records in a coroutine's promise what it is waiting for, so that the scheduler can decide when
 * to resume it. Suspensions go through markSuspended, which stamps the wait kind with the
 * scheduler's current frame and pass; timed waits add a wake time from the same clock. A condition
 * wait that is already met carries on without being stamped.
 */
#include "platform/scene/sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/scheduler.h"
#include "platform/base/toolkit_log.h"

namespace platform {

void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        toolkitLog(std::string("a timed sequence ended with an error: ") + e.what());
    } catch (...) {
        toolkitLog("a timed sequence ended with an unknown error");
    }
}

namespace {
void markSuspended(Sequence::promise_type& p, WaitKind kind) {
    p.waitKind = kind;
    if (p.scheduler) {
        p.suspendedFrame = p.scheduler->frame();
        p.suspendedPass = p.scheduler->pass();
    }
}
}  // namespace

bool Sequence::InnerAwaiter::await_suspend(Handle outer) noexcept {
    auto& op = outer.promise();
    // Set before the first resume, because the inner sequence's own waits read the clock through
    // it.
    inner.promise().scheduler = op.scheduler;
    op.inner = inner;
    markSuspended(op, WaitKind::Inner);
    // The awaited sequence's first step runs at once, like any started sequence.
    inner.resume();
    if (inner.done()) {
        // Cleared before the destroy, or the outer promise's destructor would destroy the same
        // coroutine again.
        op.inner = {};
        inner.destroy();
        return false;  // go straight on with the outer one
    }
    return true;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    markSuspended(p, WaitKind::Seconds);
    p.wakeAt = (p.scheduler ? p.scheduler->now() : 0.0) + seconds;
}

bool Condition::met(const Scheduler* scheduler) const {
    if (predicate_) return predicate_();
    return !scheduler || !scheduler->isRunning(sequence_);
}

bool WaitConditions::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i].met(p.scheduler)) {
            met = static_cast<int>(i);
            return false;
        }
    }
    markSuspended(p, WaitKind::Conditions);
    const double now = p.scheduler ? p.scheduler->now() : 0.0;
    p.wakeAt = now + options.timeout;
    auto& until = p.until;
    // The conditions now live in the promise, and resultIndex reads the outcome there through
    // `waiting`.
    until.conditions = std::move(conditions);
    until.checkEvery = options.checkEvery;
    until.met = -1;
    // A timeout of 1.0 with checkEvery 0.3 gives 3.33, so four looks. The small subtraction stops
    // rounding error from adding a look to an exact ratio.
    if (options.checkEvery > 0.0) {
        until.nextLook = now + options.checkEvery;
        // The loop this stands for looked after each of its waits and gave up at the last.
        until.looksLeft = std::max(1.0, std::ceil(options.timeout / options.checkEvery - 1e-9));
    }
    waiting = h;
    return true;
}

int WaitConditions::resultIndex() const noexcept { return waiting ? waiting.promise().until.met : met; }

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept { markSuspended(h.promise(), kind); }

}  // namespace platform
