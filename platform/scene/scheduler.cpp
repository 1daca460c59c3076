/*
 * Runs timed sequences, which are coroutines, each held by a task tied to an owning object.
 * start() runs a sequence up to its first wait; after that resumeDue and resumeEndOfFrame pick the
 * tasks whose wait is over and pass them to step(). A task stopped while its own code is running
 * is only marked, and is destroyed once that code returns. Ended tasks stay in the list with an
 * empty root until compact() can erase them.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/base/toolkit_log.h"

namespace platform {

namespace {
// Frame times are multiples of a step computed in floating point; a wait of 0.5 s must still
// end on the frame stamped 0.5.
constexpr double kTimeSlack = 1e-9;
}  // namespace

Scheduler::~Scheduler() { stopAll(); }

// Follows the chain of awaited sequences to its end. The wait that matters is the one recorded in
// that last promise.
Sequence::Handle Scheduler::innermost(Sequence::Handle h) {
    while (h && h.promise().inner) h = h.promise().inner;
    return h;
}

// The first step happens inside this call, so the returned id may belong to a sequence that has
// already finished. An empty sequence gives a default id.
SequenceId Scheduler::start(ObjectHandle owner, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    h.promise().scheduler = this;
    auto task = std::make_unique<Task>();
    task->id = SequenceId{nextId_++};
    task->owner = owner;
    task->root = h;
    Task* t = task.get();
    tasks_.push_back(std::move(task));
    // Copied before the step, because compact() may free the task. The pointer itself survives
    // growth of tasks_, as the list holds owning pointers.
    const SequenceId id = t->id;
    step(*t);
    compact();
    return id;
}

void Scheduler::step(Task& t) {
    ++depth_;
    t.running = true;
    Sequence::Handle leaf = innermost(t.root);
    leaf.resume();
    // An awaited sequence that finished hands control back to the one awaiting it.
    while (!t.cancelled) {
        // With A awaiting B and B awaiting C, a finished C is unlinked from B and destroyed, and B
        // resumes. If B then finishes as well, the next round does the same for A. The leaf is
        // looked up afresh because the resumed sequence may have begun to await another.
        leaf = innermost(t.root);
        if (!leaf.done() || leaf == t.root) break;
        Sequence::Handle parent = t.root;
        while (parent.promise().inner != leaf) parent = parent.promise().inner;
        parent.promise().inner = {};
        leaf.destroy();
        parent.resume();
    }
    t.running = false;
    --depth_;
    if (t.cancelled || t.root.done()) kill(t);
}

void Scheduler::kill(Task& t) {
    if (!t.root) return;
    // A coroutine may be destroyed only while it is suspended, so a running one is marked and left
    // to step() or conditionsDue().
    if (t.running) {
        t.cancelled = true;  // destroyed as soon as its current step returns
        return;
    }
    // The root is emptied first, so a destructor in the coroutine that stops this same task again
    // finds nothing to do.
    Sequence::Handle h = std::exchange(t.root, {});
    h.destroy();  // destroys the awaited inner sequences with it
}

void Scheduler::stop(SequenceId id) {
    for (auto& t : tasks_)
        if (t->id == id) kill(*t);
    compact();
}

void Scheduler::stopOwnedBy(ObjectHandle owner) {
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == owner) kill(*tasks_[i]);
    compact();
}

void Scheduler::stopAll() {
    for (size_t i = 0; i < tasks_.size(); ++i) kill(*tasks_[i]);
    compact();
}

void Scheduler::resumeDue(double now, std::uint64_t frame) {
    setClock(now, frame);
    const std::uint64_t pass = ++pass_;
    // Holds compact() back while the list is walked by index; a step may append tasks but must not
    // shift those already there.
    iterating_ = true;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.root || t.running || t.cancelled) continue;
        const auto& p = innermost(t.root).promise();
        // A wait begun in this pass or this frame is left alone: one suspended in frame 7 can
        // resume here in frame 8 at the earliest.
        if (p.suspendedPass >= pass || p.suspendedFrame >= frame) continue;
        const bool due = p.waitKind == WaitKind::NextFrame ||
                         (p.waitKind == WaitKind::Seconds && now + kTimeSlack >= p.wakeAt) ||
                         (p.waitKind == WaitKind::Conditions && conditionsDue(t, now));
        if (due) step(t);
    }
    iterating_ = false;
    compact();
}

// Returns true when the sequence should go on, with until.met holding the index of the first
// condition met, or -1 when the wait ran out. An error in a predicate ends the whole sequence, not
// just the wait.
bool Scheduler::conditionsDue(Task& t, double now) {
    auto& p = innermost(t.root).promise();
    auto& until = p.until;
    const bool looksNow = until.checkEvery <= 0.0 || now + kTimeSlack >= until.nextLook;
    if (!looksNow) return false;
    int met = -1;
    bool failed = false;
    // While its predicates run the task counts as running, so one that stops it (or its owner)
    // only marks it, and the promise they live in stays until they return.
    ++depth_;
    t.running = true;
    try {
        for (std::size_t i = 0; i < until.conditions.size() && met < 0; ++i)
            if (until.conditions[i].met(this)) met = static_cast<int>(i);
    } catch (const std::exception& e) {
        toolkitLog(std::string("a timed sequence's wait ended with an error: ") + e.what());
        failed = true;
    } catch (...) {
        toolkitLog("a timed sequence's wait ended with an unknown error");
        failed = true;
    }
    // Must be cleared before kill(), which would otherwise only mark the task again.
    t.running = false;
    --depth_;
    if (failed || t.cancelled) {
        kill(t);
        return false;
    }
    if (met < 0) {
        if (until.checkEvery > 0.0) {
            // With an interval, the limit is a number of looks: from 3, two unmet looks leave 2
            // and 1 and the third ends the wait. Without one, the limit is the time wakeAt.
            until.looksLeft -= 1.0;
            if (until.looksLeft > 0.0) {
                until.nextLook = now + until.checkEvery;
                return false;
            }
        } else if (now + kTimeSlack < p.wakeAt) {
            return false;
        }
    }
    until.met = met;
    until.conditions.clear();  // what the predicates captured goes before the sequence goes on
    return true;
}

void Scheduler::resumeEndOfFrame(std::uint64_t frame) {
    frame_ = frame;
    const std::uint64_t pass = ++pass_;
    iterating_ = true;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.root || t.running || t.cancelled) continue;
        const auto& p = innermost(t.root).promise();
        // A sequence that waits for the end of frame again during this pass is stamped with the
        // current pass, so it is not resumed twice in one call.
        if (p.waitKind == WaitKind::EndOfFrame && p.suspendedPass < pass) step(t);
    }
    iterating_ = false;
    compact();
}

void Scheduler::compact() {
    // Erasing now could shift a list being walked or free a task that a step further up the stack
    // still uses. The outermost call compacts again when it finishes.
    if (iterating_ || depth_ > 0) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->root; }), tasks_.end());
}

std::size_t Scheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->root && !t->cancelled; }));
}

// A task marked as cancelled already counts as stopped, even though its coroutine is still
// finishing its step.
bool Scheduler::isRunning(SequenceId id) const {
    for (auto& t : tasks_)
        if (t->id == id) return t->root && !t->cancelled;
    return false;
}

}  // namespace platform
