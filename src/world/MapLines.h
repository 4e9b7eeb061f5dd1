#pragma once
// Where the line of a link goes on the drawing surface. Room buttons sit in
// cells of 220 x 125 units with a 50-unit gap between neighbours; a line
// (3 units thick, turning about its left end) runs across the gap between
// the facing edges or corners of its two rooms. Each direction anchors the
// line on one of the two rooms, so a link between rooms that are not
// neighbours still gets the fixed length, starting where that room says.
#include "core/Mud_Vector2.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace maplines {

inline constexpr double kCellWidth = 220;
inline constexpr double kCellHeight = 125;
inline constexpr double kGap = 50;
inline constexpr double kThickness = 3;
inline constexpr double kDiagonal = 70.71068; // kGap * sqrt(2)

enum class Dir { None, South, North, East, West, SouthEast, NorthWest, NorthEast, SouthWest };

// Direction from the first room to the second.
Dir Classify(const Mud_Vector2& first, const Mud_Vector2& second);

struct Placement {
    bool keep = true; // None: the line keeps its pooled place and size
    QPointF position;
    QSizeF size;
    double rotation = 0; // degrees, counter-clockwise positive
};

// first/second: top-left corners of the two room buttons on the surface;
// button: the first button's size.
Placement Place(Dir dir, QPointF first, QPointF second, QSizeF button);

// "x,y|x,y" into its two room texts and coordinates.
enum class Parse { Ok, NotTwoRooms, BadNumber };
Parse Split(const QString& link, QString& firstText, QString& secondText, Mud_Vector2& first, Mud_Vector2& second);

} // namespace maplines
