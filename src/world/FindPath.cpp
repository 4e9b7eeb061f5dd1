/*
 * Searches a route by stepping to the admissible neighbour nearest the target and backing out of
 * dead ends. Start_Find keeps the path as a stack and marks rooms Free, OnPath or Banned;
 * Exit_Nearly reads those marks to pick the next step. Since no mark returns to Free during a
 * search, a room is entered at most once and the walk must end. Commands turns each pair of
 * successive rooms into a direction.
 */
#include "world/FindPath.h"

#include <cstdlib>

// links is held by reference and must outlive the search.
FindPath::FindPath(const Mud_Vector2& start_, const Mud_Vector2& end_, const MapLinks& links)
    : start(start_), end(end_), maps_coord(links), where(start_)
{
}

std::int64_t FindPath::Distance(const Mud_Vector2& a, const Mud_Vector2& b)
{
    // The values are widened to 64 bits before subtracting, so rooms far apart do not overflow a
    // 32-bit difference.
    return std::llabs(std::int64_t(a.X) - b.X) + std::llabs(std::int64_t(a.Y) - b.Y);
}

QString FindPath::Exit_location(const Mud_Vector2& a, const Mud_Vector2& b)
{
    // Only the sign of each difference counts, and a smaller Y lies north. From (2, 5) to (3, 4),
    // dx is 1 and dy is -1, which picks row 0, column 2: "northeast".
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

// The linked neighbours of room, in neighbour order.
int FindPath::Fill_Exits(std::int32_t room, std::int32_t* out) const
{
    // out must have room for 8 entries, one for each direction tried.
    int count = 0;
    for (int d = 0; d < 8; ++d) {
        const std::int32_t n = maps_coord.Neighbour(room, d);
        if (n != MapLinks::kNone)
            out[count++] = n;
    }
    return count;
}

// The last admissible exit, replaced by any admissible one (in neighbour
// order) strictly nearer to the target; kNone when none is admissible. A
// room is admissible when it is neither on the path nor banned (the room
// itself is never its own neighbour).
std::int32_t FindPath::Exit_Nearly(const std::int32_t* rooms, int count) const
{
    std::int32_t choice = MapLinks::kNone;
    for (int i = count - 1; i >= 0 && choice == MapLinks::kNone; --i)
        if (mMark[std::size_t(rooms[i])] == Free)
            choice = rooms[i];
    if (choice == MapLinks::kNone)
        return choice;
    // The last free exit is the starting choice and only a strictly smaller distance replaces it.
    // So distances 2, 2, 3 give the first exit, while 3, 2, 2 give the last.
    std::int64_t best = ToEnd(choice);
    for (int i = 0; i < count; ++i) {
        if (mMark[std::size_t(rooms[i])] != Free)
            continue;
        const std::int64_t d = ToEnd(rooms[i]);
        if (d < best) {
            best = d;
            choice = rooms[i];
        }
    }
    return choice;
}

std::vector<Mud_Vector2> FindPath::Start_Find()
{
    // Holding start from the outset makes the early return below the usual no-route answer.
    through.assign(1, start);
    exits.clear();
    ban_exits.clear();
    where = start;
    const std::int32_t first = maps_coord.Index(start);
    if (first == MapLinks::kNone)
        return through; // no linked neighbour at all
    // The marks are rebuilt on every call, so an earlier search does not affect this one.
    mMark.assign(std::size_t(maps_coord.Rooms()), Free);
    mMark[std::size_t(first)] = OnPath;
    std::vector<std::int32_t> path{first};
    std::int32_t near[8];
    int count = 0;

    // Captures by reference, so it sees path, near and count as they stand when the search stops.
    const auto finish = [&] {
        through.clear();
        through.reserve(path.size());
        for (const std::int32_t room : path)
            through.push_back(maps_coord.At(room));
        where = through.back();
        for (int i = 0; i < count; ++i)
            exits.push_back(maps_coord.At(near[i]));
        return through;
    };

    for (;;) {
        const std::int32_t at = path.back();
        count = Fill_Exits(at, near);
        const std::int32_t next = Exit_Nearly(near, count);
        if (next != MapLinks::kNone) {
            mMark[std::size_t(next)] = OnPath;
            path.push_back(next);
            // The target is tested only when a room is entered. The start room is already OnPath
            // and is never entered again, so a search for it cannot succeed.
            if (maps_coord.At(next) == end)
                return finish();
            continue;
        }
        // Only the start room is left and it has no free exit: the path of one room means no
        // route.
        if (path.size() < 2)
            return finish();
        // The dead end is banned before it is popped, so the room before it picks a different exit
        // on the next turn.
        mMark[std::size_t(at)] = Banned;
        ban_exits.push_back(maps_coord.At(at));
        path.pop_back();
    }
}

QStringList FindPath::Commands(const Mud_Vector2& start, const Mud_Vector2& end, const MapLinks& links)
{
    QStringList commands;
    if (start == end)
        return commands; // the own room has no route, whatever the search tries
    FindPath search(start, end, links);
    const std::vector<Mud_Vector2> rooms = search.Start_Find();
    commands.reserve(qsizetype(rooms.size()));
    // Each command joins a room to the one before it, so a path holding only the start yields an
    // empty list.
    for (std::size_t i = 1; i < rooms.size(); ++i)
        commands << Exit_location(rooms[i - 1], rooms[i]);
    return commands;
}
