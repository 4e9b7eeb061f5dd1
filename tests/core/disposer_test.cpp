// Server documents handed to the freeing worker: they stay whole while
// shared, every one is freed once its last owner lets go (from any thread),
// and a lone document does not wait for a batch that never comes.
#include "core/Disposer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

OrderedJson document(int i)
{
    OrderedJson j = OrderedJson::parse(R"({"add_item":{"target":"pack","data":{}}})");
    for (int k = 0; k < 20; ++k)
        j["add_item"]["data"]["item" + std::to_string(k)] = {{"name", "金创药"}, {"count", i + k}};
    return j;
}

} // namespace

TEST(Disposer, ADocumentStaysWholeUntilItsLastOwnerLetsGo)
{
    core::Disposer::Flush();
    const std::uint64_t before = core::Disposer::Freed();
    auto first = core::Disposer::Share(document(7), 100);
    auto second = first;
    first.reset();
    core::Disposer::Flush();
    EXPECT_EQ(core::Disposer::Freed(), before);
    EXPECT_EQ((*second)["add_item"]["data"]["item3"]["count"], 10);
    EXPECT_EQ((*second)["add_item"]["data"].size(), 20u);
    second.reset();
    core::Disposer::Flush();
    EXPECT_EQ(core::Disposer::Freed(), before + 1);
}

TEST(Disposer, DocumentsDroppedOnManyThreadsAreAllFreed)
{
    core::Disposer::Flush();
    const std::uint64_t before = core::Disposer::Freed();
    constexpr int kThreads = 4, kEach = 500; // many batches, some partial
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                auto doc = core::Disposer::Share(document(t * kEach + i), std::size_t(i % 3 == 0 ? 1 << 19 : 64));
                ASSERT_TRUE(doc->contains("add_item"));
            }
        });
    for (auto& t : threads)
        t.join();
    core::Disposer::Flush();
    EXPECT_EQ(core::Disposer::Freed(), before + kThreads * kEach);
}

TEST(Disposer, ALoneDocumentIsFreedWithoutWaitingForABatch)
{
    core::Disposer::Flush();
    const std::uint64_t before = core::Disposer::Freed();
    core::Disposer::Share(document(1), 10).reset();
    // No Flush: the worker's own deadline frees it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (core::Disposer::Freed() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(core::Disposer::Freed(), before + 1);
}
