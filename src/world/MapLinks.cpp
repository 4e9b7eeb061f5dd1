#include "world/MapLinks.h"

MapLinks::MapLinks(const Json& lines)
{
    if (!lines.is_array())
        return;
    mTexts.reserve(lines.size());
    for (const Json& line : lines)
        if (line.is_string())
            mTexts.push_back(line.get<std::string>());
    mSet.reserve(mTexts.size());
    mSet.insert(mTexts.begin(), mTexts.end());
}

MapLinks::MapLinks(std::vector<std::string> lines)
    : mTexts(std::move(lines)), mSet(mTexts.begin(), mTexts.end())
{
}

std::string MapLinks::Coord(const Mud_Vector2& v)
{
    std::string text = std::to_string(v.X);
    text += ',';
    text += std::to_string(v.Y);
    return text;
}

std::string MapLinks::Link(const Mud_Vector2& a, const Mud_Vector2& b)
{
    return Coord(a) + '|' + Coord(b);
}

bool MapLinks::Joined(const Mud_Vector2& a, const Mud_Vector2& b) const
{
    return mSet.count(Link(a, b)) > 0 || mSet.count(Link(b, a)) > 0;
}

bool MapLinks::JoinedByScan(const Mud_Vector2& a, const Mud_Vector2& b) const
{
    const std::string ab = Link(a, b);
    const std::string ba = Link(b, a);
    for (const std::string& text : mTexts)
        if (text == ab || text == ba)
            return true;
    return false;
}
