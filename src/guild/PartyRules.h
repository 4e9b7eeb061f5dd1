#pragma once
// The guild's rank rules, free of any node: rank names, which member actions
// a viewer of a rank sees, the ranks the appoint chooser offers, the member
// order, the online label and the notice as one command line.
#include "core/Json.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace party {

// Ranks: 1 leader, 2 vice leader, 3 elder, 4 hall master, anything else member.
constexpr int kLeader = 1;
constexpr int kMember = 5;

QString Get_Uselv(std::int64_t rank);
// The rank of a name; 5 for "帮众" and for any name not in the table.
int Get_Level(const QString& name);

// What a viewer of rank uselv may do to a member of rank level ("look" always).
struct MemberActions {
    bool out = false;     // expel: "banghui -t ID"
    bool appoint = false; // the appoint chooser
};
MemberActions Level_but(std::int64_t uselv, std::int64_t level);

// The ranks the appoint chooser offers, in order, to a viewer of rank uselv
// for a member of rank level: from uselv to 5, never the member's own rank,
// the viewer's own only for the leader, and rank 1 only to a vice leader.
std::vector<int> Appoint_Offers(std::int64_t uselv, std::int64_t level);

// Member order: the double loop over all positions that swaps when the rank
// at i is lower than the rank at j; leaves ranks ascending (leader first).
// rank(k) is the rank of the k-th element of the current order.
void Roles_Sorting(std::vector<int>& order, const std::function<int(int index)>& rank);

// "<#37B22B>在线</color>" for online 1, else the grey "离线" + how long ago.
QString Online_Label(std::int64_t online, std::int64_t now);

// A new member entry can be drawn only with all of these.
bool Drawable_Member(const Json& entry);

// Typed notice text as the argument of one command line: line breaks go.
QString Notice_Line(const QString& typed);

// Seconds since 1970 shown in China time ("yyyy/MM/dd HH:mm" and the like).
QString China_Time(std::int64_t seconds, const QString& format);

} // namespace party
