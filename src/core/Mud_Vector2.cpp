/*
 * Turns a coordinate into "x,y" text and back; what Coord writes, Set_Coord can read.
 */
#include "core/Mud_Vector2.h"

#include <QStringList>

QString Mud_Vector2::Coord() const
{
    return QString::number(X) + QLatin1Char(',') + QString::number(Y);
}

void Mud_Vector2::Set_Coord(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    bool okX = false, okY = false;
    const int x = parts[0].trimmed().toInt(&okX);
    const int y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY)
        return;
    // Assigned only after both parts have parsed, so "3,x" cannot leave X changed and Y old.
    X = x;
    Y = y;
}
