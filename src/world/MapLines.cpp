/*
 * Turns a link text into the geometry of its line. Split parses the two rooms, Classify reduces
 * their offset to one of eight directions, and Place turns that direction and the buttons' corners
 * into position, size and rotation. Nothing is stored between calls, so the caller carries results
 * from one step to the next.
 */
#include "world/MapLines.h"

#include "world/MapFile.h"

#include <QStringList>
#include <cmath>

namespace maplines {

Dir Classify(const Mud_Vector2& f, const Mud_Vector2& s)
{
    // Only the sign of each difference counts, taken by comparing so that distant coordinates
    // cannot overflow a subtraction: (0,0) to (5,-2) gives dx = 1, dy = -1, NorthEast. Y grows
    // southwards.
    const int dx = (s.X > f.X) - (s.X < f.X);
    const int dy = (s.Y > f.Y) - (s.Y < f.Y);
    static constexpr Dir kTable[3][3] = {
        // dx = -1          0           +1
        {Dir::NorthWest, Dir::North, Dir::NorthEast}, // dy = -1
        {Dir::West, Dir::None, Dir::East},            // dy = 0
        {Dir::SouthWest, Dir::South, Dir::SouthEast}, // dy = +1
    };
    return kTable[dy + 1][dx + 1];
}

namespace {

// Positions as whole units, halves to even.
QPointF rounded(QPointF p)
{
    return QPointF(std::nearbyint(p.x()), std::nearbyint(p.y()));
}

} // namespace

Placement Place(Dir dir, QPointF first, QPointF second, QSizeF button)
{
    const QPointF a = rounded(first);
    const QPointF b = rounded(second);
    const double w = button.width(), h = button.height();
    const double half = kThickness / 2;
    const QSizeF vertical(kThickness, kGap), horizontal(kGap, kThickness), diagonal(kDiagonal, kThickness);
    switch (dir) {
    case Dir::South:
        // With a 220 x 125 button at (0,0) and the second room at (0,175), the line starts at
        // (108.5,125): centred on the button, filling the gap.
        return {false, {a.x() + w / 2 - half, b.y() - kGap}, vertical, 0};
    case Dir::North:
        return {false, {a.x() + w / 2 - half, b.y() + h}, vertical, 0};
    case Dir::East:
        return {false, {b.x() - kGap, a.y() + h / 2 - half}, horizontal, 0};
    case Dir::West:
        return {false, {a.x() - kGap, a.y() + h / 2 - half}, horizontal, 0};
    case Dir::SouthEast: // from the gap's top-left down to the second room
        // Subtracting half the thickness puts the middle of the line's left end, its turning
        // point, exactly on the button's corner.
        return {false, {b.x() - kGap, a.y() + h - half}, diagonal, -45};
    case Dir::NorthWest:
        return {false, {a.x() - kGap, b.y() + h - half}, diagonal, -45};
    case Dir::NorthEast: // from the second room's bottom-left corner down-left
        return {false, {b.x(), a.y() - kGap - half}, diagonal, -135};
    case Dir::SouthWest:
        return {false, {a.x(), b.y() - kGap - half}, diagonal, -135};
    case Dir::None:
        break;
    }
    return {};
}


Parse Split(const QString& link, QString& firstText, QString& secondText, Mud_Vector2& first, Mud_Vector2& second)
{
    const QStringList rooms = link.split(QLatin1Char('|'));
    if (rooms.size() != 2)
        return Parse::NotTwoRooms;
    firstText = rooms[0];
    secondText = rooms[1];
    // A failed number still leaves both texts set, and perhaps the first coordinate; NotTwoRooms
    // leaves all four outputs untouched.
    return mapfile::ParseCoord(firstText, first) && mapfile::ParseCoord(secondText, second) ? Parse::Ok : Parse::BadNumber;
}

} // namespace maplines
