// Redrawing a backpack of 200 items on the game scene, each run ending with a
// rendered frame: one item changing, the class tab changing (between two tabs
// of equal size and between "all" and a smaller tab), and a whole "pack"
// reply. The counter "created" is the slots cloned per redraw.
#include "character/Backpack.h"
#include "BenchScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Loads the 200 items once, by the same message path the benchmarks time, and keeps the panel open
// for them all. The messages' handlers run when the frame loop steps, so a step() has to come
// between the messages and pack->Open().
struct ItemsScene : BenchScene {
    ItemsScene()
    {
        pack = std::make_unique<Backpack>(InIt::mCanvas);
        pack->The_Layout();
        Main::ParsingText(R"({"pack_count": {"max_pack_count": 40}})");
        Main::ParsingText(Json{{"add_item", {{"target", "pack"}, {"data", items()}}}}.dump());
        step();
        pack->Open();
        step();
    }
    // 200 items: 60 pieces of equipment, 60 medicines, 30 gems, 30 books, 20 others.
    static Json items()
    {
        Json data = Json::object();
        const char* types[] = {"is_item", "is_danyao", "is_baoshi", "is_book", "0"};
        const int counts[] = {60, 60, 30, 30, 20};
        // n runs on across the types, giving keys i0 to i199. The first medicine is i60: lvl 60 %
        // 26 = 8, count 1 + 60 % 3 = 1, is_jianding 1 since 60 divides by 5.
        int n = 0;
        for (int t = 0; t < 5; ++t)
            for (int i = 0; i < counts[t]; ++i, ++n)
                data["i" + std::to_string(n)] = Json{{"name", "物品" + std::to_string(n)}, {"type", types[t]}, {"lvl", n % 26},
                                                     {"count", 1 + n % 3}, {"unit", "件"}, {"can_eq", n % 9},
                                                     {"is_locking", n % 7 == 0 ? 1 : 0}, {"is_jianding", n % 5 == 0 ? 1 : 0}};
        return data;
    }
    void step() { ui::FrameLoop::instance().step(); }
    void frame()
    {
        step();
        paint();
    }
    void toggle(const char* name) { pack->mBackPackButs.find(QString::fromLatin1(name)).setOn(true); }

    std::unique_ptr<Backpack> pack;
};

ItemsScene& scene()
{
    // Built on the first call, from a running benchmark, when main has already made the
    // QGuiApplication that a window needs. Contents and selected tab carry over, so each benchmark
    // sets its tab first.
    static ItemsScene* s = new ItemsScene; // lives for the process, like the scene
    return *s;
}

// clonesBefore must be read after the warm-up frame, or slots cloned for it would count as redraw
// cost. 600 clones over 200 passes report as 3.
void report(benchmark::State& state, std::int64_t clonesBefore)
{
    ItemsScene& s = scene();
    state.counters["created"] = benchmark::Counter(double(s.pack->Clones() - clonesBefore) / double(state.iterations()));
    state.counters["slots"] = double(s.pack->mBackPackList.childCount());
}

void BM_Backpack_OneItemChanges(benchmark::State& state)
{
    ItemsScene& s = scene();
    s.toggle("all");
    s.frame();
    const std::int64_t before = s.pack->Clones();
    for (auto _ : state) {
        // An update under a key the pack already holds: items() gave i7 count 1 + 7 % 3 = 2, and
        // each pass sends 1.
        Main::ParsingText(R"({"add_item": {"target": "pack", "data": {"i7": {"name": "物品7", "type": "is_item", "count": 1}}}})");
        s.frame();
    }
    report(state, before);
}

void BM_Backpack_TabChange_EqualTabs(benchmark::State& state)
{
    ItemsScene& s = scene();
    bool odd = false;
    s.toggle("arm");
    s.frame();
    const std::int64_t before = s.pack->Clones();
    for (auto _ : state) {
        // odd flips before it is tested, so the first pass leaves the warm-up's tab and each later
        // one changes it again.
        s.toggle((odd = !odd) ? "danyao" : "arm");
        s.frame();
    }
    report(state, before);
}

void BM_Backpack_TabChange_AllAndBooks(benchmark::State& state)
{
    ItemsScene& s = scene();
    bool odd = false;
    s.toggle("all");
    s.frame();
    const std::int64_t before = s.pack->Clones();
    for (auto _ : state) {
        // Passes alternate between 30 books and all 200 items, so "created" averages shrinking and
        // refilling.
        s.toggle((odd = !odd) ? "book" : "all");
        s.frame();
    }
    report(state, before);
}

void BM_Backpack_FullPackMessage(benchmark::State& state)
{
    ItemsScene& s = scene();
    s.toggle("all");
    s.frame();
    // Serialized outside the loop: parsing is timed, building the JSON is not.
    const std::string message = Json{{"add_item", {{"target", "pack"}, {"data", ItemsScene::items()}}}}.dump();
    const std::int64_t before = s.pack->Clones();
    for (auto _ : state) {
        Main::ParsingText(message);
        s.frame();
    }
    report(state, before);
}

} // namespace

BENCHMARK(BM_Backpack_OneItemChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backpack_TabChange_EqualTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backpack_TabChange_AllAndBooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backpack_FullPackMessage)->Unit(benchmark::kMillisecond);
