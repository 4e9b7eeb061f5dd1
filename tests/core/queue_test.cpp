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
