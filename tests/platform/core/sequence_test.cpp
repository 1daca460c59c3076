// Timed sequences: when they resume, and that they end with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "platform/base/toolkit_log.h"
#include "platform/scene/sequence.h"

using namespace platform;

namespace {

// Counts coroutine frames destroyed: a local of this type lives in the frame.
struct FrameGuard {
    // May be null when a test does not care about the frame's end; nothing is counted then.
    std::shared_ptr<int> destroyed;
    ~FrameGuard() {
        if (destroyed) ++*destroyed;
    }
};

// Notes the app's time after each of two equal waits. The arguments are taken by value because the
// coroutine outlives the call that made it, and references to temporaries would dangle.
Sequence waitThenMark(double seconds, std::shared_ptr<std::vector<double>> resumedAt, std::shared_ptr<int> destroyed) {
    // The first local, so it lives as long as the body does: it counts both when the sequence runs
    // out and when it is destroyed in the middle of a wait.
    FrameGuard guard{destroyed};
    co_await wait(seconds);
    resumedAt->push_back(App::current()->time());
    co_await wait(seconds);
    resumedAt->push_back(App::current()->time());
}

}  // namespace

// The parameter is the length of a frame in seconds. Steps of 0.25 land on 0.5 exactly, while
// steps of 0.07 pass over it.
class WaitResumeTest : public ::testing::TestWithParam<double> {};

TEST_P(WaitResumeTest, HalfSecondWaitResumesOnFirstFrameWhoseClockPassedIt) {
    const double step = GetParam();
    HeadlessDriver d({{1600, 900}, step});
    auto resumed = std::make_shared<std::vector<double>>();
    GameObject& owner = d.scene().create("Owner");
    d.frames(1);  // the sequence starts inside frame 1, at time 0
    owner.startSequence(waitThenMark(0.5, resumed, nullptr));

    // Step until it resumes, remembering the time of the frame before.
    double before = -1.0;
    // The clock read before a frame is the time that frame runs at. The limit of 2 s ends the loop
    // if the wait never does.
    while (resumed->empty() && d.clock() < 2.0) {
        before = d.clock();
        d.frames(1);
    }
    ASSERT_EQ(resumed->size(), 1u);
    EXPECT_GE(resumed->at(0), 0.5 - 1e-9);
    EXPECT_EQ(resumed->at(0), before);  // it resumed in the frame that reached 0.5
    // With steps of 0.07 the frame at 0.49 is too early and the one at 0.56 resumes, so before is
    // 0.56 and one step less lies under 0.5. The small margin takes up rounding in the summed
    // clock.
    EXPECT_LT(before - step, 0.5 - 1e-9);  // and not a frame earlier
}

INSTANTIATE_TEST_SUITE_P(Steps, WaitResumeTest, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.07, 0.25));

TEST(SequenceTest, FirstStepRunsAtOnceAndWaitsNeverResumeInTheSameFrame) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto log = std::make_shared<std::vector<std::string>>();
    // The log comes in as a parameter and not as a capture: parameters are copied into the
    // coroutine's frame, while captures stay in the lambda object.
    auto seq = [](std::shared_ptr<std::vector<std::string>> out) -> Sequence {
        out->push_back("first");
        co_await wait(0.0);
        out->push_back("after zero wait");
        co_await nextFrame();
        out->push_back("next frame");
    };
    owner.startSequence(seq(log));
    // No frame has run yet, so the first step must have been taken inside startSequence itself.
    ASSERT_EQ(*log, std::vector<std::string>{"first"});
    d.frames(1);
    // The zero wait ended in this frame, but the nextFrame after it holds the last entry back for
    // another one.
    EXPECT_EQ(*log, (std::vector<std::string>{"first", "after zero wait"}));
    d.frames(1);
    EXPECT_EQ(log->back(), "next frame");
}

