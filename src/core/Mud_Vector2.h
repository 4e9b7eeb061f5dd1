#pragma once
// A room's map coordinate: X grows to the east, Y to the south. Written "x,y";
// a map link is two such texts joined by "|".
#include <QString>
#include <cstdint>

class Mud_Vector2 {
public:
    Mud_Vector2() = default;
    Mud_Vector2(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    QString Coord() const;
    // "x,y" with exactly two integer parts sets both; anything else changes nothing.
    void Set_Coord(const QString& text);

    bool operator==(const Mud_Vector2& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const Mud_Vector2& o) const { return !(*this == o); }

    std::int32_t X = 0;
    std::int32_t Y = 0;
};
