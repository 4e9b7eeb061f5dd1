/*
 * Builds the label texts for Pve's opponent and ranking rows from the arguments alone, treating
 * the text "0" as no guild, no title or no place and the number -1 as a hidden combat power.
 */
#include "guild/PveText.h"

namespace pve {

QString Zhanli(const Json& value)
{
    if (json::toInt(value) == -1)
        return QStringLiteral("战力:???");
    return QStringLiteral("战力:") + json::qs(json::text(value));
}

QString Opponent_Party(const QString& banghui)
{
    return banghui == QStringLiteral("0") ? QStringLiteral("帮会:无") : QStringLiteral("帮会:") + banghui;
}

QString Ranked_Name(const QString& banghui, const QString& name)
{
    return (banghui == QStringLiteral("0") ? QString() : QStringLiteral("【") + banghui + QStringLiteral("】")) + name;
}

QString Title(const QString& title)
{
    return title == QStringLiteral("0") ? QStringLiteral("无称号") : title;
}

QString Own_Place(const QString& top)
{
    return top == QStringLiteral("0") ? QStringLiteral("暂未上榜") : QStringLiteral("第") + top + QStringLiteral("名");
}

} // namespace pve
