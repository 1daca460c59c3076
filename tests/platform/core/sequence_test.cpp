// Timed sequences: when they resume, and that they end with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "platform/scene/sequence.h"

using namespace platform;

namespace {

// Counts coroutine frames destroyed: a local of this type lives in the frame.
struct FrameGuard {
    std::shared_ptr<int> destroyed;
    ~FrameGuard() {
        if (destroyed) ++*destroyed;
    }
};

Sequence waitThenMark(double seconds, std::shared_ptr<std::vector<double>> resumedAt, std::shared_ptr<int> destroyed) {
    FrameGuard guard{destroyed};
    co_await wait(seconds);
    resumedAt->push_back(App::current()->time());
    co_await wait(seconds);
    resumedAt->push_back(App::current()->time());
}

}  // namespace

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
    while (resumed->empty() && d.clock() < 2.0) {
        before = d.clock();
        d.frames(1);
    }
    ASSERT_EQ(resumed->size(), 1u);
    EXPECT_GE(resumed->at(0), 0.5 - 1e-9);
    EXPECT_EQ(resumed->at(0), before);  // it resumed in the frame that reached 0.5
    EXPECT_LT(before - step, 0.5 - 1e-9);  // and not a frame earlier
}

INSTANTIATE_TEST_SUITE_P(Steps, WaitResumeTest, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.07, 0.25));

TEST(SequenceTest, FirstStepRunsAtOnceAndWaitsNeverResumeInTheSameFrame) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto log = std::make_shared<std::vector<std::string>>();
    auto seq = [](std::shared_ptr<std::vector<std::string>> out) -> Sequence {
        out->push_back("first");
        co_await wait(0.0);
        out->push_back("after zero wait");
        co_await nextFrame();
        out->push_back("next frame");
    };
    owner.startSequence(seq(log));
    ASSERT_EQ(*log, std::vector<std::string>{"first"});
    d.frames(1);
    EXPECT_EQ(*log, (std::vector<std::string>{"first", "after zero wait"}));
    d.frames(1);
    EXPECT_EQ(log->back(), "next frame");
}

TEST(SequenceTest, EndOfFrameResumesAfterTheFrameIsDrawn) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto drawnAtResume = std::make_shared<int>(-1);
    auto seq = [](HeadlessBackend* backend, std::shared_ptr<int> out) -> Sequence {
        co_await endOfFrame();
        *out = backend->framesDrawn();
    };
    d.frames(1);
    const int drawnBefore = d.backend().framesDrawn();
    owner.startSequence(seq(&d.backend(), drawnAtResume));
    d.frames(1);
    EXPECT_EQ(*drawnAtResume, drawnBefore + 1);
}

TEST(SequenceTest, DestroyingTheOwnerMidWaitEndsItWithoutFurtherSteps) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto resumed = std::make_shared<std::vector<double>>();
    auto destroyed = std::make_shared<int>(0);
    owner.startSequence(waitThenMark(0.5, resumed, destroyed));
    d.seconds(0.25);
    owner.destroy();
    d.frames(1);
    EXPECT_EQ(*destroyed, 1) << "the coroutine frame is destroyed with its owner";
    EXPECT_EQ(d.app().scheduler().activeCount(), 0u);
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
    EXPECT_EQ(*log, "aabbaabbaabb");
}

TEST(SequenceTest, AwaitedSequenceRunsToItsEndFirstAndDiesWithTheOuterOne) {
    HeadlessDriver d;
    GameObject& owner = d.scene().create("Owner");
    auto log = std::make_shared<std::vector<std::string>>();
    auto destroyed = std::make_shared<int>(0);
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
    EXPECT_EQ(*log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "inner 1"}));
    EXPECT_EQ(*destroyed, 1);
    owner.destroy();  // mid-wait of the second inner sequence
    d.frames(1);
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
    EXPECT_LE(*steps, 5);

    auto selfSteps = std::make_shared<int>(0);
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
