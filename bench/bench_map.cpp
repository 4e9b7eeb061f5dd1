// Route search on a 100 x 100 map (10,000 rooms, about 20,000 links): the
// linear scan of the link list against the set of link texts, in one run.
// Drawing an area of 100, 1,000 and 5,000 rooms on the game scene: from the
// "city" message to the first rendered frame that shows it.
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "world/FindPath.h"
#include "world/Map.h"
#include "world/MapFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 100;

// Every east and south link (19,800) and 200 diagonals.
const MapLinks& openGrid()
{
    static const MapLinks links = [] {
        std::vector<std::string> texts;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (x + 1 < kSide)
                    texts.push_back(MapLinks::Link({x, y}, {x + 1, y}));
                if (y + 1 < kSide)
                    texts.push_back(MapLinks::Link({x, y + 1}, {x, y}));
            }
        for (int i = 0; i < 200; ++i)
            texts.push_back(MapLinks::Link({i % 99, i / 2}, {i % 99 + 1, i / 2 + 1}));
        return MapLinks(std::move(texts));
    }();
    return links;
}

// A random spanning tree (9,999 links) plus 10,000 random neighbour links,
// diagonals included: corridors with dead ends the search backs out of.
const MapLinks& maze()
{
    static const MapLinks links = [] {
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
        std::vector<std::string> texts;
        for (auto [a, b] : edges)
            if (root(a) != root(b)) {
                parent[root(a)] = root(b);
                texts.push_back(MapLinks::Link(at(a), at(b)));
            }
        std::uniform_int_distribution<int> cell(0, kSide * kSide - 1), step(-1, 1);
        while (texts.size() < 20000) {
            const Mud_Vector2 a = at(cell(rng));
            const Mud_Vector2 b(a.X + step(rng), a.Y + step(rng));
            if (b != a && b.X >= 0 && b.Y >= 0 && b.X < kSide && b.Y < kSide)
                texts.push_back(MapLinks::Link(a, b));
        }
        return MapLinks(std::move(texts));
    }();
    return links;
}

void search(benchmark::State& state, const MapLinks& links, Mud_Vector2 from, Mud_Vector2 to, FindPath::LinkTest test)
{
    std::size_t rooms = 0;
    for (auto _ : state) {
        FindPath path(from, to, links, test);
        const auto found = path.Start_Find();
        rooms = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["links"] = double(links.Size());
    state.counters["route_rooms"] = double(rooms);
}

constexpr auto Set = FindPath::LinkTest::Set;
constexpr auto Scan = FindPath::LinkTest::Scan;

void BM_Route_OpenGrid_Set(benchmark::State& s) { search(s, openGrid(), {0, 0}, {99, 99}, Set); }
void BM_Route_OpenGrid_Scan(benchmark::State& s) { search(s, openGrid(), {0, 0}, {99, 99}, Scan); }
void BM_Route_Maze_Set(benchmark::State& s) { search(s, maze(), {0, 0}, {99, 99}, Set); }
void BM_Route_Maze_Scan(benchmark::State& s) { search(s, maze(), {0, 0}, {99, 99}, Scan); }
// The own room: every reachable room is explored before giving up.
void BM_Route_OwnRoom_Set(benchmark::State& s) { search(s, maze(), {50, 50}, {50, 50}, Set); }
void BM_Route_OwnRoom_Scan(benchmark::State& s) { search(s, maze(), {50, 50}, {50, 50}, Scan); }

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

// The game scene in an offscreen window, with its map panel.
struct GameScene {
    GameScene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Main.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root)
            qFatal("game scene: %s", qPrintable(c.errorString()));
        window.resize(720, 1280);
        root->setParentItem(window.contentItem());
        window.show();
        InIt::Obtain(ui::Node(root));
        Settings::SetDataDir(dir.path());
        ui::FrameLoop::instance().setBeginOfFrame([] { InIt::actionlist.Drain(); });
        ui::FrameLoop::instance().setEndOfFrame([] { InIt::actionlist1.Drain(); });
        map = std::make_unique<Map>(InIt::map_main);
    }
    ~GameScene()
    {
        map.reset();
        delete root;
    }
    void write(const QString& city, const QString& text)
    {
        QDir().mkpath(dir.path() + "/resources/maps");
        QFile f(dir.path() + "/resources/maps/" + city);
        f.open(QIODevice::WriteOnly);
        f.write(mapfile::Encode(text));
    }

    QTemporaryDir dir;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    std::unique_ptr<Map> map;
};

// Two areas of the same size shown in turn: every "city" message clears the
// one shown and draws the other, as walking between two areas does.
void BM_Draw(benchmark::State& state)
{
    const int rooms = int(state.range(0));
    const int w = rooms >= 5000 ? 100 : rooms >= 1000 ? 40 : 10;
    static GameScene* scene = new GameScene; // lives for the process, like the scene
    const QString text = areaText(w, rooms / w);
    scene->write(QStringLiteral("a%1").arg(rooms), text);
    scene->write(QStringLiteral("b%1").arg(rooms), text);
    static bool odd = false; // the benchmark calls this more than once
    for (auto _ : state) {
        odd = !odd;
        const std::string city = (odd ? "a" : "b") + std::to_string(rooms);
        Main::ParsingText(Json{{"city", city}}.dump() + "\r");
        Main::ParsingText(Json{{"where", "5,5"}}.dump() + "\r");
        ui::FrameLoop::instance().step(); // the handlers run and draw
        ui::FrameLoop::instance().step(); // the room is marked
        const QImage frame = scene->window.grabWindow(); // the first frame rendered
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rooms"] = double(scene->map->mMapContent.childCount() > 0 ? rooms : 0);
    state.counters["nodes"] = double(scene->map->mMapContent.childCount());
}

} // namespace

BENCHMARK(BM_Draw)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Route_OpenGrid_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_OpenGrid_Scan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Maze_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Maze_Scan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Route_OwnRoom_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_OwnRoom_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);
