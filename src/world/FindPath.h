#pragma once
// Route search over the links of a map: a depth-first walk guided by the
// distance to the target, with backtracking. The route found is a simple
// path but not necessarily the shortest one; the exact choice of each step
// (neighbour order, tie-break) is part of how the client walks, so players
// see the same route every time.
#include "core/Mud_Vector2.h"
#include "world/MapLinks.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_set>
#include <vector>

class FindPath {
public:
    // How a neighbour's link is looked up: in the map's set of link texts
    // (constant time) or by scanning the list (linear; same answers).
    enum class LinkTest { Set, Scan };

    FindPath(const Mud_Vector2& start, const Mud_Vector2& end, const MapLinks& links,
             LinkTest test = LinkTest::Set);

    // Rooms from start to end inclusive, or only start when there is no route
    // (also when end is start itself).
    std::vector<Mud_Vector2> Start_Find();

    // The direction command from a to a neighbouring room b ("" for a itself).
    static QString Exit_location(const Mud_Vector2& a, const Mud_Vector2& b);
    // |dx| + |dy|: a diagonal step counts 2.
    static std::int64_t Distance(const Mud_Vector2& a, const Mud_Vector2& b);
    // The direction commands that walk the route from start to end (empty
    // when there is none).
    static QStringList Commands(const Mud_Vector2& start, const Mud_Vector2& end,
                                const MapLinks& links, LinkTest test = LinkTest::Set);

    Mud_Vector2 start;
    Mud_Vector2 end;
    const MapLinks& maps_coord;
    Mud_Vector2 where;

    std::vector<Mud_Vector2> through;   // the path being built, from start
    std::vector<Mud_Vector2> exits;     // linked neighbours of where, in neighbour order
    std::vector<Mud_Vector2> ban_exits; // dead ends

private:
    void Fill_Exits();
    bool Admissible(const Mud_Vector2& r) const;
    bool Exit_Nearly(Mud_Vector2& next) const;

    static std::uint64_t Key(const Mud_Vector2& v);

    LinkTest mTest;
    std::unordered_set<std::uint64_t> mThrough;
    std::unordered_set<std::uint64_t> mBanned;
};
