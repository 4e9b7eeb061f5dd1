#pragma once
// The links of one map: texts "x,y|x,y", each joining two rooms in both
// directions. Links are compared as whole texts, so "1, 1|0,0" (a blank
// inside) never joins anything. The set of texts is built once per map so
// that a link test costs the same on a map of ten thousand links as on one
// of ten.
#include "core/Json.h"
#include "core/Mud_Vector2.h"

#include <string>
#include <unordered_set>
#include <vector>

class MapLinks {
public:
    MapLinks() = default;
    // The "Line" array of a map; elements that are not texts join nothing.
    explicit MapLinks(const Json& lines);
    explicit MapLinks(std::vector<std::string> lines);

    // A link "a|b" or "b|a" exists: one look-up per order.
    bool Joined(const Mud_Vector2& a, const Mud_Vector2& b) const;
    // The same answer by scanning the whole list (kept to check and measure
    // the set against).
    bool JoinedByScan(const Mud_Vector2& a, const Mud_Vector2& b) const;

    const std::vector<std::string>& Texts() const { return mTexts; }
    std::size_t Size() const { return mTexts.size(); }

    // "x,y" of a room, as link texts write it.
    static std::string Coord(const Mud_Vector2& v);
    static std::string Link(const Mud_Vector2& a, const Mud_Vector2& b);

private:
    std::vector<std::string> mTexts;
    std::unordered_set<std::string> mSet;
};