TEST(SequenceTest, EndOfFrameResumesAfterTheFrameIsDrawn) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    // Starts at -1, a count the backend never reports, so a sequence that did not resume would
    // fail the check.
    auto drawnAtResume = std::make_shared<int>(-1);
    auto seq = [](HeadlessBackend* backend, std::shared_ptr<int> out) -> Sequence {
        co_await endOfFrame();
        *out = backend->framesDrawn();
    };
    d.frames(1);
    const int drawnBefore = d.backend().framesDrawn();
    owner.startSequence(seq(&d.backend(), drawnAtResume));
    d.frames(1);
    // The count already includes the frame being run, which places the resumption after drawing.
    EXPECT_EQ(*drawnAtResume, drawnBefore + 1);
}

TEST(SequenceTest, DestroyingTheOwnerMidWaitEndsItWithoutFurtherSteps) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto resumed = std::make_shared<std::vector<double>>();
    auto destroyed = std::make_shared<int>(0);
    owner.startSequence(waitThenMark(0.5, resumed, destroyed));
    // Half of the first 0.5 s wait, so the sequence is suspended when its owner is destroyed.
    d.seconds(0.25);
    owner.destroy();
    d.frames(1);
    EXPECT_EQ(*destroyed, 1) << "the coroutine frame is destroyed with its owner";
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
    // Longer than both waits together, so a sequence that was still alive would have left its
    // marks by now.
    d.seconds(2.0);
    EXPECT_TRUE(resumed->empty());
}

TEST(SequenceTest, DestroyRequestedDuringAStepTakesEffectAtTheEndOfThatFrame) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto steps = std::make_shared<int>(0);
    auto seq = [](ObjectHandle self, std::shared_ptr<int> n) -> Sequence {
        for (;;) {
            ++*n;
            // The first step runs at the start and the next two in frames 1 and 2, so the third
            // falls in frame 2. The step still reaches its wait; frames 3 to 5 would have raised
            // the count to 6.
            if (*n == 3) self.get()->destroy();
            co_await nextFrame();
        }
    };
    owner.startSequence(seq(owner.handle(), steps));
    d.frames(5);
    EXPECT_EQ(*steps, 3);
    EXPECT_EQ(d.scene().find("Owner"), nullptr);
}

TEST(SequenceTest, SequencesInterleaveOnlyAtWaits) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto log = std::make_shared<std::string>();
    auto seq = [](char tag, double pause, std::shared_ptr<std::string> out) -> Sequence {
        for (int i = 0; i < 3; ++i) {
            *out += tag;
            *out += tag;  // two writes with no wait between: never split
            co_await wait(pause);
        }
    };
    owner.startSequence(seq('a', 0.1, log));
    owner.startSequence(seq('b', 0.15, log));
    d.seconds(1.0);
    // Both write at the start, then a at 0.1, b at 0.15, a at 0.2 and b at 0.3, which happens to
    // alternate. A split pair would show up as "ab" out of place.
    EXPECT_EQ(*log, "aabbaabbaabb");
}

TEST(SequenceTest, AwaitedSequenceRunsToItsEndFirstAndDiesWithTheOuterOne) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto log = std::make_shared<std::vector<std::string>>();
    auto destroyed = std::make_shared<int>(0);
    // Static functions of a local struct let outer call inner by name, with no lambda to capture.
    struct Steps {
        static Sequence inner(std::shared_ptr<std::vector<std::string>> out, std::shared_ptr<int> destroyed) {
            FrameGuard g{destroyed};
            out->push_back("inner 1");
            co_await wait(0.2);
            out->push_back("inner 2");
        }
        static Sequence outer(std::shared_ptr<std::vector<std::string>> out, std::shared_ptr<int> destroyed) {
            out->push_back("outer 1");
            co_await inner(out, destroyed);
            out->push_back("outer 2");
            co_await inner(out, destroyed);
            out->push_back("outer 3");
        }
    };
    owner.startSequence(Steps::outer(log, destroyed));
    EXPECT_EQ(*log, (std::vector<std::string>{"outer 1", "inner 1"}));
    d.seconds(0.25);
    // The first inner sequence ends at 0.2 s. In that same step the outer one goes on and starts
    // the second, which is waiting by 0.25 s.
    EXPECT_EQ(*log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "inner 1"}));
    EXPECT_EQ(*destroyed, 1);
    owner.destroy();  // mid-wait of the second inner sequence
    d.frames(1);
    // One for the inner sequence that ran to its end, and one for the second, destroyed in
    // mid-wait together with the outer one that awaited it.
    EXPECT_EQ(*destroyed, 2);
    d.seconds(1.0);
    EXPECT_EQ(log->back(), "inner 1");
}

