// Random maps: the route found is a simple path over existing grid-neighbour
// links whenever the target can be reached that way, and "no route" exactly
// when it cannot; and the search over the room graph finds exactly the route
// (and the dead ends) of the first form of the search, which compared link
// texts at every step.
#include "world/FindPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The order is part of the search's result: the oracle starts from the last admissible neighbour
// in this table and breaks ties by it. Reordering the rows would make it choose other routes than
// FindPath.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

struct RandomMap {
    std::vector<Mud_Vector2> cells;
    std::vector<std::string> links;
};

// Builds a grid of up to 9 by 9 rooms whose corner lies between -6 and 3 on each axis, so negative
// and positive coordinates both occur. The density decides how many neighbours are linked, from
// sparse maps with many dead ends to nearly full ones.
RandomMap makeMap(std::mt19937& rng)
{
    RandomMap m;
    const int w = std::uniform_int_distribution<>(1, 9)(rng);
    const int h = std::uniform_int_distribution<>(1, 9)(rng);
    const int ox = std::uniform_int_distribution<>(-6, 3)(rng);
    const int oy = std::uniform_int_distribution<>(-6, 3)(rng);
    const double density = std::uniform_real_distribution<>(0.15, 0.9)(rng);
    std::bernoulli_distribution linked(density), swapped(0.5), noise(0.05);
    for (int y = oy; y < oy + h; ++y)
        for (int x = ox; x < ox + w; ++x)
            m.cells.emplace_back(x, y);
    for (const Mud_Vector2& a : m.cells)
        for (const auto& s : kSteps) {
            const Mud_Vector2 b(a.X + s[0], a.Y + s[1]);
            if (b.X < ox || b.X >= ox + w || b.Y < oy || b.Y >= oy + h)
                continue;
            // Each unordered pair once, in a random order; sometimes twice.
            if (std::make_pair(a.Y, a.X) > std::make_pair(b.Y, b.X) || !linked(rng))
                continue;
            // Either spelling has to work in both directions, so the order of the two rooms is
            // left to chance.
            m.links.push_back(swapped(rng) ? MapLinks::Link(b, a) : MapLinks::Link(a, b));
            if (noise(rng))
                m.links.push_back(m.links.back());
        }
    // Links that must never be walked: far rooms, blanks inside.
    std::uniform_int_distribution<std::size_t> pick(0, m.cells.size() - 1);
    for (int i = 0; i < 3; ++i) {
        const Mud_Vector2 a = m.cells[pick(rng)], b = m.cells[pick(rng)];
        if (std::abs(a.X - b.X) > 1 || std::abs(a.Y - b.Y) > 1)
            m.links.push_back(MapLinks::Link(a, b));
        // The blank after the bar spoils the text even when a and b are neighbours, so this entry
        // must not open a way between them.
        m.links.push_back(MapLinks::Coord(a) + "| " + MapLinks::Coord(b));
    }
    // Shuffled so that the result cannot lean on links being listed in grid order.
    std::shuffle(m.links.begin(), m.links.end(), rng);
    return m;
}

// The first form of the search, kept as the oracle: rooms compared by their
// "x,y" text and each neighbour's link looked up by scanning the texts.
struct TextSearch {
    // Held by reference, so the MapLinks must outlive the search.
    const MapLinks& links;
    Mud_Vector2 start, end;
    // through is the path from the start to the current room; ban holds the rooms given up, in the
    // order they were left.
    std::vector<Mud_Vector2> through, ban;

    bool admissible(const Mud_Vector2& r, const Mud_Vector2& where) const
    {
        const auto same = [&r](const Mud_Vector2& o) { return o.Coord() == r.Coord(); };
        return r.Coord() != where.Coord() && std::none_of(through.begin(), through.end(), same)
            && std::none_of(ban.begin(), ban.end(), same);
    }
    // Walks greedily towards the end and steps back when stuck. A room is given up only when its
    // walkable neighbours are all on the path or banned, as in a depth-first search, so banning it
    // for good loses no route. Each room joins the path at most once, which bounds the loop.
    std::vector<Mud_Vector2> run()
    {
        Mud_Vector2 where = start;
        through = {start};
        for (;;) {
            std::vector<Mud_Vector2> exits;
            for (const auto& s : kSteps) {
                const Mud_Vector2 n(where.X + s[0], where.Y + s[1]);
                if (links.JoinedByScan(n, where))
                    exits.push_back(n);
            }
            if (where == start && exits.empty())
                return through;
            // Points into exits, which stays unchanged until the room has been copied into where.
            const Mud_Vector2* choice = nullptr;
            for (auto it = exits.rbegin(); it != exits.rend() && !choice; ++it)
                if (admissible(*it, where))
                    choice = &*it;
            if (choice) {
                // Strictly less, so among equally near rooms the first choice stays.
                for (const Mud_Vector2& r : exits)
                    if (admissible(r, where) && FindPath::Distance(r, end) < FindPath::Distance(*choice, end))
                        choice = &r;
                where = *choice;
                through.push_back(where);
                // Tested only after a step: with start equal to end this does not fire, and the
                // search goes on until it has given up every room it can reach.
                if (where.Coord() == end.Coord())
                    return through;
                continue;
            }
            // Only the start is left and it has no way on. Returning it alone is the "no route"
            // answer, and the check also keeps back() valid after the pop below.
            if (through.size() < 2)
                return through;
            ban.push_back(where);
            through.pop_back();
            where = through.back();
        }
    }
};

