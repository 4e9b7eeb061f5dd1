// The map view on the game scene, from the "city" message to the first
// painted frame, for areas of 100 to 20,000 rooms, and the frames of a scroll
// across the 5,000-room area, each one painted. Route search on a 100 x 100
// map (10,000 rooms, about 20,000 links): a route that explores every room,
// typical routes of a tap, routes across the map, and the first route on a
// map just shown, whose room graph is built from the link texts first.
#include "BenchScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "world/FindPath.h"
#include "world/Map.h"
#include "world/MapFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 100;

// Every east and south link (19,800) and 200 diagonals.
const std::vector<std::string>& openGridTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (x + 1 < kSide)
                    t.push_back(MapLinks::Link({x, y}, {x + 1, y}));
                if (y + 1 < kSide)
                    t.push_back(MapLinks::Link({x, y + 1}, {x, y}));
            }
        for (int i = 0; i < 200; ++i)
            t.push_back(MapLinks::Link({i % 99, i / 2}, {i % 99 + 1, i / 2 + 1}));
        return t;
    }();
    return texts;
}

// A random spanning tree (9,999 links) plus 10,000 random neighbour links,
// diagonals included: corridors with dead ends the search backs out of.
const std::vector<std::string>& mazeTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 rng(7);
        std::vector<int> parent(kSide * kSide);
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int i) {
            while (parent[i] != i)
                i = parent[i] = parent[parent[i]];
            return i;
        };
        std::vector<std::pair<int, int>> edges;
        for (int i = 0; i < kSide * kSide; ++i) {
            if (i % kSide + 1 < kSide)
                edges.emplace_back(i, i + 1);
            if (i / kSide + 1 < kSide)
                edges.emplace_back(i, i + kSide);
        }
        std::shuffle(edges.begin(), edges.end(), rng);
        auto at = [](int i) { return Mud_Vector2(i % kSide, i / kSide); };
        std::vector<std::string> t;
        for (auto [a, b] : edges)
            if (root(a) != root(b)) {
                parent[root(a)] = root(b);
                t.push_back(MapLinks::Link(at(a), at(b)));
            }
        std::uniform_int_distribution<int> cell(0, kSide * kSide - 1), step(-1, 1);
        while (t.size() < 20000) {
            const Mud_Vector2 a = at(cell(rng));
            const Mud_Vector2 b(a.X + step(rng), a.Y + step(rng));
            if (b != a && b.X >= 0 && b.Y >= 0 && b.X < kSide && b.Y < kSide)
                t.push_back(MapLinks::Link(a, b));
        }
        return t;
    }();
    return texts;
}

const MapLinks& openGrid()
{
    static const MapLinks links(openGridTexts());
    return links;
}

const MapLinks& maze()
{
    static const MapLinks links(mazeTexts());
    return links;
}

// The "Line" array as the map file gives it.
const Json& mazeJson()
{
    static const Json lines = [] {
        Json a = Json::array();
        for (const std::string& t : mazeTexts())
            a.push_back(t);
        return a;
    }();
    return lines;
}

// Taps within a screen or two of the player: 64 pairs of rooms 3 to 12 steps
// apart (as the crow flies) on the maze.
const std::vector<std::pair<Mud_Vector2, Mud_Vector2>>& taps()
{
    static const auto pairs = [] {
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> cell(0, kSide - 1), off(-8, 8);
        std::vector<std::pair<Mud_Vector2, Mud_Vector2>> p;
        while (p.size() < 64) {
            const Mud_Vector2 a(cell(rng), cell(rng));
            const Mud_Vector2 b(a.X + off(rng), a.Y + off(rng));
            const auto d = FindPath::Distance(a, b);
            if (b.X >= 0 && b.Y >= 0 && b.X < kSide && b.Y < kSide && d >= 3 && d <= 12)
                p.emplace_back(a, b);
        }
        return p;
    }();
    return pairs;
}

void search(benchmark::State& state, const MapLinks& links, Mud_Vector2 from, Mud_Vector2 to)
{
    std::size_t rooms = 0;
    for (auto _ : state) {
        FindPath path(from, to, links);
        const auto found = path.Start_Find();
        rooms = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["links"] = double(links.Size());
    state.counters["route_rooms"] = double(rooms);
}

void BM_Route_Across_OpenGrid(benchmark::State& s) { search(s, openGrid(), {0, 0}, {99, 99}); }
void BM_Route_Across_Maze(benchmark::State& s) { search(s, maze(), {0, 0}, {99, 99}); }
// The own room: every reachable room (all 10,000) is tried before giving up.
void BM_Route_EveryRoom(benchmark::State& s) { search(s, maze(), {50, 50}, {50, 50}); }

// A tap's route on a map whose graph is built: the direction commands.
void BM_Route_Typical(benchmark::State& state)
{
    const MapLinks& links = maze();
    const auto& pairs = taps();
    std::size_t i = 0, steps = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        const QStringList commands = FindPath::Commands(from, to, links);
        steps += std::size_t(commands.size());
        benchmark::DoNotOptimize(commands.constData());
    }
    state.counters["mean_steps"] = double(steps) / double(std::max<std::int64_t>(1, state.iterations()));
}