TEST(SequenceTest, StoppedFromAnotherSequenceOrFromInsideItself) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto steps = std::make_shared<int>(0);
    auto forever = [](std::shared_ptr<int> n) -> Sequence {
        for (;;) {
            ++*n;
            co_await nextFrame();
        }
    };
    const SequenceId id = owner.startSequence(forever(steps));
    auto stopper = [](ObjectHandle o, SequenceId victim) -> Sequence {
        co_await wait(0.05);
        o.get()->stopSequence(victim);
    };
    owner.startSequence(stopper(owner.handle(), id));
    d.seconds(1.0);
    EXPECT_FALSE(d.app().scheduler().isRunning(id));
    // One step at the start, then one in each of the frames at 0, 1/60, 2/60 and 3/60 s. The
    // stopper's 0.05 s end in the last of these, where the victim, started first, has already had
    // its turn.
    EXPECT_LE(*steps, 5);

    auto selfSteps = std::make_shared<int>(0);
    // Shared, because the id is known only once startSequence returns, and by then the first step
    // has run. The sequence reads it no earlier than its third step.
    auto selfId = std::make_shared<SequenceId>();
    auto selfStopping = [](ObjectHandle o, std::shared_ptr<SequenceId> me, std::shared_ptr<int> n) -> Sequence {
        for (;;) {
            if (++*n == 3) o.get()->stopSequence(*me);  // the rest of this step still runs
            co_await nextFrame();
        }
    };
    *selfId = owner.startSequence(selfStopping(owner.handle(), selfId, selfSteps));
    d.seconds(0.5);
    EXPECT_EQ(*selfSteps, 3);
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
}

// --- waits for conditions -------------------------------------------------------------------------

namespace {

// What a waiting sequence saw: the frame it went on in and how its wait ended.
struct WaitRecord {
    std::uint64_t frame = 0;  // 0: not yet
    // Empty as long as the wait has not ended, which tells a wait still going on from one that
    // timed out.
    std::optional<WaitResult> result;
    std::optional<std::size_t> first;  // waitForAny: the condition met
    // An empty first can mean a timeout or no answer yet; this flag tells the two apart.
    bool anyTimedOut = false;
};

// Sets up a driver, an owner, a flag and a record. The sequences are static and get what they need
// as shared pointers, so none of them depends on the fixture object.
class ConditionWaitTest : public ::testing::Test {
protected:
    // The frame the next d.frames(1) runs.
    std::uint64_t comingFrame() { return d.app().frameCount() + 1; }

    // Waits for the flag and notes how and in which frame it went on. The guard is optional and
    // counts when the coroutine's frame is destroyed.
    static Sequence untilFlag(std::shared_ptr<bool> flag, double timeout, std::shared_ptr<WaitRecord> out,
                              std::shared_ptr<int> destroyed = nullptr) {
        FrameGuard guard{destroyed};
        auto raised = [flag] { return *flag; };
        const WaitResult r = co_await waitUntil(raised, timeout);
        out->result = r;
        out->frame = App::current()->frameCount();
    }
    static Sequence untilEnd(SequenceId awaited, double timeout, std::shared_ptr<WaitRecord> out) {
        const WaitResult r = co_await waitForEnd(awaited, timeout);
        out->result = r;
        out->frame = App::current()->frameCount();
    }
    // Does nothing but last for a while, to give the other sequences something to wait for.
    static Sequence pause(double seconds) { co_await wait(seconds); }

    // Declared before owner, which is created from it; members are initialised in the order they
    // are declared.
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    std::shared_ptr<bool> flag = std::make_shared<bool>(false);
    std::shared_ptr<WaitRecord> seen = std::make_shared<WaitRecord>();
};

}  // namespace

