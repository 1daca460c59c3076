// Timed sequences: C++20 coroutines resumed by the frame loop.
//
//   Sequence Blink(ObjectHandle target) {          // arguments by value
//       for (int i = 0; i < 3; ++i) {
//           co_await wait(0.2);                    // each co_await its own statement
//           if (auto* o = target.get()) o->hide(); // objects that may die: by handle
//           co_await nextFrame();
//       }
//   }
//   object.startSequence(Blink(other.handle()));
//
// The first step runs at once inside startSequence. A sequence belongs to the object that
// started it: destroying that object (or leaving the screen) destroys the coroutine at its
// current wait, so no further step ever runs. Sequences interleave only at their waits.
// A sequence may co_await another Sequence: the inner one runs to its end first.
//
// Waiting for a condition instead of polling for it:
//
//   auto answered = [answer] { return answer->done; };   // the predicate first, named (g++ 12)
//   const WaitResult r = co_await waitUntil(answered, 5.0);
//   if (r == WaitResult::TimedOut) ...
//
//   const SequenceId count = owner.startSequence(Count(...));
//   co_await waitForEnd(count);                      // ended, stopped, or its owner died
//
//   const std::vector<Condition> either{tapped, endOf(count)};  // the list named too
//   const auto first = co_await waitForAny(either, 2.0);
//   if (!first) ...                                  // the timeout came first; else *first
//
// g++ 12 frees a lambda written inside a co_await expression twice and cannot compile a braced
// list there, so waitUntil and waitForAny refuse both at compile time: name them first.
//
// A condition already met when awaited lets the sequence go straight on, in the same step.
// Otherwise it is checked in each later frame's resumption pass (the one of wait() and
// nextFrame(), never the end-of-frame one), when the scheduler reaches the waiting sequence:
// sequences are visited in the order they were started, so a condition that a sequence started
// later makes true in that pass is seen a frame later, exactly as by a loop of nextFrame().
// A wait never resumes in the frame (nor the pass) it suspended in. The timeout follows wait():
// the wait gives up on the first frame whose time is at least the time it suspended at plus the
// timeout; in a pass where a condition is met and the time is up, the condition wins. A wait
// can instead look only every so often, as the loop of wait() it replaces did (WaitOptions). A
// predicate only looks: it is called on the main thread, any number of times; the wait's copy
// of it (and what that captured) is destroyed before the sequence goes on, or with the sequence
// when its owner dies. A predicate that throws ends its sequence, logged.
#pragma once

#include "platform/base/coroutine.h"
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scheduler;

// Identifies a started sequence, to stop it early.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const SequenceId&, const SequenceId&) = default;
};

// What a wait for a condition can wait for: a predicate turning true, or a started sequence
// ending (run to its end, stopped, or gone with its owner).
class Condition {
public:
    template <class Predicate>
        requires std::predicate<Predicate&>
    Condition(Predicate predicate) : predicate_(std::move(predicate)) {}
    explicit Condition(SequenceId sequence) : sequence_(sequence) {}

    bool met(const Scheduler* scheduler) const;

private:
    std::function<bool()> predicate_;
    SequenceId sequence_;
};

// How a wait for a condition ended.
enum class WaitResult { Met, TimedOut };

// No timeout: the wait lasts until its condition is met or its owner dies.
inline constexpr double kNoTimeout = std::numeric_limits<double>::infinity();

