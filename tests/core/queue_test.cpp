#include "common/LogCapture.h"
#include "core/ActionQueue.h"
#include "core/InIt.h"
#include "ui/FrameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives the real frame loop with the game scene's wiring.
class Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        auto& loop = ui::FrameLoop::instance();
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    }
    void TearDown() override
    {
        auto& loop = ui::FrameLoop::instance();
        loop.setBeginOfFrame({});
        loop.setEndOfFrame({});
    }
};

} // namespace

TEST(ActionQueue, AppendedDuringDrainRunsInTheSameDrainAfterEarlierEntries)
{
    core::ActionQueue q;
    std::string order;
    q.Add([&] {
        order += 'a';
        q.Add([&] { order += 'c'; });
    });
    q.Add([&] { order += 'b'; });
    EXPECT_EQ(q.Drain(), 3u);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(q.Size(), 0u);
}

TEST(ActionQueue, FailingActionIsSkippedAndTheOthersRun)
{
    core::ActionQueue q;
    std::vector<int> ran;
    q.Add([&] { ran.push_back(1); });
    q.Add([] { throw std::runtime_error("missing node"); });
    q.Add([] { throw 42; });
    q.Add({});
    q.Add([&] { ran.push_back(2); });
    q.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.Size(), 0u);
}

TEST(ActionQueue, EachFailureIsLoggedOnceInTheCoreCategory)
{
    core::ActionQueue q;
    jhtest::LogCapture log(QStringLiteral("jianghu."));
    q.Add([] { throw std::runtime_error("missing node"); });
    q.Add([] { throw 42; });
    q.Add([] {});
    q.Drain();
    EXPECT_EQ(log.Lines(), (QStringList{"jianghu.core: frame action failed: missing node",
                                        "jianghu.core: frame action failed"}));
}

TEST(ActionQueue, NothingLostWhileFourThreadsAppendDuringDrains)
{
    core::ActionQueue q;
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    std::vector<std::vector<int>> seen(kThreads); // touched only by the draining thread
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                q.Add([&seen, t, i] { seen[t].push_back(i); });
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0)
        q.Drain();
    for (auto& th : threads)
        th.join();
    q.Drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i) << "each appender's order is kept";
    }
}

TEST_F(Frames, EndOfFrameQueueRunsInTheSameFrameAfterWatchers)
{
    auto& loop = ui::FrameLoop::instance();
    std::string order;
    const int watcher = loop.addWatcher([&] { order += 'w'; });
    InIt::actionlist.Add([&] {
        order += '0';
        InIt::actionlist1.Add([&] {
            order += '1';
            InIt::actionlist.Add([&] { order += 'n'; }); // next frame
        });
        InIt::actionlist.Add([&] { order += '0'; });
    });
    loop.step();
    EXPECT_EQ(order, "00w1");
    loop.step();
    EXPECT_EQ(order, "00w1nw");
    loop.removeWatcher(watcher);
}

// Entries appended by the drain's own actions run in the same drain; entries
// from other threads wait for the next one; a budget ends a drain early and
// the next goes on in order.
TEST(ActionQueue, DrainRunsItsOwnAppendsButNotOutsideArrivalsAndStopsAtItsBudget)
{
    struct Case {
        const char* name;
        std::chrono::nanoseconds budget; // max: none
        std::vector<std::string> drains; // what each drain runs
    };
    const Case cases[] = {
        {"no budget", std::chrono::nanoseconds::max(), {"abcd", "XY"}},
        // Y comes from another thread while d runs: always the drain after d's.
        {"budget of three actions", std::chrono::nanoseconds(3), {"abc", "dX", "Y"}},
        // X was queued before b appended d: X goes first once both wait.
        {"budget of one action", std::chrono::nanoseconds(1), {"a", "b", "c", "X", "d", "Y"}},
    };
    for (const Case& c : cases) {
        core::ActionQueue q;
        std::int64_t clock = 0;
        q.SetClock([&clock] { return clock; });
        std::string order;
        auto act = [&](char ch) {
            return [&order, &clock, ch] {
                order += ch;
                ++clock; // each action costs one unit of the clock
            };
        };
        q.Add([&] {
            act('a')();
            q.Add(act('c')); // appended by an action: this drain, after 'b'
            std::thread([&] { q.Add(act('X')); }).join(); // another thread: next drain
        });
        q.Add([&] {
            act('b')();
            q.Add([&] {
                act('d')();
                std::thread([&] { q.Add(act('Y')); }).join();
            });
        });
        std::vector<std::string> drains;
        while (q.Size() > 0) {
            order.clear();
            if (c.budget == std::chrono::nanoseconds::max())
                q.Drain();
            else
                q.Drain(c.budget);
            drains.push_back(order);
        }
        EXPECT_EQ(drains, c.drains) << c.name;
    }
}

// A producer faster than the drain can never keep one drain going (before,
// this drain never returned).
TEST(ActionQueue, EndlessProducerCannotHoldADrain)
{
    core::ActionQueue q;
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> added{0};
    // The producer never stops, but keeps the backlog bounded: where it
    // outruns the drains (a sanitized build), each drain would otherwise
    // find more waiting than the last.
    std::thread producer([&] {
        while (!stop.load()) {
            if (q.Size() > 50000) {
                std::this_thread::yield();
                continue;
            }
            q.Add([] {});
            added.fetch_add(1);
        }
    });
    while (added.load() < 1000)
        std::this_thread::yield();
    std::size_t ran = 0;
    for (int i = 0; i < 20; ++i)
        ran += q.Drain();
    EXPECT_GT(ran, 0u);
    stop = true;
    producer.join();
    q.Clear();
}
