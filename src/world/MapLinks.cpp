#include "world/MapLinks.h"

#include <limits>

namespace {

// An integer written as std::to_string writes it: no sign but "-", no
// leading zero, no "-0", within 32 bits.
bool parseInt(std::string_view s, std::int32_t& out)
{
    const bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    if (s.empty() || s.size() > 10 || (s.front() == '0' && (s.size() > 1 || negative)))
        return false;
    std::int64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    v = negative ? -v : v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = std::int32_t(v);
    return true;
}

// The step of the neighbour order from a to b, or -1 when b is no neighbour.
int stepTo(const Mud_Vector2& a, const Mud_Vector2& b)
{
    const std::int64_t dx = std::int64_t(b.X) - a.X, dy = std::int64_t(b.Y) - a.Y;
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return -1;
    // [dy + 1][dx + 1]
    static constexpr int kStep[3][3] = {{5, 3, 6}, {1, -1, 0}, {7, 2, 4}};
    return kStep[dy + 1][dx + 1];
}

} // namespace

MapLinks::MapLinks(const Json& lines)
{
    if (!lines.is_array())
        return;
    mTexts.reserve(lines.size());
    for (const Json& line : lines)
        if (line.is_string())
            mTexts.push_back(line.get<std::string>());
    Build();
}

MapLinks::MapLinks(std::vector<std::string> lines)
    : mTexts(std::move(lines))
{
    Build();
}

bool MapLinks::ParseCoord(std::string_view text, Mud_Vector2& at)
{
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && parseInt(text.substr(0, comma), at.X) && parseInt(text.substr(comma + 1), at.Y);
}

bool MapLinks::Parse(std::string_view text, Mud_Vector2& a, Mud_Vector2& b)
{
    const std::size_t bar = text.find('|');
    return bar != std::string_view::npos && ParseCoord(text.substr(0, bar), a) && ParseCoord(text.substr(bar + 1), b);
}

std::int32_t MapLinks::Room(const Mud_Vector2& at)
{
    const std::uint64_t key = Key(at);
    if (const auto it = mIndex.constFind(key); it != mIndex.cend())
        return *it;
    const auto room = std::int32_t(mAt.size());
    mIndex.insert(key, room);
    mAt.push_back(at);
    mNext.emplace_back().fill(kNone);
    return room;
}

void MapLinks::Build()
{
    mIndex.reserve(qsizetype(mTexts.size()));
    mAt.reserve(mTexts.size());
    mNext.reserve(mTexts.size());
    for (const std::string& text : mTexts) {
        Mud_Vector2 a, b;
        if (!Parse(text, a, b))
            continue;
        const int step = stepTo(a, b);
        if (step < 0)
            continue;
        const std::int32_t ia = Room(a), ib = Room(b);
        mNext[std::size_t(ia)][std::size_t(step)] = ib;
        mNext[std::size_t(ib)][std::size_t(stepTo(b, a))] = ia;
    }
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
    const int step = stepTo(a, b);
    if (step < 0)
        return JoinedByScan(a, b);
    const std::int32_t room = Index(a);
    return room != kNone && Neighbour(room, step) != kNone;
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
