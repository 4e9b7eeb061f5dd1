/*
 * Checks the arithmetic behind the map's links and keys without a scene. A link's text is split
 * into two rooms, the step between them is classified as a direction, and that direction with the
 * two button positions gives the line's place, size and rotation. A separate table covers which
 * key presses count as walking directions. The functions are called with plain values, so the
 * tests share no state and can run in any order.
 */
#include "world/MapKeys.h"
#include "world/MapLines.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using maplines::Dir;

TEST(MapLines, ClassifiesEveryDirection)
{
    const Mud_Vector2 o(2, 2);
    // Y grows southwards and distance does not matter: from (2,2), (5,2) is three columns away and
    // still East.
    const struct { int x, y; Dir dir; } table[] = {
        {2, 3, Dir::South}, {2, 0, Dir::North}, {5, 2, Dir::East}, {1, 2, Dir::West},
        {3, 3, Dir::SouthEast}, {1, 1, Dir::NorthWest}, {3, 1, Dir::NorthEast}, {0, 4, Dir::SouthWest},
        {2, 2, Dir::None},
    };
    for (const auto& row : table)
        EXPECT_EQ(maplines::Classify(o, Mud_Vector2(row.x, row.y)), row.dir) << row.x << "," << row.y;
}

// Each line runs across the 50-unit gap between two neighbouring 170 x 75
// buttons: its left end (rotation centre) touches the one room, the other end the other.
TEST(MapLines, LinesSpanTheGapBetweenNeighbours)
{
    const QSizeF button(170, 75);
    const QPointF o(440, 250);
    const struct { int dx, dy; QPointF leftEnd; QPointF rightEnd; } table[] = {
        {0, 1, {o.x() + 85, o.y() + 75}, {}},         // south: top of the gap below
        {0, -1, {o.x() + 85, o.y() - 50}, {}},        // north
        {1, 0, {o.x() + 170, o.y() + 37.5}, {}},      // east
        {-1, 0, {o.x() - 50, o.y() + 37.5}, {}},      // west
        {1, 1, {o.x() + 170, o.y() + 75}, {o.x() + 220, o.y() + 125}},   // southeast
        {-1, -1, {o.x() - 50, o.y() - 50}, {o.x(), o.y()}},              // northwest
        {1, -1, {o.x() + 220, o.y() - 50}, {o.x() + 170, o.y()}},        // northeast
        {-1, 1, {o.x(), o.y() + 75}, {o.x() - 50, o.y() + 125}},         // southwest
    };
    for (const auto& row : table) {
        // One column is 170 + 50 = 220 units and one row is 75 + 50 = 125, so the other room is a
        // direct neighbour.
        const QPointF other(o.x() + row.dx * 220, o.y() + row.dy * 125);
        const maplines::Placement p = maplines::Place(maplines::Classify({0, 0}, {row.dx, row.dy}), o, other, button);
        ASSERT_FALSE(p.keep);
        const bool straight = row.dx == 0 || row.dy == 0;
        if (straight) {
            EXPECT_EQ(p.rotation, 0);
            const bool vertical = row.dx == 0;
            EXPECT_EQ(p.size, vertical ? QSizeF(3, 50) : QSizeF(50, 3));
            const QPointF mid = vertical ? QPointF(p.position.x() + 1.5, p.position.y()) : QPointF(p.position.x(), p.position.y() + 1.5);
            EXPECT_EQ(mid, row.leftEnd) << row.dx << "," << row.dy;
            continue;
        }
        // A diagonal crosses a 50 by 50 gap, and 50 times the square root of 2 is 70.71068.
        EXPECT_EQ(p.size, QSizeF(70.71068, 3));
        const QPointF left(p.position.x(), p.position.y() + 1.5);
        EXPECT_EQ(left, row.leftEnd) << row.dx << "," << row.dy;
        // Counter-clockwise degrees, y growing downwards.
        const double a = p.rotation * M_PI / 180;
        // Sine is subtracted because y grows downwards. At -45 degrees the right end is 50 to the
        // right and 50 lower, which is the southeast case.
        const QPointF right(left.x() + 70.71068 * std::cos(a), left.y() - 70.71068 * std::sin(a));
        EXPECT_NEAR(right.x(), row.rightEnd.x(), 1e-3) << row.dx << "," << row.dy;
        EXPECT_NEAR(right.y(), row.rightEnd.y(), 1e-3) << row.dx << "," << row.dy;
    }
    // With no direction there is nothing to place, and keep tells the caller to leave the line as
    // it is.
    EXPECT_TRUE(maplines::Place(Dir::None, o, o, button).keep);
}