// The first tap on a map just shown: the graph built from the "Line" array,
// then a typical route.
void BM_Route_FirstOnNewMap(benchmark::State& state)
{
    const Json& lines = mazeJson();
    const auto& pairs = taps();
    std::size_t i = 0;
    for (auto _ : state) {
        const MapLinks links(lines);
        const auto& [from, to] = pairs[i++ % pairs.size()];
        const QStringList commands = FindPath::Commands(from, to, links);
        benchmark::DoNotOptimize(commands.constData());
    }
    state.counters["links"] = double(lines.size());
}

// The graph alone, from the "Line" array.
void BM_Route_BuildGraph(benchmark::State& state)
{
    const Json& lines = mazeJson();
    for (auto _ : state) {
        const MapLinks links(lines);
        benchmark::DoNotOptimize(&links);
    }
}

// An area of w x h rooms, each linked east and south, every seventh room
// also southeast, with one character in every tenth room.
QString areaText(int w, int h)
{
    Json rooms = Json::object(), lines = Json::array();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const std::string at = MapLinks::Coord({x, y});
            Json room = {{"n", "房间" + std::to_string(i)}};
            if (i % 10 == 0)
                room["npc"] = {{"npc" + std::to_string(i), "路人" + std::to_string(i)}};
            rooms[at] = room;
            if (x + 1 < w)
                lines.push_back(MapLinks::Link({x, y}, {x + 1, y}));
            if (y + 1 < h)
                lines.push_back(MapLinks::Link({x, y}, {x, y + 1}));
            if (i % 7 == 0 && x + 1 < w && y + 1 < h)
                lines.push_back(MapLinks::Link({x + 1, y + 1}, {x, y}));
        }
    Json doc = {{"map", {{"area", {{"Room", rooms}, {"Line", lines}}}}}};
    return QString::fromStdString(doc.dump());
}

int areaWidth(int rooms) { return rooms >= 20000 ? 200 : rooms >= 5000 ? 100 : rooms >= 1000 ? 40 : 10; }

// The game scene in an offscreen window, with its map panel.
struct GameScene : BenchScene {
    GameScene()
    {
        map = std::make_unique<Map>(InIt::map_main);
    }
    void write(const QString& city, const QString& text)
    {
        QDir().mkpath(dir.path() + "/resources/maps");
        QFile f(dir.path() + "/resources/maps/" + city);
        f.open(QIODevice::WriteOnly);
        f.write(mapfile::Encode(text));
    }
    // Sends "city" and "where" and runs the frames that handle them.
    void show(const std::string& city, const std::string& where)
    {
        Main::ParsingText(Json{{"city", city}}.dump() + "\r");
        Main::ParsingText(Json{{"where", where}}.dump() + "\r");
        ui::FrameLoop::instance().step(); // the handlers run and draw
        ui::FrameLoop::instance().step(); // the room is marked
    }

    static GameScene& instance()
    {
        static GameScene* scene = new GameScene; // lives for the process, like the scene
        return *scene;
    }

    std::unique_ptr<Map> map;
};

// Two areas of the same size shown in turn: every "city" message clears the
// one shown and draws the other, as walking between two areas does.
void BM_Draw(benchmark::State& state)
{
    const int rooms = int(state.range(0));
    const int w = areaWidth(rooms);
    GameScene& scene = GameScene::instance();
    const QString text = areaText(w, rooms / w);
    scene.write(QStringLiteral("a%1").arg(rooms), text);
    scene.write(QStringLiteral("b%1").arg(rooms), text);
    static bool odd = false; // the benchmark calls this more than once
    for (auto _ : state) {
        odd = !odd;
        scene.show((odd ? "a" : "b") + std::to_string(rooms), "5,5");
        scene.paint(); // the first frame painted
    }
    state.counters["rooms"] = double(rooms);
    state.counters["nodes"] = double(scene.map->mMapContent.childCount());
}

// Scrolling the 5,000-room area at a brisk flick's pace (60 units across
// and 30 down a frame, turning at the edges): one frame of the game loop and
// its painting per iteration.
void BM_Scroll5000(benchmark::State& state)
{
    GameScene& scene = GameScene::instance();
    scene.write(QStringLiteral("scroll"), areaText(100, 50));
    scene.write(QStringLiteral("elsewhere"), areaText(10, 10));
    scene.show("elsewhere", "0,0");
    scene.show("scroll", "0,0");
    const ui::Node view = scene.map->mMap.find(QStringLiteral("Viewport"));
    const QSizeF surface = scene.map->mMapContent.size();
    const QSizeF seen = view.size();
    double x = 0, y = 0, dx = 60, dy = 30;
    double worst = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        x += dx;
        y += dy;
        if (x < 0 || x > surface.width() - seen.width())
            dx = -dx;
        if (y < 0 || y > surface.height() - seen.height())
            dy = -dy;
        view.set("contentX", x);
        view.set("contentY", y);
        ui::FrameLoop::instance().step();
        scene.paint();
        worst = std::max(worst, clock.nsecsElapsed() / 1e6);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["worst_ms"] = worst;
    state.counters["nodes"] = double(scene.map->mMapContent.childCount());
}

} // namespace

BENCHMARK(BM_Draw)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Scroll5000)->Unit(benchmark::kMillisecond)->Iterations(400)->UseRealTime();
BENCHMARK(BM_Route_EveryRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Typical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Route_FirstOnNewMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_BuildGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Across_Maze)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Across_OpenGrid)->Unit(benchmark::kMillisecond);