TEST_F(ConditionWaitTest, APredicateAlreadyTrueGoesStraightOnInTheSameStep) {
    d.frames(1);
    *flag = true;
    owner.startSequence(untilFlag(flag, kNoTimeout, seen));
    EXPECT_EQ(seen->result, WaitResult::Met);
    // Started between frames, so the count is still that of the frame before. Any real suspension
    // would have moved it on by at least one.
    EXPECT_EQ(seen->frame, d.app().frameCount()) << "no frame passed";
}

TEST_F(ConditionWaitTest, APredicateTurningTrueIsSeenInTheNextResumptionPass) {
    d.frames(1);
    owner.startSequence(untilFlag(flag, 10.0, seen));
    d.frames(3);
    EXPECT_FALSE(seen->result) << "still waiting while the predicate is false";
    *flag = true;  // between frames, as a service's answer would arrive
    // Read before the frame runs, because the count goes up with it.
    const std::uint64_t expected = comingFrame();
    d.frames(1);
    EXPECT_EQ(seen->result, WaitResult::Met);
    EXPECT_EQ(seen->frame, expected);
}

TEST_F(ConditionWaitTest, TrueLaterInThePassItSuspendedInIsSeenAFrameLaterLikeANextFrameLoop) {
    // The waiter suspends inside a frame's pass, and a sequence visited after it in that same
    // pass raises the flag: neither the waiter nor a loop of nextFrame() go on in that frame.
    auto polled = std::make_shared<WaitRecord>();
    auto starter = [](ObjectHandle o, std::shared_ptr<bool> f, std::shared_ptr<WaitRecord> out,
                      std::shared_ptr<WaitRecord> poll) -> Sequence {
        // Moves what follows into a frame's pass. Started directly from the test, the two waiters
        // would suspend between frames instead.
        co_await nextFrame();
        o.get()->startSequence(untilFlag(f, kNoTimeout, out));
        // Captures nothing: this lambda is a local of the starter, which ends right after starting
        // it, while the polling sequence goes on and keeps its own copies of the parameters.
        auto polling = [](std::shared_ptr<bool> f, std::shared_ptr<WaitRecord> out) -> Sequence {
            while (!*f) co_await nextFrame();
            out->frame = App::current()->frameCount();
        };
        o.get()->startSequence(polling(f, poll));
    };
    auto raiser = [](std::shared_ptr<bool> f) -> Sequence {
        co_await nextFrame();
        *f = true;
    };
    owner.startSequence(starter(owner.handle(), flag, seen, polled));
    // Started after the starter, so it is visited after it. The other way round, the flag would be
    // up before the waiter's first look, and it would go straight on.
    owner.startSequence(raiser(flag));
    const std::uint64_t raisedIn = comingFrame();
    d.frames(1);
    ASSERT_TRUE(*flag);
    // The waiter looked before the flag went up in this pass, and it does not get a second look
    // until the next frame.
    EXPECT_FALSE(seen->result);
    d.frames(1);
    EXPECT_EQ(seen->result, WaitResult::Met);
    EXPECT_EQ(seen->frame, raisedIn + 1);
    EXPECT_EQ(polled->frame, seen->frame);
}

class ConditionTimeoutTest : public ::testing::TestWithParam<double> {};

