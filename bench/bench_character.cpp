// The character panel on the game scene, from the server's message to the
// first rendered frame that shows it: a whole "score" with the sheet open,
// one "updata" of the health bar (the most frequent change, many a second in
// a fight) and a "skills" list of 50 and 200 skills with the skills tab open.
#include "character/Figure.h"
#include "character/Master.h"
#include "character/Meridians.h"
#include "character/Score.h"
#include "character/Skills.h"
#include "combat/Fight.h"
#include "BenchScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The game scene in an offscreen window, with the character panel's parts.
struct SheetScene : BenchScene {
    SheetScene()
    {
        score = std::make_unique<Score>(InIt::mCanvas);
        InIt::Script_Score = score.get();
        skills = std::make_unique<Skills>(InIt::mCanvas);
        InIt::Script_Skills = skills.get();
        meridians = std::make_unique<Meridians>(InIt::mCanvas.find(QStringLiteral("figure/meridians")));
        InIt::Script_Meridians = meridians.get();
        figure = std::make_unique<Figure>(InIt::mCanvas);
        InIt::Script_Figure = figure.get();
        figure->Open();
        fight = std::make_unique<Fight>(); // "updata" reaches the sheet through the fight state handler
    }
    // Lines through the dispatcher, their handlers run, one frame rendered.
    void show(const std::string& line)
    {
        Main::ParsingText(line + "\r");
        ui::FrameLoop::instance().step();
        ui::FrameLoop::instance().step();
        paint();
    }

    std::unique_ptr<Score> score;
    std::unique_ptr<Fight> fight;
    std::unique_ptr<Skills> skills;
    std::unique_ptr<Meridians> meridians;
    std::unique_ptr<Figure> figure;
};

SheetScene& scene()
{
    static SheetScene* s = new SheetScene; // lives for the process, like the scene
    return *s;
}

std::string scoreLine(int qi)
{
    return Json{{"score",
                 {{"id", "c7"}, {"name", "林平之"}, {"gender", "男性"}, {"icon", "3"}, {"exp", 12800},
                  {"title", "<#52DB58>武当门人</color>"}, {"pot", 580}, {"wx", 20}, {"wx2", 25}, {"str", 18},
                  {"str2", 22}, {"con", 19}, {"con2", 21}, {"dex", 17}, {"dex2", 23}, {"sp", 11}, {"ap", 32},
                  {"atk", 23}, {"pp", 14}, {"dp", 15}, {"family", "武当派"}, {"master", "武当掌门"}, {"xdl", 3},
                  {"sc_ap", {{"unarmed_ap", 10}, {"whip_ap", 0}, {"sword_ap", 5}, {"blade_ap", 0}, {"club_ap", 0}}},
                  {"sc_dp", {{"unarmed_dp", 10}, {"sword_dp", 5}, {"whip_dp", 0}, {"blade_dp", 0}, {"club_dp", 0}}},
                  {"qi", qi}, {"max_qi", 200}, {"mp", 45}, {"max_mp", 70}, {"yuanbao", 20}, {"money", 490},
                  {"canye_jifen", 0}, {"is_qianghua", 1}, {"is_meridian", 1}, {"is_shop", 1}, {"is_cmd", 1},
                  {"banghui", "0"}}}}
        .dump();
}

void BM_Score(benchmark::State& state)
{
    SheetScene& s = scene();
    s.figure->mFigureButs.find(QStringLiteral("score")).setOn(true);
    int qi = 0;
    for (auto _ : state)
        s.show(scoreLine(++qi % 200));
}

void BM_Updata_Qi(benchmark::State& state)
{
    SheetScene& s = scene();
    s.show(scoreLine(100));
    int qi = 0;
    for (auto _ : state)
        s.show(Json{{"updata", {{"c7", {{"qi", ++qi % 200}}}}}}.dump());
}

void BM_Skills(benchmark::State& state)
{
    SheetScene& s = scene();
    s.figure->mFigureButs.find(QStringLiteral("skills")).setOn(true);
    Json items = Json::object();
    for (int i = 0; i < int(state.range(0)); ++i) {
        const std::string id = "skill" + std::to_string(i);
        if (i % 4 == 0)
            items[id] = {{"type", "jiben"}, {"name", "基本" + std::to_string(i)}, {"desc", "根基。"}, {"level", i},
                         {"enable_skill", i ? "skill" + std::to_string(i - 3) : ""}};
        else
            items[id] = {{"type", "unarmed"}, {"name", "拳法" + std::to_string(i)}, {"desc", "<#52DB58>拳</color>"},
                         {"level", i}, {"can_enables", {"skill" + std::to_string(i - i % 4)}}};
    }
    const std::string line = Json{{"skills", {{"items", items}}}}.dump();
    for (auto _ : state)
        s.show(line);
    state.counters["rows"] = double(s.skills->mSkillsList.childCount());
}

} // namespace

BENCHMARK(BM_Score)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Updata_Qi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skills)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
