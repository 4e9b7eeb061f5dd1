#pragma once
// Route search over the links of a map: a depth-first walk guided by the
// distance to the target, with backtracking. The route found is a simple
// path but not necessarily the shortest one; the exact choice of each step
// (neighbour order, tie-break) is part of how the client walks, so players
// see the same route every time. The walk runs over the map's room graph
// (MapLinks), by room index.
#include "core/Mud_Vector2.h"
#include "world/MapLinks.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class FindPath {
public:
    FindPath(const Mud_Vector2& start, const Mud_Vector2& end, const MapLinks& links);

    // Rooms from start to end inclusive, or only start when there is no route
    // (also when end is start itself, after trying every reachable room).
    std::vector<Mud_Vector2> Start_Find();

    // The direction command from a to a neighbouring room b ("" for a itself).
    static QString Exit_location(const Mud_Vector2& a, const Mud_Vector2& b);
    // |dx| + |dy|: a diagonal step counts 2.
    static std::int64_t Distance(const Mud_Vector2& a, const Mud_Vector2& b);
    // The direction commands that walk the route from start to end (empty
    // when there is none; at once for the own room).
    static QStringList Commands(const Mud_Vector2& start, const Mud_Vector2& end, const MapLinks& links);

    Mud_Vector2 start;
    Mud_Vector2 end;
    const MapLinks& maps_coord;
    Mud_Vector2 where;

    std::vector<Mud_Vector2> through;   // the path found, from start
    std::vector<Mud_Vector2> exits;     // linked neighbours of where, in neighbour order (last step)
    std::vector<Mud_Vector2> ban_exits; // dead ends, in the order they were found

private:
    enum Mark : std::uint8_t { Free, OnPath, Banned };

    int Fill_Exits(std::int32_t room, std::int32_t* out) const;
    std::int32_t Exit_Nearly(const std::int32_t* rooms, int count) const;
    std::int64_t ToEnd(std::int32_t room) const { return Distance(maps_coord.At(room), end); }

    std::vector<std::uint8_t> mMark; // per room of the graph
};