// Runs a plain wait and a condition that never comes true side by side, both for 0.5 s. With steps
// of 0.07 both must end in frame 9, at 0.56 s, and with steps of 0.25 in frame 3, at 0.5 s.
TEST_P(ConditionTimeoutTest, TimesOutInTheFrameAWaitOfTheSameLengthEnds) {
    HeadlessDriver d({{1600, 900}, GetParam()});
    GameObject& owner = d.scene().create("Owner");
    d.frames(1);
    auto never = std::make_shared<bool>(false);
    auto timed = std::make_shared<WaitRecord>();
    auto plain = std::make_shared<std::uint64_t>(0);
    auto waitSeconds = [](std::shared_ptr<std::uint64_t> out) -> Sequence {
        co_await wait(0.5);
        *out = App::current()->frameCount();
    };
    auto until = [](std::shared_ptr<bool> f, std::shared_ptr<WaitRecord> out) -> Sequence {
        auto raised = [f] { return *f; };
        const WaitResult r = co_await waitUntil(raised, 0.5);
        out->result = r;
        out->frame = App::current()->frameCount();
    };
    owner.startSequence(waitSeconds(plain));
    owner.startSequence(until(never, timed));
    d.seconds(1.0);
    // Without this, two waits that never ended would both have frame 0 and count as equal.
    ASSERT_NE(*plain, 0u);
    EXPECT_EQ(timed->result, WaitResult::TimedOut);
    EXPECT_EQ(timed->frame, *plain);
}

INSTANTIATE_TEST_SUITE_P(Steps, ConditionTimeoutTest, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.07, 0.25));

TEST_F(ConditionWaitTest, AConditionMetInTheFrameTheTimeRunsOutWins) {
    d.frames(1);  // frame 1 ran at time 0; frame k runs at (k - 1) / 60
    // The second waiter shares the timeout but never has its condition met. It shows that the time
    // did run out in the very frame in which the first one succeeds.
    auto never = std::make_shared<bool>(false);
    auto timedOut = std::make_shared<WaitRecord>();
    owner.startSequence(untilFlag(flag, 0.1, seen));
    owner.startSequence(untilFlag(never, 0.1, timedOut));
    d.frames(5);  // up to time 5/60
    ASSERT_FALSE(seen->result);
    ASSERT_FALSE(timedOut->result);
    *flag = true;
    // This is frame 7, at 6/60 s. The flag went up just before it, so condition and timeout are
    // both due in the same look.
    d.frames(1);  // time 0.1: the time is up for both
    EXPECT_EQ(timedOut->result, WaitResult::TimedOut);
    EXPECT_EQ(seen->result, WaitResult::Met);
    EXPECT_EQ(seen->frame, timedOut->frame);
}

// Goes through three ways for an awaited sequence to end. The waiter gets Met in each; only the
// frame in which it notices differs.
TEST_F(ConditionWaitTest, WaitingForASequenceEndsWhenItEndsIsStoppedOrItsOwnerDies) {
    enum class Ending { RunsOut, Stopped, OwnerDestroyed };
    auto pauseAndNote = [](double seconds, std::shared_ptr<std::uint64_t> endedIn) -> Sequence {
        co_await wait(seconds);
        *endedIn = App::current()->frameCount();
    };
    for (const Ending ending : {Ending::RunsOut, Ending::Stopped, Ending::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(ending));
        GameObject& other = d.scene().create("Other");
        const ObjectHandle otherHandle = other.handle();
        auto record = std::make_shared<WaitRecord>();
        auto endedIn = std::make_shared<std::uint64_t>(0);
        // Writes the frame of its own end only if it runs out. When it is stopped or loses its
        // owner, the test works out the expected frame itself.
        const SequenceId awaited = other.startSequence(pauseAndNote(0.5, endedIn));
        owner.startSequence(untilEnd(awaited, 5.0, record));  // started after: visited after it
        // Well short of the 0.5 s, so the awaited sequence is still running and the waiter must
        // have no result.
        d.seconds(0.2);
        EXPECT_FALSE(record->result);
        std::uint64_t expected = 0;
        if (ending == Ending::RunsOut) {
            d.seconds(0.5);
            ASSERT_NE(*endedIn, 0u);
            expected = *endedIn;  // the same pass
        } else if (ending == Ending::Stopped) {
            // Stopped between frames, so the waiter finds it gone in the very next pass.
            other.stopSequence(awaited);
            expected = comingFrame();
        } else {
            other.destroy();
            expected = comingFrame() + 1;  // the owner goes after the next frame's pass
        }
        // Enough for the latest case, in which the waiter goes on in the second of these frames.
        d.frames(2);
        EXPECT_EQ(record->result, WaitResult::Met);
        EXPECT_EQ(record->frame, expected);
        // After the third ending the handle is already stale. In the other two the object is still
        // there and is removed, so that each round has a single "Other".
        if (GameObject* left = otherHandle.get()) left->destroy();
        d.frames(1);
    }
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
}

