// Runs the timed sequences of every object (see sequence.h). Owned by the App.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/object_handle.h"
#include "platform/scene/sequence.h"

namespace platform {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes the sequence, runs its first step now, and keeps it until it ends or its owner dies.
    SequenceId start(ObjectHandle owner, Sequence seq);
    void stop(SequenceId id);
    void stopOwnedBy(ObjectHandle owner);
    void stopAll();

    // The frame loop's two resumption points.
    void resumeDue(double now, std::uint64_t frame);   // waits of seconds and of the next frame
    void resumeEndOfFrame(std::uint64_t frame);

    // What suspended sequences compare against.
    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }
    std::uint64_t pass() const { return pass_; }
    void setClock(double now, std::uint64_t frame) { now_ = now; frame_ = frame; }

    std::size_t activeCount() const;
    bool isRunning(SequenceId id) const;

private:
    struct Task {
        SequenceId id;
        ObjectHandle owner;
        Sequence::Handle root;
        bool running = false;
        bool cancelled = false;
    };
    void step(Task& t);                   // resume the innermost awaited coroutine
    bool conditionsDue(Task& t, double now);  // checks a wait's conditions and its timeout
    void kill(Task& t);
    void compact();
    static Sequence::Handle innermost(Sequence::Handle h);

    std::vector<std::unique_ptr<Task>> tasks_;
    std::uint64_t nextId_ = 1;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t pass_ = 1;  // resumption passes so far
    int depth_ = 0;           // steps on the stack (a sequence starting another)
    bool iterating_ = false;  // a resumption pass is walking tasks_
};

}  // namespace platform
