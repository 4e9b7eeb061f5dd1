/*
 * Runs the checks in order and returns the message of the first that fails.
 */
#include "world/NameRules.h"

#include "protocol/Main.h"

QString NameRules::Refusal(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("请先取一个名字。");
    if (name.contains(QLatin1Char('|')))
        return QStringLiteral("名字里不能有“|”。");
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("名字里不能有换行或控制字符。");
    if (const QString missing = Main::Unsendable(name); !missing.isEmpty())
        return missing;
    // Counted in code points, so a surrogate pair is one character; surrounding blanks count too.
    if (name.toUcs4().size() > kMaxLength)
        return QStringLiteral("名字太长了，最多%1个字。").arg(kMaxLength);
    return {};
}
