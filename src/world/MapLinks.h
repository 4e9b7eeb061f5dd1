#pragma once
// The links of one map: texts "x,y|x,y", each joining two rooms in both
// directions. Links are compared as whole texts, so "1, 1|0,0" (a blank
// inside) never joins anything.
//
// Only links between grid neighbours can ever be walked, so they are also
// kept as a graph, built once per map: every room a walkable link names gets
// an index, and each room its eight neighbours in the fixed neighbour order
// (east, west, south, north, southeast, northwest, northeast, southwest), so
// that a route search touches no text at all.
#include "core/Json.h"
#include "core/Mud_Vector2.h"

#include <QHash>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MapLinks {
public:
    // Steps to the eight neighbours, in neighbour order.
    static constexpr int kSteps[8][2] = {
        {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1},
    };
    static constexpr std::int32_t kNone = -1;

    MapLinks() = default;
    // The "Line" array of a map; elements that are not texts join nothing.
    explicit MapLinks(const Json& lines);
    explicit MapLinks(std::vector<std::string> lines);

    // A link "a|b" or "b|a" exists (for neighbours a look-up in the graph,
    // for any other pair a scan of the texts).
    bool Joined(const Mud_Vector2& a, const Mud_Vector2& b) const;
    // The same answer by scanning the whole list of texts.
    bool JoinedByScan(const Mud_Vector2& a, const Mud_Vector2& b) const;

    const std::vector<std::string>& Texts() const { return mTexts; }
    std::size_t Size() const { return mTexts.size(); }

    // The graph: rooms joined to at least one neighbour.
    std::int32_t Rooms() const { return std::int32_t(mAt.size()); }
    std::int32_t Index(const Mud_Vector2& at) const;
    const Mud_Vector2& At(std::int32_t room) const { return mAt[std::size_t(room)]; }
    // The neighbour of room in step d of the neighbour order, or kNone.
    std::int32_t Neighbour(std::int32_t room, int d) const { return mNext[std::size_t(room)][std::size_t(d)]; }

    // "x,y" of a room, as link texts write it.
    static std::string Coord(const Mud_Vector2& v);
    static std::string Link(const Mud_Vector2& a, const Mud_Vector2& b);
    // The two rooms of a link text written exactly as Link() writes them,
    // else false.
    static bool Parse(std::string_view text, Mud_Vector2& a, Mud_Vector2& b);
    // One room "x,y" written as Coord() writes it, else false.
    static bool ParseCoord(std::string_view text, Mud_Vector2& at);

private:
    void Build();
    std::int32_t Room(const Mud_Vector2& at);
    static std::uint64_t Key(const Mud_Vector2& v)
    {
        return (std::uint64_t(std::uint32_t(v.X)) << 32) | std::uint32_t(v.Y);
    }

    std::int64_t Cell(const Mud_Vector2& at) const; // in mGrid, or -1

    std::vector<std::string> mTexts;
    // Rooms by coordinate: a dense grid over the linked rooms' extent when it
    // is not much larger than the rooms, else a hash.
    std::vector<std::int32_t> mGrid;
    std::int64_t mMinX = 0, mMinY = 0, mWidth = 0, mHeight = 0;
    QHash<std::uint64_t, std::int32_t> mIndex;
    std::vector<Mud_Vector2> mAt;
    std::vector<std::array<std::int32_t, 8>> mNext;
};