// How a wait for conditions looks at them.
struct WaitOptions {
    // Gives up after this many seconds.
    double timeout = kNoTimeout;
    // 0: the conditions are looked at in every frame's resumption pass. Otherwise only as a loop
    // of wait(checkEvery) would look: when awaited, then on the first frame at least checkEvery
    // after the last look. Such a wait counts its timeout in looks, as that loop counted them:
    // it gives up at look number timeout / checkEvery (rounded up) after the first.
    double checkEvery = 0.0;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Inner, Conditions };

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0.0;              // Seconds, Conditions: first frame time at or after this
        struct ConditionWait {
            std::vector<Condition> conditions;  // cleared as the sequence goes on
            double checkEvery = 0.0;            // see WaitOptions
            double nextLook = 0.0;              // checkEvery: first frame time at or after this
            double looksLeft = 0.0;             // checkEvery: before it gives up
            int met = -1;                       // the one met, or -1 when the time ran out
        } until;                          // Conditions
        std::uint64_t suspendedFrame = 0; // never resumes in the frame it suspended in
        std::uint64_t suspendedPass = 0;  // nor in the resumption pass it suspended in
        coro::coroutine_handle<promise_type> inner;  // owned; the sequence being awaited

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the sequence ends
        ~promise_type() {
            if (inner) inner.destroy();
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it to its end before the awaiting one goes on.
    struct InnerAwaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner; }
        bool await_suspend(Handle outer) noexcept;
        void await_resume() const noexcept {}
    };
    InnerAwaiter operator co_await() && noexcept { return InnerAwaiter{release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables; only usable inside a Sequence.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the first of some conditions (see the top of this file). The result is the index of
// the condition met (the lowest when several are), or -1 when the timeout came first.
struct WaitConditions {
    std::vector<Condition> conditions;
    WaitOptions options;
    int met = -1;
    Sequence::Handle waiting{};
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h);  // false: one is met already, go straight on
    int resultIndex() const noexcept;
};
struct WaitUntil : WaitConditions {
    WaitResult await_resume() const noexcept { return resultIndex() >= 0 ? WaitResult::Met : WaitResult::TimedOut; }
};
struct WaitAny : WaitConditions {
    std::optional<std::size_t> await_resume() const noexcept {
        const int i = resultIndex();
        if (i < 0) return std::nullopt;
        return static_cast<std::size_t>(i);
    }
};

// Goes on once `predicate` (a callable answering bool, or a Condition) holds, or when the
// timeout has passed. A named predicate only (see the top of this file).
template <class Predicate>
WaitUntil waitUntil(Predicate&& predicate, WaitOptions options) {
    static_assert(std::is_lvalue_reference_v<Predicate>,
                  "name the predicate in a statement of its own, then co_await waitUntil(thatName)");
    WaitUntil w;
    w.conditions.emplace_back(predicate);
    w.options = options;
    return w;
}
template <class Predicate>
WaitUntil waitUntil(Predicate&& predicate, double timeoutSeconds = kNoTimeout) {
    static_assert(std::is_lvalue_reference_v<Predicate>,
                  "name the predicate in a statement of its own, then co_await waitUntil(thatName)");
    return waitUntil(predicate, WaitOptions{.timeout = timeoutSeconds});
}
// The end of a started sequence, as a condition to combine with others in waitForAny.
inline Condition endOf(SequenceId sequence) { return Condition(sequence); }
// Goes on once the sequence started with `sequence` has ended for any reason (at once when it
// already has, or the id is empty), or when the timeout has passed.
inline WaitUntil waitForEnd(SequenceId sequence, WaitOptions options) {
    WaitUntil w;
    w.conditions.emplace_back(sequence);
    w.options = options;
    return w;
}
inline WaitUntil waitForEnd(SequenceId sequence, double timeoutSeconds = kNoTimeout) {
    return waitForEnd(sequence, WaitOptions{.timeout = timeoutSeconds});
}
// Goes on once any of the conditions holds, or when the timeout has passed; answers which
// (nothing when the time ran out). A named list only, as for waitUntil.
inline WaitAny waitForAny(const std::vector<Condition>& conditions, WaitOptions options) {
    WaitAny w;
    w.conditions = conditions;
    w.options = options;
    return w;
}
inline WaitAny waitForAny(const std::vector<Condition>& conditions, double timeoutSeconds = kNoTimeout) {
    return waitForAny(conditions, WaitOptions{.timeout = timeoutSeconds});
}
WaitAny waitForAny(std::vector<Condition>&& conditions, WaitOptions options) = delete;
WaitAny waitForAny(std::vector<Condition>&& conditions, double timeoutSeconds = kNoTimeout) = delete;

// Resumes on the first frame whose time is at least the current frame's time plus `seconds`
// (never in the current frame).
inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }
// Resumes in the next frame, where the waits of that frame are resumed.
inline WaitFrame nextFrame() { return WaitFrame{WaitKind::NextFrame}; }
// Resumes once the current frame has been drawn and presented, before the next one: the moment
// a screenshot sees the whole frame.
inline WaitFrame endOfFrame() { return WaitFrame{WaitKind::EndOfFrame}; }

}  // namespace platform
