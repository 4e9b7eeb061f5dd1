/*
 * Turns guild ranks, timestamps and typed text into plain values, with no state beyond the
 * constant rank table. A lower number is a higher rank, and both name lookups scan that one table,
 * falling back to member. The viewer's rank is compared with the member's to decide the actions
 * allowed and the ranks on offer.
 */
#include "guild/PartyRules.h"

#include "core/Data.h"

#include <QDateTime>
#include <QRegularExpression>

namespace party {
namespace {

struct RankName {
    int rank;
    const char16_t* name;
};
constexpr RankName kRanks[] = {
    {1, u"帮主"}, {2, u"副帮主"}, {3, u"长老"}, {4, u"堂主"},
};

} // namespace

QString Get_Uselv(std::int64_t rank)
{
    for (const RankName& r : kRanks)
        if (r.rank == rank)
            return QString::fromUtf16(r.name);
    return QStringLiteral("帮众");
}

int Get_Level(const QString& name)
{
    for (const RankName& r : kRanks)
        if (name == QString::fromUtf16(r.name))
            return r.rank;
    return kMember;
}

MemberActions Level_but(std::int64_t uselv, std::int64_t level)
{
    // Strictly lower, so equal ranks get neither action; an elder (3) facing a hall master (4) may
    // expel but not appoint.
    return {uselv <= 4 && uselv < level, uselv <= 2 && uselv < level};
}

std::vector<int> Appoint_Offers(std::int64_t uselv, std::int64_t level)
{
    std::vector<int> out;
    for (std::int64_t r = std::max<std::int64_t>(uselv, 1); r <= kMember; ++r) {
        // Viewer 2 and member 5 yield 3, 4; viewer 1 and member 2 yield 1, 3, 4, 5.
        if ((r == uselv && uselv != kLeader) || r == level || (r == kLeader && level > 2))
            continue;
        out.push_back(int(r));
    }
    return out;
}

void Roles_Sorting(std::vector<int>& order, const std::function<int(int)>& rank)
{
    const std::size_t n = order.size();
    // Ranks 3, 1, 2 become 1, 3, 2 at i = 1 and 1, 2, 3 at i = 2. Equal ranks may change their
    // order.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && rank(order[i]) < rank(order[j]))
                std::swap(order[i], order[j]);
}

QString Online_Label(std::int64_t online, std::int64_t now)
{
    if (online == 1)
        return QStringLiteral("<#37B22B>在线</color>");
    return QStringLiteral("<#8E8E8E>离线") + Data::The_Time(now - online) + QStringLiteral("</color>");
}

bool Drawable_Member(const Json& entry)
{
    return Data::Is_Value(entry, "name") && Data::Is_Value(entry, "sc") && Data::Is_Value(entry, "online");
}

QString Notice_Line(const QString& typed)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString line = typed;
    line.replace(breaks, QStringLiteral(" "));
    return line.trimmed();
}

QString China_Time(std::int64_t seconds, const QString& format)
{
    // Formatted as UTC after adding the offset, so the device's time zone has no effect.
    return QDateTime::fromSecsSinceEpoch(seconds + Data::Time_D, Qt::UTC).toString(format);
}

} // namespace party
