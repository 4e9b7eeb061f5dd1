/*
 * Checks the route search on small hand-made maps, where the expected commands can be worked out
 * on paper. Most cases go through route(), which builds a MapLinks from "x,y|x,y" texts and asks
 * FindPath::Commands for the directions to walk. Where the dead ends matter, a FindPath object is
 * run with Start_Find() first and its ban_exits are read afterwards. An empty command list means
 * there is no route. The last test compares the two ways MapLinks can answer whether rooms are
 * joined.
 */
#include "world/FindPath.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own global
// namespace; inside the anonymous one below it would not be found.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList route(Mud_Vector2 from, Mud_Vector2 to, std::vector<std::string> links)
{
    return FindPath::Commands(from, to, MapLinks(std::move(links)));
}

// Y grows to the south. Only the sign of each difference counts, so (-2, 7) is still "southwest",
// and equal rooms give an empty command. Distance adds both axes: from (-3, 4) to (2, -1) it is 5
// + 5 = 10, and a diagonal step counts 2.
TEST(FindPath, ExitLocationCoversEveryDirection)
{
    const Mud_Vector2 o(5, -5);
    const struct { int dx, dy; const char* cmd; } table[] = {
        {0, 1, "south"},     {0, -1, "north"},     {1, 0, "east"},       {-1, 0, "west"},
        {-1, -1, "northwest"}, {1, -1, "northeast"}, {-1, 1, "southwest"}, {1, 1, "southeast"},
        {0, 0, ""},          {3, 0, "east"},       {-2, 7, "southwest"},
    };
    for (const auto& row : table)
        EXPECT_EQ(FindPath::Exit_location(o, Mud_Vector2(o.X + row.dx, o.Y + row.dy)), QString::fromLatin1(row.cmd))
            << row.dx << "," << row.dy;
    EXPECT_EQ(FindPath::Distance(Mud_Vector2(0, 0), Mud_Vector2(1, 1)), 2);
    EXPECT_EQ(FindPath::Distance(Mud_Vector2(-3, 4), Mud_Vector2(2, -1)), 10);
}

TEST(FindPath, LinkJoinsInBothOrders)
{
    EXPECT_EQ(route({0, 0}, {1, 1}, {"1,1|0,0"}), QStringList{"southeast"});
    EXPECT_EQ(route({1, 1}, {0, 0}, {"1,1|0,0"}), QStringList{"northwest"});
    EXPECT_EQ(route({1, 1}, {0, 0}, {"0,0|1,1"}), QStringList{"northwest"});
}

// A link counts only in the exact spelling that coordinates are written in. Blanks, a plus sign,
// leading zeros, "-0", stray commas or a third room make it match nothing, even though the numbers
// would be the same.
TEST(FindPath, LinkTextsAreComparedWhole)
{
    EXPECT_TRUE(route({0, 0}, {1, 1}, {"1, 1|0,0"}).isEmpty());
    EXPECT_TRUE(route({0, 0}, {1, 0}, {"0,0 |1,0", "0,0|1,0 ", "+1,0|0,0", "01,0|0,0", "1,0|-0,0", "1,0|0,00"}).isEmpty());
    EXPECT_TRUE(route({0, 0}, {-1, 0}, {"-1,0|0,-0", "-01,0|0,0", "-1,0|0,0,", "-1,0|,0,0"}).isEmpty());
    EXPECT_TRUE(route({0, 0}, {1, 0}, {"0,0|1,0|2,0"}).isEmpty());
}

TEST(FindPath, EqualDistanceGoesToTheLastAdmissibleNeighbour)
{
    // East and south are both at distance 1 from the target. The search starts from the last
    // neighbour, south, and changes only for a strictly nearer one, so the tie stays with south.
    const std::vector<std::string> links = {"0,0|1,0", "0,0|0,1", "1,0|1,1", "0,1|1,1"};
    EXPECT_EQ(route({0, 0}, {1, 1}, links), (QStringList{"south", "east"}));
    // With a farther room last in neighbour order (north), the first nearest wins.
    const std::vector<std::string> more = {"0,0|1,0", "0,0|0,1", "0,0|0,-1", "1,0|1,1", "0,1|1,1"};
    EXPECT_EQ(route({0, 0}, {1, 1}, more), (QStringList{"east", "south"}));
}

