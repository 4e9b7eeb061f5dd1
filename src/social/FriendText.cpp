/*
 * Formats the friends tab's strings, with colour and underline tags meant for rich-text labels.
 */
#include "social/FriendText.h"

#include "core/Data.h"

#include <QDateTime>

namespace social::FriendText {

QString OnlineTitle(const Json& friendObj, std::int64_t now)
{
    const std::int64_t online = json::integer(friendObj, "online");
    if (online == 1)
        return QStringLiteral("<#43FFF3>(在线)</color>\n");
    // Any value but 1 is taken as a Unix time: now 1000 and online 400 give 600 seconds, and an
    // online later than now gives 0.
    return QStringLiteral("<#7E8080>(离线") + Data::The_Time(std::max<std::int64_t>(0, now - online))
        + QStringLiteral(")</color>\n");
}

QString ChatTitle(const QString& name)
{
    QString oneLine = name;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("你正在和<u>") + oneLine + QStringLiteral("</u>聊天中！");
}

QString StampText(std::int64_t shifted)
{
    // UTC keeps Qt from adding the local zone to an already shifted time.
    return QDateTime::fromSecsSinceEpoch(shifted, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace social::FriendText
