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
#pragma once

#include "platform/base/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Scheduler;

// Identifies a started sequence, to stop it early.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const SequenceId&, const SequenceId&) = default;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Inner };

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0.0;              // Seconds: first frame time at or after this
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

// Resumes on the first frame whose time is at least the current frame's time plus `seconds`
// (never in the current frame).
inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }
// Resumes in the next frame, where the waits of that frame are resumed.
inline WaitFrame nextFrame() { return WaitFrame{WaitKind::NextFrame}; }
// Resumes once the current frame has been drawn and presented, before the next one: the moment
// a screenshot sees the whole frame.
inline WaitFrame endOfFrame() { return WaitFrame{WaitKind::EndOfFrame}; }

}  // namespace platform