TEST(FindPath, BacktracksOutOfADeadEndAndBansIt)
{
    // (1,0) is at distance 1 from the target and (0,1) at 3, so the search enters (1,0) first,
    // finds no way on and bans it. The step in and back is dropped from the path, leaving five
    // rooms and four commands.
    const MapLinks links(std::vector<std::string>{"0,0|1,0", "0,0|0,1", "0,1|1,1", "1,1|2,1", "2,1|2,0"});
    FindPath search({0, 0}, {2, 0}, links);
    const auto rooms = search.Start_Find();
    ASSERT_EQ(rooms.size(), 5u);
    EXPECT_EQ(FindPath::Commands({0, 0}, {2, 0}, links), (QStringList{"south", "east", "east", "north"}));
    ASSERT_EQ(search.ban_exits.size(), 1u);
    EXPECT_EQ(search.ban_exits[0], Mud_Vector2(1, 0));
}

// The target is tested only after a step, and the start is already on the path, so it cannot be
// entered again. The search therefore runs dry and returns the start alone.
TEST(FindPath, OwnRoomHasNoRoute)
{
    const MapLinks links(std::vector<std::string>{"0,0|1,0", "1,0|2,0", "2,0|2,1"});
    FindPath search({0, 0}, {0, 0}, links);
    const auto rooms = search.Start_Find();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0], Mud_Vector2(0, 0));
    // Every reachable room was tried and given up.
    EXPECT_EQ(search.ban_exits.size(), 3u);
    EXPECT_TRUE(route({4, 4}, {4, 4}, {}).isEmpty());
}

TEST(FindPath, NegativeCoordinates)
{
    const std::vector<std::string> links = {"-3,-1|-2,-1", "-1,-1|-2,-1", "-1,-1|-1,-2"};
    EXPECT_EQ(route({-3, -1}, {-1, -2}, links), (QStringList{"east", "east", "north"}));
    EXPECT_EQ(route({-1, -2}, {-3, -1}, links), (QStringList{"south", "west", "west"}));
    // At the ends of the coordinate range; one past them never parses.
    const std::int32_t lo = -2147483647 - 1, hi = 2147483647;
    EXPECT_EQ(route({lo, hi}, {lo + 1, hi - 1}, {"-2147483647,2147483646|-2147483648,2147483647"}), QStringList{"northeast"});
    // The room east of the highest x must not wrap round to the lowest one.
    EXPECT_TRUE(route({hi, 0}, {lo, 0}, {"2147483647,0|2147483648,0", "-2147483648,0|-2147483649,0"}).isEmpty());
}

TEST(FindPath, LinkListedTwiceWalksOnce)
{
    EXPECT_EQ(route({0, 0}, {0, 2}, {"0,0|0,1", "0,1|0,0", "0,0|0,1", "0,1|0,2"}), (QStringList{"south", "south"}));
}

TEST(FindPath, LinkBetweenNonNeighboursIsNeverWalked)
{
    EXPECT_TRUE(route({0, 0}, {2, 0}, {"0,0|2,0"}).isEmpty());
    EXPECT_EQ(route({0, 0}, {2, 0}, {"0,0|2,0", "0,0|1,0", "1,0|2,0"}), (QStringList{"east", "east"}));
}

TEST(FindPath, StartWithoutLinksOrUnreachableTarget)
{
    EXPECT_TRUE(route({0, 0}, {1, 0}, {"5,5|5,6"}).isEmpty());
    EXPECT_TRUE(route({0, 0}, {3, 3}, {"0,0|1,0", "1,0|1,1"}).isEmpty());
}

TEST(MapLinks, ScanAndGraphAgree)
{
    // The number and the null are skipped, leaving five texts. The blank in "1, 1", the far pair
    // and the room linked to itself add nothing to the graph, so its four rooms are (0,0), (1,0),
    // (1,1) and (2,2).
    const MapLinks links(Json::parse(R"(["0,0|1,0", 5, null, "2,2|1,1", "1, 1|0,0", "0,0|3,0", "4,4|4,4"])"));
    EXPECT_EQ(links.Size(), 5u);
    const Mud_Vector2 pairs[][2] = {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{1, 1}, {2, 2}}, {{0, 0}, {1, 1}}, {{5, 5}, {5, 6}},
                                    {{3, 0}, {0, 0}}, {{0, 0}, {2, 0}}, {{4, 4}, {4, 4}}, {{2147483647, 0}, {-2147483647 - 1, 0}}};
    for (const auto& p : pairs)
        EXPECT_EQ(links.Joined(p[0], p[1]), links.JoinedByScan(p[0], p[1])) << p[0].Coord().toStdString();
    EXPECT_TRUE(links.Joined({1, 0}, {0, 0}));
    EXPECT_FALSE(links.Joined({1, 1}, {0, 0}));
    EXPECT_TRUE(links.Joined({3, 0}, {0, 0})) << "far rooms are joined, though never walked";
    // Only rooms a walkable link names are in the graph.
    EXPECT_EQ(links.Rooms(), 4);
    EXPECT_EQ(links.Index({3, 0}), MapLinks::kNone);
}

} // namespace
