// A ten-minute fight compressed: 5,000 "fight_message" rows (speech of both
// sides and plain lines) and 5,000 "updata" messages (qi and neili of five
// combatants) fed through the dispatcher's two stages into the fight screen,
// a frame every ten messages. Counters: the live nodes of the scene before
// and after (the pools and the 30-row log keep it flat once the floating
// numbers have risen and gone).
#include "combat/Fight.h"
#include "BenchScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Qt's animations on a hand-driven clock, so that the floating numbers end.
class StepDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return mTime; }
    void advanceBy(int ms)
    {
        QCoreApplication::processEvents();
        mTime += ms;
        advance();
    }

private:
    qint64 mTime = 0;
};

struct FightScene : BenchScene {
    FightScene()
    {
        ui::FrameLoop::instance().setClock([this] { return now; });
        driver.install();
        Data::me.Id = QStringLiteral("1001");
        Data::me.Id_user = QStringLiteral("u1001");
        fight = std::make_unique<Fight>();
    }
    void frame()
    {
        now += 25;
        driver.advanceBy(25);
        ui::FrameLoop::instance().step();
    }
    static int live(const ui::Node& n)
    {
        int count = 1;
        for (const ui::Node& c : n.children())
            count += live(c);
        return count;
    }

    StepDriver driver;
    std::int64_t now = 0;
    std::unique_ptr<Fight> fight;
};

std::vector<std::string> tenMinutes()
{
    const char* who[] = {"u1001", "wang", "li", "zhao", "qian"};
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i) {
        Json row{{"message", "第" + std::to_string(i) + "招：王五一拳打来，<br>你侧身闪过。"}};
        if (i % 3 == 0)
            row["type"] = "style2", row["user"] = Json{{"id", who[1 + i % 4]}, {"gender", "男性"}, {"icon", "2"}};
        else if (i % 3 == 1)
            row["type"] = "style1";
        lines.push_back(Json{{"fight_message", row}}.dump() + "\r");
        const std::string id = who[i % 5];
        Json fields = i % 2 ? Json{{"qi", 100 + i % 300}, {"max_qi", 400}} : Json{{"mp", i % 150}};
        lines.push_back(Json{{"updata", {{id == "u1001" ? "1001" : id, fields}}}}.dump() + "\r");
    }
    return lines;
}

void BM_Fight_TenMinutesCompressed(benchmark::State& state)
{
    static FightScene* scene = new FightScene; // lives for the process, like the scene
    static const std::vector<std::string> lines = tenMinutes();
    const Json sides{{"fight_data",
                      {{"me", {{"u1001", {{"name", "我"}, {"hp", 300}, {"max_hp", 400}, {"mp", 100}, {"max_mp", 150}}}}},
                       {"enemy",
                        {{"wang", {{"name", "王五"}, {"hp", 400}, {"max_hp", 400}, {"mp", 0}, {"max_mp", 150}}},
                         {"li", {{"name", "李四"}, {"hp", 400}, {"max_hp", 400}, {"mp", 0}, {"max_mp", 150}}},
                         {"zhao", {{"name", "赵六"}, {"hp", 400}, {"max_hp", 400}, {"mp", 0}, {"max_mp", 150}}},
                         {"qian", {{"name", "钱七"}, {"hp", 400}, {"max_hp", 400}, {"mp", 0}, {"max_mp", 150}}}}}}}};
    int before = 0, after = 0, rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Main::ParsingText(Json{{"is_fight", 1}}.dump() + "\r");
        Main::ParsingText(sides.dump() + "\r");
        Main::ParsingText(Json{{"perform", {{"剑", {{"cmd", "perform sword"}}}}}}.dump() + "\r");
        for (int i = 0; i < 120; ++i)
            scene->frame();
        before = FightScene::live(ui::Node(scene->root));
        state.ResumeTiming();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Main::ParsingText(lines[i]);
            if (i % 10 == 9)
                scene->frame();
        }
        scene->frame();
        state.PauseTiming();
        for (int i = 0; i < 120; ++i) // the last floating numbers rise and go
            scene->frame();
        after = FightScene::live(ui::Node(scene->root));
        rows = InIt::fight_message.childCount();
        scene->fight->The_End();
        scene->frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(lines.size()));
    state.counters["us_per_message"] = benchmark::Counter(double(lines.size()) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                         benchmark::Counter::kIs1000);
    state.counters["live_nodes_before"] = before;
    state.counters["live_nodes_after"] = after;
    state.counters["log_rows"] = rows;
}
BENCHMARK(BM_Fight_TenMinutesCompressed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
