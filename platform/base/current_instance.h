// An instance that static entry points can reach while it lives. A class derives from
// CurrentInstance<Itself>: the newest one alive is current(); when it goes, the one made before
// it is current again. So the owner of the instance (main, a test's fixture, the object a
// component sits on) decides how long it lasts, and nothing of it is left behind for the next.
//
// The one rule by which the game's glue (credits/, services/) and the phone's stand-ins
// (platform/phone/) reach an instance of their own:
//   - CurrentInstance<T> when only the main thread asks (the stand-ins, the store's session, the
//     review request);
//   - SharedCurrentInstance<T> below when another thread asks too (the analytics service, the
//     analytics owner and the phone log's target, reached from the readiness check's worker);
//   - a component that the behaviour places on a named screen object is found on that object
//     with platform::componentOn<T>("m") (platform/loop/scene_instance.h): the manager and the
//     ads manager on "m", the bonus panels' host on "Manager", the share instance on
//     "SocialShareInstance". The scene tree owns those, and screens find them by those names;
//   - or the owner hands the instance down (a layout gives its screen the labels it made).
//   - the frame loop (platform::App) and its scene (platform::Scene) are CurrentInstances too,
//     so the toolkit's handles and componentOn<T>() find the running ones.
// Nothing else: no public static pointers, no function-local statics holding state, no pointer
// of one's own set in a constructor and cleared in a destructor.
#pragma once

#include <atomic>
#include <mutex>

namespace platform {

// The instances alive are a stack, newest on top; one that goes leaves it wherever it stands, so
// an instance that outlives the one made after it is never left pointing at a dead one.
template <class T>
class CurrentInstance {
public:
    // The instance alive now, or nullptr.
    static T* current() { return static_cast<T*>(top_); }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    CurrentInstance() : below_(top_) {
        if (below_) below_->above_ = this;
        top_ = this;
    }
    ~CurrentInstance() { stopBeingCurrent(); }

    // From now on current() answers the newest other instance alive, or nullptr. For an instance
    // that must stop being reachable before its destructor has taken it apart (the base's
    // destructor runs last); calling it again, or the destructor after it, changes nothing.
    void stopBeingCurrent() {
        if (!linked_) return;
        linked_ = false;
        if (above_) above_->below_ = below_;
        else top_ = below_;
        if (below_) below_->above_ = above_;
    }

private:
    CurrentInstance* below_;
    CurrentInstance* above_ = nullptr;
    bool linked_ = true;
    static inline CurrentInstance* top_ = nullptr;
};

// The same for an instance that other threads reach as well: reading current() is safe from any
// thread, but nothing keeps the instance alive while that thread uses it, so the owner must end
// (join) the threads that use it before the instance goes, as the analytics owner waits for its
// readiness check.
// Since another thread may ask at any moment, the instance is current only between the two
// calls its class makes: becomeCurrent() as the last step of its constructor, once everything
// other threads read is set up, and stopBeingCurrent() in its destructor, before anything they
// read goes. (The base's destructor stops it too, as a safety net.)
template <class T>
class SharedCurrentInstance {
public:
    static T* current() { return current_.load(std::memory_order_acquire); }

    SharedCurrentInstance(const SharedCurrentInstance&) = delete;
    SharedCurrentInstance& operator=(const SharedCurrentInstance&) = delete;

protected:
    SharedCurrentInstance() = default;
    ~SharedCurrentInstance() { stopBeingCurrent(); }

    void becomeCurrent() {
        std::lock_guard lock(links_);
        if (linked_) return;
        linked_ = true;
        below_ = top_;
        above_ = nullptr;
        if (below_) below_->above_ = this;
        top_ = this;
        publish();
    }
    // From now on current() answers the newest other instance still current, or nullptr.
    void stopBeingCurrent() {
        std::lock_guard lock(links_);
        if (!linked_) return;
        linked_ = false;
        if (above_) above_->below_ = below_;
        else top_ = below_;
        if (below_) below_->above_ = above_;
        publish();
    }

private:
    static void publish() { current_.store(static_cast<T*>(top_), std::memory_order_release); }

    SharedCurrentInstance* below_ = nullptr;
    SharedCurrentInstance* above_ = nullptr;
    bool linked_ = false;
    static inline std::mutex links_;  // guards the stack; current() reads only the atomic
    static inline SharedCurrentInstance* top_ = nullptr;
    static inline std::atomic<T*> current_{nullptr};
};

}  // namespace platform
