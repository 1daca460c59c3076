/*
 * Checks the queue that brings work from other threads to the one that drains it. Under the driver
 * each frame drains it; by itself it is drained by hand with a clock value, runs what is due and
 * answers how many tasks it ran. A task posted by a running task waits for the next drain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/headless/driver.h"
#include "platform/base/main_thread_queue.h"

using namespace platform;

TEST(MainThreadQueueTest, TasksPostedFromOtherThreadsRunOnTheMainThreadInOrder) {
    HeadlessDriver d;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> seen;  // touched on the main thread only
    bool allOnMain = true;
    std::atomic<int> posted{0};
    auto queue = d.app().mainThreadShared();
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w, queue] {
            for (int i = 0; i < 250; ++i) {
                queue->post([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    seen.push_back(w * 1000 + i);
                });
                // Counted after the post, so 1000 means that every task is queued, not that it has
                // run. That is why one more frame follows the joins.
                ++posted;
            }
        });
    while (posted < 1000) d.frames(1);  // frames drain while the workers post
    for (auto& t : workers) t.join();
    d.frames(1);
    ASSERT_EQ(seen.size(), 1000u);
    EXPECT_TRUE(allOnMain);
    // Each worker's tasks keep their order.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        // The value carries its worker and its turn: 2003 is worker 2, turn 3.
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST(MainThreadQueueTest, DelayedPostsRunOnTheFrameClockAndPostsDuringADrainWait) {
    MainThreadQueue q;
    std::vector<std::string> log;
    q.postAfter(0.5, [&] { log.push_back("late"); });
    q.postAfter(0.2, [&] { log.push_back("early"); });
    q.post([&] {
        log.push_back("now");
        q.post([&] { log.push_back("posted while draining"); });
    });
    EXPECT_EQ(q.drain(10.0), 1u);  // the delays count from this drain
    EXPECT_EQ(log, std::vector<std::string>{"now"});
    q.drain(10.1);
    EXPECT_EQ(log.back(), "posted while draining");
    q.drain(10.2);
    EXPECT_EQ(log.back(), "early");
    EXPECT_EQ(q.pending(), 1u);
    // Due at 10.0 + 0.5, so 10.49 is still too soon and 10.5 is enough.
    q.drain(10.49);
    EXPECT_EQ(log.size(), 3u);
    q.drain(10.5);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(q.pending(), 0u);
}

TEST(MainThreadQueueTest, AFailingTaskDoesNotStopTheOthers) {
    MainThreadQueue q;
    int ran = 0;
    q.post([] { throw std::runtime_error("service callback failed"); });
    q.post([&] { ++ran; });
    // The task that throws counts as run.
    EXPECT_EQ(q.drain(0.0), 2u);
    EXPECT_EQ(ran, 1);
}
