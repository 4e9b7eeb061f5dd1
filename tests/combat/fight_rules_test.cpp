// The fight screen's node-free rules.
#include "combat/FightRules.h"

#include <gtest/gtest.h>

using namespace fightrules;

// Both functions clamp at the bottom, so a caller can pass a server's zero or negative maximum
// straight through without dividing by it or starting an animation of negative length.
TEST(FightRules, FractionsAndBarLengths)
{
    EXPECT_DOUBLE_EQ(Fraction(40, 50), 0.8);
    EXPECT_DOUBLE_EQ(Fraction(40, 0), 0.0);  // a zero maximum is an empty bar
    EXPECT_DOUBLE_EQ(Fraction(40, -5), 0.0);
    EXPECT_EQ(BarMs(0.8), 800);              // as many seconds as the fraction
    EXPECT_EQ(BarMs(0), 0);
    EXPECT_EQ(BarMs(-0.5), 0);
}

TEST(FightRules, ChangeNumbersAndValueTexts)
{
    // A rise carries a plus sign and the green tag, a loss neither. No change falls in the loss
    // branch, which is why 100 to 100 reads "-0".
    EXPECT_EQ(ChangeText(100, 130), QStringLiteral("<color=#27B527>+30</color>"));
    EXPECT_EQ(ChangeText(100, 70), QStringLiteral("-30"));
    EXPECT_EQ(ChangeText(100, 100), QStringLiteral("-0"));
    EXPECT_EQ(ValueText(12, 30), QStringLiteral("12/30"));
    // The card's text is also the store of its numbers: these two read back what ValueText wrote.
    // An empty text, a missing slash or a side that is no number reads as 0.
    EXPECT_EQ(ValueBefore(QStringLiteral("12/30")), 12);
    EXPECT_EQ(ValueAfter(QStringLiteral("12/30")), 30);
    EXPECT_EQ(ValueBefore(QString()), 0);
    EXPECT_EQ(ValueAfter(QStringLiteral("12")), 0);
    EXPECT_EQ(ValueAfter(QStringLiteral("x/y")), 0);
}

TEST(FightRules, PerformPlans)
{
    // Stands in for the lookup of buttons on screen: these two names count as skills already
    // shown.
    const auto exists = [](const QString& n) { return n == QStringLiteral("剑") || n == QStringLiteral("掌"); };
    // An existing skill at zero cooldown stops the message: the new skill after it is not added.
    auto plan = PlanPerform(Json::parse(R"({"剑": {"pfm_cd": 0}, "新": {"cmd": "perform new"}})"), exists);
    EXPECT_TRUE(plan.empty());

    plan = PlanPerform(Json::parse(R"({"新": {"cmd": "perform new"}, "剑": {"pfm_cd": 2500},
                                       "无": {"pfm_cd": 10}, "掌": {"pfm_cd": "-1"}, "后": {"cmd": "x"}})"),
                       exists);
    // Steps follow the message's order. The unknown skill with a cmd is added, the sword is
    // covered for 2500 ms, the unknown name with just a cooldown gives no step, and "-1", a string
    // read as a number, stops the plan before the last entry.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].kind, PerformStep::Add);
    EXPECT_EQ(plan[0].cmd, QStringLiteral("perform new"));
    EXPECT_EQ(plan[1].kind, PerformStep::Cover);
    EXPECT_EQ(plan[1].coverMs, 2500);
    EXPECT_TRUE(PlanPerform(Json::array(), exists).empty());
}

TEST(FightRules, RowKindsAndSpeakers)
{
    // style1 is own speech whoever speaks; style2 depends on the flag. An unknown style stays
    // plain even for the player.
    EXPECT_EQ(KindOf(QStringLiteral("style1"), false), OwnSpeech);
    EXPECT_EQ(KindOf(QStringLiteral("style2"), true), OwnSpeech);
    EXPECT_EQ(KindOf(QStringLiteral("style2"), false), OtherSpeech);
    EXPECT_EQ(KindOf(QStringLiteral("end"), false), EndRow);
    EXPECT_EQ(KindOf(QString(), false), Plain);
    EXPECT_EQ(KindOf(QStringLiteral("style9"), true), Plain);

    EXPECT_EQ(ReadSpeaker(Json::parse(R"({"id": "wang", "gender": "男性", "icon": "3"})")).id, QStringLiteral("wang"));
    // The speaker may come as an object or as a string holding JSON.
    EXPECT_EQ(ReadSpeaker(Json(R"({"id": "li", "gender": "女性", "icon": "5"})")).gender, QStringLiteral("女性"));
    EXPECT_TRUE(ReadSpeaker(Json("not json")).id.isEmpty());
    EXPECT_TRUE(ReadSpeaker(Json(7)).id.isEmpty());
}

TEST(FightRules, MedicineColours)
{
    EXPECT_EQ(MedColour(0), QColor(73, 73, 73, 210));
    EXPECT_EQ(MedColour(-2), QColor(73, 73, 73, 210));
    EXPECT_EQ(MedColour(3), QColor(92, 195, 45, 210));
}

TEST(FightRules, UpdataRouting)
{
    const QString id = QStringLiteral("1001"), user = QStringLiteral("u1001");
    // The player's card is filed under the user id, so both of his ids must lead to it.
    EXPECT_EQ(CardName(id, id, user), user);
    EXPECT_EQ(CardName(user, id, user), user);
    EXPECT_EQ(CardName(QStringLiteral("wang"), id, user), QStringLiteral("wang"));
    EXPECT_TRUE(IsOwn(id, id, user));
    EXPECT_TRUE(IsOwn(user, id, user));
    EXPECT_FALSE(IsOwn(QStringLiteral("wang"), id, user));
}

TEST(FightRules, TapsAndDrags)
{
    // The limit is 30 on each axis, inclusive: this diagonal is about 42 long and still a tap.
    EXPECT_TRUE(IsTap({100, 100}, {130, 70}));
    EXPECT_FALSE(IsTap({100, 100}, {131, 100}));
    EXPECT_FALSE(IsTap({100, 100}, {100, 69}));
}