TEST_F(ConditionWaitTest, AnEndedOrEmptySequenceIdIsMetAtOnceAndALongOneTimesOut) {
    // A default id names no sequence, which counts as already ended; with no timeout, the wait
    // would otherwise last forever.
    owner.startSequence(untilEnd(SequenceId{}, kNoTimeout, seen));
    EXPECT_EQ(seen->result, WaitResult::Met);

    // A pause of zero still takes one frame, so it is over after the two frames that follow. Its
    // id then belongs to a finished sequence.
    const SequenceId finished = owner.startSequence(pause(0.0));
    d.frames(2);
    ASSERT_FALSE(d.app().scheduler().isRunning(finished));
    auto again = std::make_shared<WaitRecord>();
    owner.startSequence(untilEnd(finished, kNoTimeout, again));
    EXPECT_EQ(again->result, WaitResult::Met);

    auto timed = std::make_shared<WaitRecord>();
    const SequenceId longOne = owner.startSequence(pause(5.0));
    // The timeout of 0.3 s runs out within the 0.5 s below, long before the 5 s pause is over.
    owner.startSequence(untilEnd(longOne, 0.3, timed));
    d.seconds(0.5);
    EXPECT_EQ(timed->result, WaitResult::TimedOut);
    EXPECT_TRUE(d.app().scheduler().isRunning(longOne)) << "timing out leaves the awaited one running";
}

// Each case raises a different set of conditions, and the expected value is the index in the list
// of the one reported: 0 and 1 for the predicates, 2 for the sequence's end, none for a timeout.
TEST_F(ConditionWaitTest, FirstOfSeveralAnswersWhichOrThatTheTimeRanOut) {
    struct Case {
        const char* name;
        bool raiseFirst, raiseSecond, endSequence;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"the second predicate", false, true, false, 1},
        {"the sequence's end", false, false, true, 2},
        {"two at once: the lowest", true, true, false, 0},
        {"none: the timeout", false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = std::make_shared<bool>(false);
        auto second = std::make_shared<bool>(false);
        auto record = std::make_shared<WaitRecord>();
        // Lasts longer than a round of 1.3 s, so it ends early only where a case stops it.
        const SequenceId awaited = owner.startSequence(pause(10.0));
        auto any = [](std::shared_ptr<bool> a, std::shared_ptr<bool> b, SequenceId s,
                      std::shared_ptr<WaitRecord> out) -> Sequence {
            auto aRaised = [a] { return *a; };
            auto bRaised = [b] { return *b; };
            const std::vector<Condition> either{aRaised, bRaised, endOf(s)};
            const std::optional<std::size_t> which = co_await waitForAny(either, 1.0);
            out->first = which;
            out->anyTimedOut = !which;
            out->frame = App::current()->frameCount();
        };
        owner.startSequence(any(first, second, awaited, record));
        d.seconds(0.3);
        // Still 0 after 0.3 s, so nothing has let the wait go before the case acts.
        ASSERT_EQ(record->frame, 0u);
        *first = c.raiseFirst;
        *second = c.raiseSecond;
        if (c.endSequence) owner.stopSequence(awaited);
        const std::uint64_t raisedIn = comingFrame();
        // Brings the round to 1.3 s, past the 1 s timeout, so the case that raises nothing has its
        // answer too.
        d.seconds(1.0);
        // A met condition is seen in the first frame after it was raised. The timeout comes only
        // later, which the other branch checks.
        if (c.expected) EXPECT_EQ(record->frame, raisedIn);
        else EXPECT_GT(record->frame, raisedIn);
        EXPECT_EQ(record->first, c.expected);
        EXPECT_EQ(record->anyTimedOut, !c.expected);
        // Ends the long pause where the case did not stop it, so that nothing runs on into the
        // next round.
        owner.stopAllSequences();
    }
}

