// Route search on a 100 x 100 map (10,000 rooms, about 20,000 links): the
// linear scan of the link list against the set of link texts, in one run.
#include "world/FindPath.h"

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

} // namespace

BENCHMARK(BM_Route_OpenGrid_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_OpenGrid_Scan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Maze_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_Maze_Scan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Route_OwnRoom_Set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Route_OwnRoom_Scan)->Unit(benchmark::kMillisecond)->Iterations(1);
