// The guild's rank rules without any node: names, member actions per rank,
// the appoint offers, the member order, the online label and the notice line.
#include "guild/PartyRules.h"

#include <gtest/gtest.h>

namespace {

// Ranks run from 1, the leader, to 5, the plain member, so the smaller number is the higher rank.
// The loop sends each number to its name and back, which fails if two ranks share a name or one
// name is not recognised.
TEST(PartyRules, RankNamesRoundTripAndUnknownsAreMembers)
{
    const char* names[] = {"帮主", "副帮主", "长老", "堂主", "帮众"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(party::Get_Uselv(r), QString::fromUtf8(names[r - 1]));
        EXPECT_EQ(party::Get_Level(party::Get_Uselv(r)), r);
    }
    // 0 and 9 lie just outside the range and past it; both fall back to the lowest rank, so an
    // unknown value gives no extra rights.
    EXPECT_EQ(party::Get_Uselv(0), QStringLiteral("帮众"));
    EXPECT_EQ(party::Get_Uselv(9), QStringLiteral("帮众"));
    EXPECT_EQ(party::Get_Level(QStringLiteral("掌门")), 5);
    EXPECT_EQ(party::Get_Level(QString()), 5);
}

// A viewer acts only on a member whose number is larger than his own. Expelling needs rank 4 or
// better, appointing needs rank 2 or better.
TEST(PartyRules, MemberActionsByViewerAndMemberRank)
{
    struct Case {
        int viewer, member;
        bool out, appoint;
    } cases[] = {
        {3, 5, true, false},  // an elder may expel a member but not appoint
        {3, 2, false, false}, // nothing on a higher rank
        {3, 3, false, false}, // nor on an equal one
        {2, 3, true, true},
        {1, 2, true, true},
        {4, 5, true, false},
        {5, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer << " on " << c.member);
        const party::MemberActions a = party::Level_but(c.viewer, c.member);
        EXPECT_EQ(a.out, c.out);
        EXPECT_EQ(a.appoint, c.appoint);
    }
}

// The member's present rank is left out of the offers, and a vice leader can give only ranks below
// his own: 3, 4 and 5 without the current one.
TEST(PartyRules, AppointOffersPerRank)
{
    using V = std::vector<int>;
    EXPECT_EQ(party::Appoint_Offers(1, 2), (V{1, 3, 4, 5})); // the leader hands over to a vice leader only
    EXPECT_EQ(party::Appoint_Offers(1, 3), (V{2, 4, 5}));
    EXPECT_EQ(party::Appoint_Offers(1, 5), (V{2, 3, 4}));
    EXPECT_EQ(party::Appoint_Offers(2, 5), (V{3, 4}));
    EXPECT_EQ(party::Appoint_Offers(2, 3), (V{4, 5}));
}

TEST(PartyRules, MembersSortLeaderFirstAndEqualRanksSwapOrder)
{
    // Row order: 5 (A), 1, 3, 2, 5 (B), 4.
    const std::vector<int> ranks{5, 1, 3, 2, 5, 4};
    // The order holds indexes into ranks, not ranks. Indexes 0 and 4 both have rank 5 and come out
    // as 4, 0, so a stable sort would fail here.
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    party::Roles_Sorting(order, [&](int k) { return ranks[k]; });
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 5, 4, 0})); // 1, 2, 3, 4, B, A

    std::vector<int> none;
    party::Roles_Sorting(none, [&](int k) { return ranks[k]; });
    EXPECT_TRUE(none.empty());
}

// The first argument is 1 for online, otherwise the moment the member was last seen, in seconds;
// 7200 seconds read as 2 hours, 59 stay seconds.
TEST(PartyRules, OnlineLabel)
{
    EXPECT_EQ(party::Online_Label(1, 100000), QStringLiteral("<#37B22B>在线</color>"));
    EXPECT_EQ(party::Online_Label(100000 - 7200, 100000), QStringLiteral("<#8E8E8E>离线2时</color>"));
    EXPECT_EQ(party::Online_Label(100000 - 59, 100000), QStringLiteral("<#8E8E8E>离线59秒</color>"));
}

TEST(PartyRules, NoticeLosesLineBreaksAndTimesAreChinaTime)
{
    // A run of breaks such as \r\n\r\n becomes one space, and the space at the end is trimmed.
    EXPECT_EQ(party::Notice_Line(QStringLiteral("今晚\n攻城\r\n\r\n不得迟到 ")), QStringLiteral("今晚 攻城 不得迟到"));
    // Commands go out as lines, so a break left in a notice would make the text after it a line of
    // its own.
    EXPECT_EQ(party::Notice_Line(QStringLiteral("quit\nbanghui -js")), QStringLiteral("quit banghui -js"));
    EXPECT_EQ(party::China_Time(0, QStringLiteral("yyyy/MM/dd HH:mm")), QStringLiteral("1970/01/01 08:00"));
    // 57600 seconds are 16:00 UTC, which is midnight of the next day at UTC+8.
    EXPECT_EQ(party::China_Time(57600, QStringLiteral("yyyy/MM/dd")), QStringLiteral("1970/01/02"));
}

// A null sc counts the same as a missing one.
TEST(PartyRules, NewMemberNeedsNameScAndOnline)
{
    EXPECT_TRUE(party::Drawable_Member(Json::parse(R"({"level":"5","name":"甲","sc":"0","online":1})")));
    EXPECT_FALSE(party::Drawable_Member(Json::parse(R"({"level":"5","sc":"0","online":1})")));
    EXPECT_FALSE(party::Drawable_Member(Json::parse(R"({"level":"5","name":"甲","sc":null,"online":1})")));
}

} // namespace
