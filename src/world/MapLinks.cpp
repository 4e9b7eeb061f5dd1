/*
 * Builds a neighbour graph from link texts and answers whether two rooms are joined. Both
 * constructors fill mTexts and then run Build, which parses each text, keeps the one-step links
 * and numbers their rooms through Room. Index finds a room's number through either the grid or the
 * hash, whichever Build chose, and Joined follows it into mNext. Pairs that are not neighbours are
 * compared with the texts instead.
 */
#include "world/MapLinks.h"

#include <algorithm>
#include <limits>

namespace {

// An integer written as std::to_string writes it: no sign but "-", no
// leading zero, no "-0", within 32 bits.
bool parseInt(std::string_view s, std::int32_t& out)
{
    const bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    // Ten digits are enough for any 32-bit value, and the limit also keeps the 64-bit sum below
    // from overflowing.
    if (s.empty() || s.size() > 10 || (s.front() == '0' && (s.size() > 1 || negative)))
        return false;
    std::int64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    v = negative ? -v : v;
    // The range is checked after the sign is applied, so -2147483648 passes while 2147483648
    // fails.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = std::int32_t(v);
    return true;
}

// The step of the neighbour order from a to b, or -1 when b is no neighbour.
int stepTo(const Mud_Vector2& a, const Mud_Vector2& b)
{
    // Widened first, since the difference of two 32-bit coordinates may not fit in 32 bits.
    const std::int64_t dx = std::int64_t(b.X) - a.X, dy = std::int64_t(b.Y) - a.Y;
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return -1;
    // [dy + 1][dx + 1]
    static constexpr int kStep[3][3] = {{5, 3, 6}, {1, -1, 0}, {7, 2, 4}};
    // The numbers are positions in kSteps, so both tables must change together: dx = 1, dy = -1
    // reads kStep[0][2] = 6, and kSteps[6] is {1, -1}. A room paired with itself gives -1.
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
    // A second comma ends up in the Y part and fails there as a non-digit. On failure at.X may
    // already be overwritten.
    return comma != std::string_view::npos && parseInt(text.substr(0, comma), at.X) && parseInt(text.substr(comma + 1), at.Y);
}

bool MapLinks::Parse(std::string_view text, Mud_Vector2& a, Mud_Vector2& b)
{
    const std::size_t bar = text.find('|');
    return bar != std::string_view::npos && ParseCoord(text.substr(0, bar), a) && ParseCoord(text.substr(bar + 1), b);
}

std::int64_t MapLinks::Cell(const Mud_Vector2& at) const
{
    const std::int64_t x = at.X - mMinX, y = at.Y - mMinY;
    // Cells run row by row. The bounds check matters because a point outside the extent could
    // otherwise alias a cell of another row.
    return x < 0 || y < 0 || x >= mWidth || y >= mHeight ? -1 : y * mWidth + x;
}

std::int32_t MapLinks::Index(const Mud_Vector2& at) const
{
    if (!mGrid.empty()) {
        const std::int64_t cell = Cell(at);
        return cell < 0 ? kNone : mGrid[std::size_t(cell)];
    }
    return mIndex.value(Key(at), kNone);
}

// Returns the room's number, giving it the next free one on first sight. mAt and mNext grow
// together, so one number serves both.
std::int32_t MapLinks::Room(const Mud_Vector2& at)
{
    std::int32_t* slot = nullptr;
    if (!mGrid.empty()) {
        // Cell cannot be -1 here: Build sized the grid to cover both ends of every link it passes
        // in.
        slot = &mGrid[std::size_t(Cell(at))];
        if (*slot != kNone)
            return *slot;
    } else if (const auto it = mIndex.constFind(Key(at)); it != mIndex.cend()) {
        return *it;
    }
    const auto room = std::int32_t(mAt.size());
    if (slot)
        *slot = room;
    else
        mIndex.insert(Key(at), room);
    mAt.push_back(at);
    mNext.emplace_back().fill(kNone);
    return room;
}

void MapLinks::Build()
{
    struct Walkable {
        Mud_Vector2 a, b;
        int step;
    };
    std::vector<Walkable> links;
    links.reserve(mTexts.size());
    std::int64_t minX = 0, minY = 0, maxX = -1, maxY = -1;
    for (const std::string& text : mTexts) {
        Walkable w;
        if (!Parse(text, w.a, w.b) || (w.step = stepTo(w.a, w.b)) < 0)
            continue;
        // The first kept link seeds the extent; starting from zero would stretch the grid to the
        // origin for a map lying far from it.
        if (links.empty()) {
            minX = maxX = w.a.X;
            minY = maxY = w.a.Y;
        }
        for (const Mud_Vector2& v : {w.a, w.b}) {
            minX = std::min<std::int64_t>(minX, v.X);
            maxX = std::max<std::int64_t>(maxX, v.X);
            minY = std::min<std::int64_t>(minY, v.Y);
            maxY = std::max<std::int64_t>(maxY, v.Y);
        }
        links.push_back(w);
    }
    const std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
    // The grid may have four cells per link plus 4096, so 1000 links allow up to 8096 cells.
    // Sparser maps use the hash, and mGrid staying empty is what tells Index and Room so.
    if (!links.empty() && width * height <= 4 * std::int64_t(links.size()) + 4096) {
        mMinX = minX;
        mMinY = minY;
        mWidth = width;
        mHeight = height;
        mGrid.assign(std::size_t(width * height), kNone);
    } else {
        mIndex.reserve(qsizetype(links.size()));
    }
    mAt.reserve(links.size());
    mNext.reserve(links.size());
    for (const Walkable& w : links) {
        const std::int32_t ia = Room(w.a), ib = Room(w.b);
        // Each link is entered from both ends: "0,0|1,0" sets step 0 (east) of the first room and
        // step 1 (west) of the second. A repeated or reversed text writes the same values again.
        mNext[std::size_t(ia)][std::size_t(w.step)] = ib;
        mNext[std::size_t(ib)][std::size_t(stepTo(w.b, w.a))] = ia;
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
    // The graph can stand in for the scan because Parse accepts only the spelling that Link
    // produces.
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
