// An instance that static entry points can reach while it lives. A class derives from
// CurrentInstance<Itself>: the latest one made is current() until it goes, and then the one made
// before it is current again. So the owner of the instance (main, a test's fixture) decides how
// long it lasts, and nothing of it is left behind for the next.
//
// This is how the glue and the phone's stand-ins reach their global instance:
//   - CurrentInstance<T> on the main thread;
//   - SharedCurrentInstance<T> where another thread asks too (the analytics service and its
//     facade, reached from the readiness check's worker): the pointer is atomic;
//   - an object the behaviour puts on a named screen object ("m", "Manager", "AppReviewInstance")
//     is found there, through platform::componentOn<T>(name) (platform/loop/scene_instance.h),
//     since the scene tree owns it and a screen finds it by that name.
// No public static pointers, no function-local statics holding state, no pointer of one's own
// set in the constructor: whatever needs the instance asks current(), or is handed it by its owner.
#pragma once

#include <atomic>

namespace platform {

template <class T>
class CurrentInstance {
public:
    // The instance alive now, or nullptr.
    static T* current() { return current_; }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    CurrentInstance() : previous_(current_) { current_ = static_cast<T*>(this); }
    ~CurrentInstance() {
        if (current_ == static_cast<T*>(this)) current_ = previous_;
    }

private:
    T* previous_;
    static inline T* current_ = nullptr;
};

// The same for an instance that other threads reach as well: current() is safe from any thread.
// As with CurrentInstance it is current from its construction on, so the owner makes it before
// anything that asks from another thread is started (the instance starts its workers itself).
// A class whose destructor still has work to do while others must no longer find it (waiting
// for a worker, say) calls stopBeingCurrent() first; the base's destructor then does nothing
// more. Making and ending instances stays the owner's job on one thread.
template <class T>
class SharedCurrentInstance {
public:
    static T* current() { return current_.load(std::memory_order_acquire); }

    SharedCurrentInstance(const SharedCurrentInstance&) = delete;
    SharedCurrentInstance& operator=(const SharedCurrentInstance&) = delete;

protected:
    SharedCurrentInstance() : previous_(current_.exchange(static_cast<T*>(this), std::memory_order_acq_rel)) {}
    ~SharedCurrentInstance() { stopBeingCurrent(); }

    // From now on current() answers the one made before this (if this is still the current one).
    void stopBeingCurrent() {
        T* self = static_cast<T*>(this);
        current_.compare_exchange_strong(self, previous_, std::memory_order_acq_rel);
    }

private:
    T* previous_;
    static inline std::atomic<T*> current_{nullptr};
};

}  // namespace platform