TEST(MapLines, PositionsAreRoundedHalvesToEven)
{
    const maplines::Placement p = maplines::Place(Dir::West, {10.5, 11.5}, {0, 0}, {170, 75});
    // 10.5 rounds to 10 and 11.5 to 12, each to its even neighbour. The 37.5 - 1.5 then centres
    // the line on the button's height.
    EXPECT_EQ(p.position, QPointF(10 - 50, 12 + 37.5 - 1.5));
}

TEST(MapLines, SplitsLinksIntoTwoRooms)
{
    QString a, b;
    Mud_Vector2 pa, pb;
    EXPECT_EQ(maplines::Split("-1,2|3,-4", a, b, pa, pb), maplines::Parse::Ok);
    EXPECT_EQ(a, "-1,2");
    EXPECT_EQ(pb, Mud_Vector2(3, -4));
    EXPECT_EQ(maplines::Split("1,2", a, b, pa, pb), maplines::Parse::NotTwoRooms);
    EXPECT_EQ(maplines::Split("1,2|3,4|5,6", a, b, pa, pb), maplines::Parse::NotTwoRooms);
    // The number of rooms is right here, but a coordinate is not a number; the next case has one
    // coordinate too few. Both count as BadNumber.
    EXPECT_EQ(maplines::Split("1,x|3,4", a, b, pa, pb), maplines::Parse::BadNumber);
    EXPECT_EQ(maplines::Split("1|3,4", a, b, pa, pb), maplines::Parse::BadNumber);
}

TEST(MapKeys, KeypadAndArrowsAreDirections)
{
    // Home and PageDown with the keypad modifier are what keypad 7 and 3 send with Num Lock off.
    // Without it, digits and Home are ordinary keys, and Control takes an arrow out of the
    // directions.
    const struct { int key; Qt::KeyboardModifiers mods; const char* dir; } table[] = {
        {Qt::Key_8, Qt::KeypadModifier, "north"},     {Qt::Key_2, Qt::KeypadModifier, "south"},
        {Qt::Key_4, Qt::KeypadModifier, "west"},      {Qt::Key_6, Qt::KeypadModifier, "east"},
        {Qt::Key_7, Qt::KeypadModifier, "northwest"}, {Qt::Key_9, Qt::KeypadModifier, "northeast"},
        {Qt::Key_1, Qt::KeypadModifier, "southwest"}, {Qt::Key_3, Qt::KeypadModifier, "southeast"},
        {Qt::Key_Home, Qt::KeypadModifier, "northwest"}, {Qt::Key_PageDown, Qt::KeypadModifier, "southeast"},
        {Qt::Key_Up, Qt::NoModifier, "north"},        {Qt::Key_Left, Qt::KeypadModifier, "west"},
        {Qt::Key_8, Qt::NoModifier, ""},              {Qt::Key_Home, Qt::NoModifier, ""},
        {Qt::Key_Up, Qt::ControlModifier, ""},        {Qt::Key_A, Qt::NoModifier, ""},
    };
    for (const auto& row : table) {
        const QKeyEvent e(QEvent::KeyPress, row.key, row.mods);
        EXPECT_EQ(MapKeys::Direction(e), QString::fromLatin1(row.dir)) << row.key;
    }
}

} // namespace