TEST_F(ConditionWaitTest, DestroyingTheOwnerMidWaitDestroysTheSequenceAndItsPredicate) {
    auto destroyed = std::make_shared<int>(0);
    auto calls = std::make_shared<int>(0);
    auto captured = std::make_shared<int>(7);
    auto seq = [](std::shared_ptr<int> calls, std::shared_ptr<int> captured, std::shared_ptr<int> destroyed,
                  std::shared_ptr<WaitRecord> out) -> Sequence {
        FrameGuard guard{destroyed};
        auto counted = [calls, captured] {
            ++*calls;
            return false;
        };
        // Drops the coroutine's own share, so the owners left are the test and the predicate. The
        // count can then show when the predicate is destroyed.
        captured.reset();  // only the predicate holds it now
        const WaitResult r = co_await waitUntil(counted, 5.0);
        out->result = r;
    };
    owner.startSequence(seq(calls, captured, destroyed, seen));
    d.frames(3);
    // One call when the wait began and one in each of the three frames: 1 + 3 = 4.
    EXPECT_EQ(*calls, 4) << "checked when awaited, then in each frame";
    // Not an exact number, since more than one copy of the predicate may exist while it is being
    // awaited.
    EXPECT_GT(captured.use_count(), 1);
    owner.destroy();
    d.frames(1);
    // Read after the frame that removes the owner, because the predicate could still be asked in
    // that frame's pass.
    const int callsAtEnd = *calls;
    EXPECT_EQ(*destroyed, 1) << "the coroutine frame goes with its owner";
    EXPECT_EQ(captured.use_count(), 1) << "and the predicate with what it captured";
    // Goes past the 5 s timeout, so neither another call nor a late TimedOut can slip by unseen.
    d.seconds(6.0);
    EXPECT_EQ(*calls, callsAtEnd);
    EXPECT_FALSE(seen->result);
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
}

TEST_F(ConditionWaitTest, APredicateThatStopsItsOwnSequenceOrThrowsEndsItSafely) {
    // At once, the rest of the step runs (as after stopping itself anywhere); in a later pass,
    // the sequence goes at once.
    for (const int actsOnCall : {1, 3}) {
        SCOPED_TRACE(actsOnCall);
        auto stopped = std::make_shared<WaitRecord>();
        auto me = std::make_shared<SequenceId>();
        auto stopping = [](ObjectHandle o, std::shared_ptr<SequenceId> me, int on,
                           std::shared_ptr<WaitRecord> out) -> Sequence {
            auto calls = std::make_shared<int>(0);
            auto stops = [o, me, on, calls] {
                if (++*calls < on) return false;
                o.get()->stopSequence(*me);
                return true;
            };
            // Lets startSequence return first, so that the id has been stored before the predicate
            // uses it to stop the sequence.
            co_await nextFrame();
            const WaitResult r = co_await waitUntil(stops);
            out->result = r;
        };
        *me = owner.startSequence(stopping(owner.handle(), me, actsOnCall, stopped));

        std::vector<std::string> logged;
        // The sink holds a reference to a vector that lives for one round only, so the previous
        // sink is restored before the round ends.
        auto previous = setToolkitLogSink([&logged](const std::string& line) { logged.push_back(line); });
        auto thrown = std::make_shared<WaitRecord>();
        auto throwing = [](int on, std::shared_ptr<WaitRecord> out) -> Sequence {
            auto calls = std::make_shared<int>(0);
            auto fails = [on, calls]() -> bool {
                if (++*calls < on) return false;
                throw std::runtime_error("no answer");
            };
            co_await nextFrame();
            const WaitResult r = co_await waitUntil(fails);
            out->result = r;
        };
        owner.startSequence(throwing(actsOnCall, thrown));
        d.frames(5);
        setToolkitLogSink(previous);
        // Only the stop on the first call leaves a result: that step was still running and went on
        // to record it. On the third call nothing after the wait runs.
        EXPECT_EQ(stopped->result.has_value(), actsOnCall == 1);
        EXPECT_FALSE(thrown->result);
        EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
        // One line in all: the exception is logged with its text, and stopping a sequence logs
        // nothing.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("no answer"), std::string::npos);
    }
}

