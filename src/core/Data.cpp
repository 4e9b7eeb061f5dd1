/*
 * Formats a duration in its largest fitting unit, rounding down: 3599 gives "59分" and 90000 gives
 * "1天".
 */
#include "core/Data.h"

QString Data::The_Time(std::int64_t seconds)
{
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral("秒");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("分");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("时");
    return QString::number(seconds / 86400) + QStringLiteral("天");
}
