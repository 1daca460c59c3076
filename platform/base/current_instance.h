// An instance that static entry points can reach while it lives. A class derives from
// CurrentInstance<Itself>: the latest one made is current() until it goes, and then the one made
// before it is current again. So the owner of the instance (main, a test's fixture) decides how
// long it lasts, and nothing of it is left behind for the next.
//
// Main-thread only; an instance reached from other threads keeps its own atomic pointer.
#pragma once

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

}  // namespace platform