TEST_F(ConditionWaitTest, AnAwaitedInnerSequenceWaitsForItsConditionToo) {
    auto inner = [](std::shared_ptr<bool> f, std::shared_ptr<WaitRecord> out) -> Sequence {
        // The wait sits one level down, in a sequence awaited by the one the owner started, so the
        // condition has to hold up both.
        co_await untilFlag(f, kNoTimeout, out);
    };
    owner.startSequence(inner(flag, seen));
    d.frames(2);
    EXPECT_FALSE(seen->result);
    *flag = true;
    d.frames(1);
    EXPECT_EQ(seen->result, WaitResult::Met);
    // The inner sequence ended and the outer one finished behind it in the same frame, leaving
    // nothing active.
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
}

class PolledWaitTest : public ::testing::TestWithParam<double> {
protected:
    // The frames in which a loop of wait(0.5) and a wait looking every 0.5 s went on.
    struct Pair {
        std::shared_ptr<std::uint64_t> loop = std::make_shared<std::uint64_t>(0);
        std::shared_ptr<WaitRecord> polled = std::make_shared<WaitRecord>();
    };
    // The reference to compare with: looks at the flag, then waits 0.5 s, up to limit times. It
    // notes its last frame whether the flag or the limit ended it.
    static Sequence loopOfWaits(std::shared_ptr<bool> f, int limit, std::shared_ptr<std::uint64_t> out) {
        int k = 0;
        while (!*f && k < limit) {
            co_await wait(0.5);
            ++k;
        }
        *out = App::current()->frameCount();
    }
    static Sequence polledWait(std::shared_ptr<bool> f, double timeout, std::shared_ptr<WaitRecord> out) {
        auto raised = [f] { return *f; };
        // Looks at the predicate every 0.5 s and not in every frame. A timeout of 10 s then stands
        // for 10 / 0.5 = 20 looks after the first.
        const WaitResult r = co_await waitUntil(raised, {.timeout = timeout, .checkEvery = 0.5});
        out->result = r;
        out->frame = App::current()->frameCount();
    }
};

TEST_P(PolledWaitTest, LooksWhenALoopOfWaitsWouldAndCountsItsTimeoutInLooks) {
    HeadlessDriver d({{1600, 900}, GetParam()});
    GameObject& owner = d.scene().create("Owner");
    d.frames(3);
    auto raisedLater = std::make_shared<bool>(false);
    auto never = std::make_shared<bool>(false);
    Pair met, timedOut;
    // A limit of 1000 waits is far more than the run has time for, so only the flag can end this
    // loop.
    owner.startSequence(loopOfWaits(raisedLater, 1000, met.loop));
    owner.startSequence(polledWait(raisedLater, kNoTimeout, met.polled));
    // Twenty looks after the first: at steps that do not divide 0.5 s each look comes late, and
    // the loop's twentieth look is well after 10 s.
    owner.startSequence(loopOfWaits(never, 20, timedOut.loop));
    owner.startSequence(polledWait(never, 10.0, timedOut.polled));
    // Falls between two looks. With steps of 0.07 they come 1.12 and 1.68 s after the start, so
    // both waiters must notice the flag at the second of these.
    d.seconds(1.234);
    *raisedLater = true;
    // Long enough for the slowest twentieth look, so both pairs are finished before their frames
    // are compared.
    d.seconds(15.0);
    ASSERT_NE(*met.loop, 0u);
    EXPECT_EQ(met.polled->result, WaitResult::Met);
    EXPECT_EQ(met.polled->frame, *met.loop);
    ASSERT_NE(*timedOut.loop, 0u);
    EXPECT_EQ(timedOut.polled->result, WaitResult::TimedOut);
    EXPECT_EQ(timedOut.polled->frame, *timedOut.loop);
}

INSTANTIATE_TEST_SUITE_P(Steps, PolledWaitTest, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.07, 0.25));