// A breadth-first search that shares no choice rules with FindPath, so it can judge whether a
// route should exist. It answers true at once for from == to, which is why the caller tests that
// case separately.
bool reachable(const MapLinks& links, Mud_Vector2 from, Mud_Vector2 to)
{
    std::set<std::pair<int, int>> seen{{from.X, from.Y}};
    std::deque<Mud_Vector2> open{from};
    while (!open.empty()) {
        const Mud_Vector2 at = open.front();
        open.pop_front();
        if (at == to)
            return true;
        for (const auto& s : kSteps) {
            const Mud_Vector2 n(at.X + s[0], at.Y + s[1]);
            // Rooms are marked when queued, not when taken out, so none is queued twice.
            if (links.JoinedByScan(at, n) && seen.insert({n.X, n.Y}).second)
                open.push_back(n);
        }
    }
    return false;
}

TEST(FindPathProperty, RandomMaps)
{
    // A fixed seed repeats the same rounds on every run with the same standard library; the
    // distributions may draw differently in another one.
    std::mt19937 rng(20261223);
    int routes = 0, refusals = 0;
    for (int round = 0; round < 3000; ++round) {
        const RandomMap m = makeMap(rng);
        const MapLinks links(m.links);
        std::uniform_int_distribution<std::size_t> pick(0, m.cells.size() - 1);
        const Mud_Vector2 from = m.cells[pick(rng)];
        // Every tenth round asks for the way to the room itself, which chance alone would rarely
        // give on the larger maps.
        const Mud_Vector2 to = round % 10 == 0 ? from : m.cells[pick(rng)];

        FindPath search(from, to, links);
        const auto rooms = search.Start_Find();
        TextSearch oracle{links, from, to, {}, {}};
        // run() also fills oracle.ban, so the comparison of the dead ends has to come after it.
        ASSERT_EQ(rooms, oracle.run()) << "round " << round;
        ASSERT_EQ(search.ban_exits, oracle.ban) << "round " << round;
        // A path of n rooms takes n - 1 commands, and a refusal, which is one room, takes none.
        ASSERT_EQ(FindPath::Commands(from, to, links).size(), rooms.size() - 1) << "round " << round;
        ASSERT_FALSE(rooms.empty());
        ASSERT_EQ(rooms.front(), from);

        const bool expectRoute = from != to && reachable(links, from, to);
        if (!expectRoute) {
            ASSERT_EQ(rooms.size(), 1u) << "round " << round;
            ++refusals;
            continue;
        }
        ++routes;
        ASSERT_GE(rooms.size(), 2u) << "round " << round;
        ASSERT_EQ(rooms.back(), to) << "round " << round;
        std::set<std::pair<int, int>> visited;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            ASSERT_TRUE(visited.insert({rooms[i].X, rooms[i].Y}).second) << "room visited twice, round " << round;
            if (i == 0)
                continue;
            // Each pair of rooms in a row must be grid neighbours and joined by a listed link, so
            // a far link taken as a step would fail here.
            const Mud_Vector2 a = rooms[i - 1], b = rooms[i];
            ASSERT_LE(std::abs(a.X - b.X), 1);
            ASSERT_LE(std::abs(a.Y - b.Y), 1);
            ASSERT_TRUE(links.JoinedByScan(a, b)) << "step without a link, round " << round;
        }
    }
    // The generator must exercise both outcomes.
    EXPECT_GT(routes, 500);
    // If nearly all rounds ended one way, the checks of the other branch would hardly run and the
    // test would pass without meaning much.
    EXPECT_GT(refusals, 500);
}

} // namespace
