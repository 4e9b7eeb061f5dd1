/*
 * Turns the fields of a mail's Json into the strings and the claim state that Mail shows. Time and
 * Id read the same "time" field, but only Id is fit for comparing mails, as Time drops the
 * seconds.
 */
#include "social/MailText.h"

#include "core/Data.h"

#include <QDateTime>

namespace social::MailText {

QString Time(const Json& mail)
{
    // The offset is added by hand and the sum formatted as UTC, so the machine's zone has no part
    // in it.
    const std::int64_t t = json::integer(mail, "time") + Data::Time_D;
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("yyyy/MM/dd   HH:mm"));
}

QString Id(const Json& mail) { return json::qtext(mail, "time"); }

bool IsItem(const Json& attach)
{
    const std::string obj = json::text(attach, "obj");
    return obj != "money" && obj != "pot" && obj != "exp";
}

QString Attach(const Json& attach)
{
    const QString name = json::qtext(attach, "name");
    const std::int64_t count = json::integer(attach, "count");
    if (!json::has(attach, "count") || count <= 1)
        return name;
    if (IsItem(attach))
        return name + QLatin1Char('*') + QString::number(count);
    // Integer division drops the rest: 2500 reads "+2年" and 999 reads "+0年".
    if (json::text(attach, "obj") == "exp")
        return name + QLatin1Char('+') + QString::number(count / 1000) + QStringLiteral("年");
    return name + QLatin1Char('+') + QString::number(count);
}

bool HasAttachments(const Json& mail)
{
    const Json* a = json::child(mail, "attach");
    return a && a->is_array() && !a->empty();
}

bool Claimed(const Json& mail) { return json::integer(mail, "rec") == 1; }

Claim ClaimState(const Json& mail, bool system)
{
    const bool attached = HasAttachments(mail);
    // A notice that was claimed, or any mail without attachments, ends as Hidden; only a system
    // mail that had attachments shows the claimed label.
    if (Claimed(mail) || !attached)
        return system && attached ? Claim::Claimed : Claim::Hidden;
    return system ? Claim::Open : Claim::Unchanged;
}

} // namespace social::MailText
