#include "world/FindPath.h"

#include <cstdlib>
#include <limits>

namespace {

// Neighbours a link may join, in the order they are tried: east, west, south,
// north, southeast, northwest, northeast, southwest.
constexpr int kSteps[8][2] = {
    {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1},
};

bool inRange(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

FindPath::FindPath(const Mud_Vector2& start_, const Mud_Vector2& end_, const MapLinks& links, LinkTest test)
    : start(start_), end(end_), maps_coord(links), where(start_), mTest(test)
{
}

std::uint64_t FindPath::Key(const Mud_Vector2& v)
{
    return (std::uint64_t(std::uint32_t(v.X)) << 32) | std::uint32_t(v.Y);
}

std::int64_t FindPath::Distance(const Mud_Vector2& a, const Mud_Vector2& b)
{
    return std::llabs(std::int64_t(a.X) - b.X) + std::llabs(std::int64_t(a.Y) - b.Y);
}

QString FindPath::Exit_location(const Mud_Vector2& a, const Mud_Vector2& b)
{
    const int dx = (b.X > a.X) - (b.X < a.X);
    const int dy = (b.Y > a.Y) - (b.Y < a.Y);
    static const char* const kNames[3][3] = {
        // dx = -1        0          +1
        {"northwest", "north", "northeast"}, // dy = -1
        {"west", "", "east"},                // dy = 0
        {"southwest", "south", "southeast"}, // dy = +1
    };
    return QString::fromLatin1(kNames[dy + 1][dx + 1]);
}

void FindPath::Fill_Exits()
{
    exits.clear();
    for (const auto& step : kSteps) {
        const std::int64_t x = std::int64_t(where.X) + step[0];
        const std::int64_t y = std::int64_t(where.Y) + step[1];
        if (!inRange(x) || !inRange(y))
            continue;
        const Mud_Vector2 n{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        const bool linked = mTest == LinkTest::Set ? maps_coord.Joined(n, where) : maps_coord.JoinedByScan(n, where);
        if (linked)
            exits.push_back(n);
    }
}

bool FindPath::Admissible(const Mud_Vector2& r) const
{
    return r != where && !mThrough.count(Key(r)) && !mBanned.count(Key(r));
}

// The last admissible exit, replaced by any admissible one (in neighbour
// order) strictly nearer to the target.
bool FindPath::Exit_Nearly(Mud_Vector2& next) const
{
    const Mud_Vector2* choice = nullptr;
    for (auto it = exits.rbegin(); it != exits.rend() && !choice; ++it)
        if (Admissible(*it))
            choice = &*it;
    if (!choice)
        return false;
    for (const Mud_Vector2& r : exits)
        if (Admissible(r) && Distance(r, end) < Distance(*choice, end))
            choice = &r;
    next = *choice;
    return true;
}

std::vector<Mud_Vector2> FindPath::Start_Find()
{
    through.clear();
    exits.clear();
    ban_exits.clear();
    mThrough.clear();
    mBanned.clear();
    where = start;
    through.push_back(start);
    mThrough.insert(Key(start));

    for (;;) {
        Fill_Exits();
        if (where == start && exits.empty())
            return through;
        Mud_Vector2 next;
        if (Exit_Nearly(next)) {
            where = next;
            through.push_back(next);
            mThrough.insert(Key(next));
            if (next == end)
                return through;
            continue;
        }
        if (through.size() < 2)
            return through;
        ban_exits.push_back(where);
        mBanned.insert(Key(where));
        mThrough.erase(Key(where));
        through.pop_back();
        where = through.back();
    }
}

QStringList FindPath::Commands(const Mud_Vector2& start, const Mud_Vector2& end, const MapLinks& links, LinkTest test)
{
    FindPath search(start, end, links, test);
    const std::vector<Mud_Vector2> rooms = search.Start_Find();
    QStringList commands;
    for (std::size_t i = 1; i < rooms.size(); ++i)
        commands << Exit_location(rooms[i - 1], rooms[i]);
    return commands;
}
