// Core costs: draining the frame queue, node pool reuse, and opening a chat
// channel on short and long chat logs (must not grow with the log).
#include "core/ActionQueue.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "core/SaveFile.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

void DrainQueuedActions(benchmark::State& state)
{
    core::ActionQueue q;
    const int n = static_cast<int>(state.range(0));
    std::int64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i)
            q.Add([&sum, i] { sum += i; });
        state.ResumeTiming();
        q.Drain();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DrainQueuedActions)->Arg(100000)->Unit(benchmark::kMillisecond);

void AppendFromFourThreadsWhileDraining(benchmark::State& state)
{
    core::ActionQueue q;
    constexpr int kEach = 25000;
    std::atomic<std::int64_t> ran{0};
    for (auto _ : state) {
        std::atomic<int> running{4};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kEach; ++i)
                    q.Add([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
                running.fetch_sub(1);
            });
        while (running.load() > 0)
            q.Drain();
        for (auto& th : threads)
            th.join();
        q.Drain();
    }
    state.SetItemsProcessed(ran.load());
}
BENCHMARK(AppendFromFourThreadsWhileDraining)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PoolScene {
    PoolScene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine);
        c.setData(R"(import QtQuick
import Jianghu.Ui
Item { Item { objectName: "list" }
  Template { objectName: "row"; Item { width: 100; height: 20
    Text { objectName: "Text"; text: "row" } Item { objectName: "head"; Item { objectName: "head" } } } } })",
                  QUrl(QStringLiteral("qrc:/bench/Pool.qml")));
        root.reset(qobject_cast<QQuickItem*>(c.create()));
    }
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
};

// Taking n rows from a pool into a list and putting them all back. Warm:
// one pool whose spares are made once (the steady state); cold: a new pool
// each time, so every row is cloned (a panel's first fill).
void PoolGetPut(benchmark::State& state)
{
    PoolScene scene;
    ui::Node root(scene.root.get());
    ui::Node list = root.find(QStringLiteral("list"));
    const int n = static_cast<int>(state.range(0));
    const bool cold = state.range(1) == 1;
    auto warm = std::make_unique<ObjectPool>(QStringLiteral("Bench_Pool"), root.find(QStringLiteral("row")), n);
    for (auto _ : state) {
        std::unique_ptr<ObjectPool> fresh;
        if (cold)
            fresh = std::make_unique<ObjectPool>(QStringLiteral("Bench_Pool"), root.find(QStringLiteral("row")), n);
        ObjectPool& pool = cold ? *fresh : *warm;
        for (int i = 0; i < n; ++i)
            pool.Get().setParent(list);
        pool.Put_All(list);
        state.PauseTiming();
        fresh.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(PoolGetPut)->Args({80, 0})->Args({80, 1})->Unit(benchmark::kMicrosecond);

// Chat logs of n entries: 1 in 10 on channel "chat", the rest "sys". A
// channel opens on its newest 30 entries, so every log here holds at least
// 30 of each channel and each case reads 30 rows: the small log against the
// large one shows what the size of the log costs.
QString chatLog(int n)
{
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (auto it = made.find(n); it != made.end())
        return it->second;
    const QString path = dir.path() + QStringLiteral("/chat%1.json").arg(n);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < n; ++i) {
        f.write(QStringLiteral(R"({"ch":"%1","uid":"%2","name":"玩家%2","pd_name":"闲聊","content":"第%3条消息，今天天气不错。","time":%4})")
                    .arg(i % 10 == 0 ? QStringLiteral("chat") : QStringLiteral("sys"))
                    .arg(i % 97)
                    .arg(i)
                    .arg(1700000000 + i)
                    .toUtf8());
        f.write("|#");
    }
    made[n] = path;
    return path;
}

void LoadChatJson(benchmark::State& state)
{
    const QString path = chatLog(static_cast<int>(state.range(0)));
    const QString channel = state.range(1) ? QStringLiteral("chat") : QStringLiteral("all");
    std::size_t rows = 0;
    for (auto _ : state)
        rows += SaveFile::LastChatEntries(path, channel).size();
    benchmark::DoNotOptimize(rows);
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.SetLabel(channel.toStdString());
}
BENCHMARK(LoadChatJson)
    ->Args({300, 0})
    ->Args({100000, 0})
    ->Args({300, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// The whole queued load (read, parse, hand rows to the window) through the frame queues.
void LoadChatJsonQueued(benchmark::State& state)
{
    const QString path = chatLog(static_cast<int>(state.range(0)));
    static QTemporaryDir data;
    Settings::SetDataDir(data.path());
    QFile::remove(SaveFile::PathOf(QStringLiteral("chat")));
    QFile::copy(path, SaveFile::PathOf(QStringLiteral("chat")));
    std::size_t rows = 0;
    SaveFile::ChatRow = [&rows](const Json&, const ui::Node&) { ++rows; };
    for (auto _ : state) {
        SaveFile::LoadChatJson(QStringLiteral("chat"), QStringLiteral("all"));
        InIt::actionlist.Drain();
        InIt::actionlist1.Drain();
    }
    SaveFile::ChatRow = nullptr;
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(LoadChatJsonQueued)->Arg(300)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
