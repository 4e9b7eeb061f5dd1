// The character panel's node-free texts: score fields, bar fill, skill
// descriptions and class labels, acupoint states.
#include "character/SheetText.h"

#include <gtest/gtest.h>

namespace {

// Numbers and strings both come out as the text the server wrote, so 20 and "25" still join as
// 20/25. A missing key, a null value and a score that is no object at all give an empty string
// instead of an error.
TEST(SheetText, FieldsAndPairsShowTheServersSpelling)
{
    const Json score = Json::parse(R"({"wx": 20, "wx2": "25", "exp": 1.5, "family": "武当派", "none": null})");
    EXPECT_EQ(sheet::Field(score, "family"), QStringLiteral("武当派"));
    EXPECT_EQ(sheet::Field(score, "absent"), QString());
    EXPECT_EQ(sheet::Field(score, "none"), QString());
    EXPECT_EQ(sheet::Pair(score, "wx", "wx2"), QStringLiteral("20/25"));
    EXPECT_EQ(sheet::Field(score, "exp"), QStringLiteral("1.5"));
    EXPECT_EQ(sheet::Field(Json::array(), "wx"), QString());
}

// The fill is value over maximum, 50 / 200 = 0.25, with numeric strings read as numbers. An empty
// optional stands for "no ratio", which keeps a zero maximum from being divided by.
TEST(SheetText, FillIsNoneForAZeroOrUnreadableMaximum)
{
    struct Case {
        const char* score;
        std::optional<double> fill;
    } cases[] = {
        {R"({"qi": 50, "max_qi": 200})", 0.25},
        {R"({"qi": "50", "max_qi": "200"})", 0.25},
        {R"({"qi": 50, "max_qi": 0})", std::nullopt},
        {R"({"qi": 50, "max_qi": "0"})", std::nullopt},
        {R"({"qi": 50})", std::nullopt},
        {R"({"qi": "many", "max_qi": 10})", std::nullopt},
        {R"({"qi": 300, "max_qi": 100})", 3.0}, // the bar clamps what it draws
    };
    // Exact comparison works because 0.25 and 3.0 have exact binary forms; a new case such as 0.1
    // may need a tolerance.
    for (const Case& c : cases)
        EXPECT_EQ(sheet::Fill(Json::parse(c.score), "qi", "max_qi"), c.fill) << c.score;
}

// Both 0 and "0" are off, and a value other than 1, such as "2", is on. An empty string counts as
// off too, although the test's name does not mention it.
TEST(SheetText, FlagsAreOnUnlessZeroOrAbsent)
{
    const Json score = Json::parse(R"({"a": 1, "b": "0", "c": 0, "d": "2", "e": ""})");
    EXPECT_TRUE(sheet::Flag(score, "a"));
    EXPECT_FALSE(sheet::Flag(score, "b"));
    EXPECT_FALSE(sheet::Flag(score, "c"));
    EXPECT_TRUE(sheet::Flag(score, "d"));
    EXPECT_FALSE(sheet::Flag(score, "e"));
    EXPECT_FALSE(sheet::Flag(score, "absent"));
}

// Only the pair "<#" is rewritten, to "<color=#"; the closing tag stays as it is. In "<b>#</b>"
// the "#" follows ">" and not "<", so it is left alone.
TEST(SheetText, OnlyAColourCodeAfterAnAngleBracketIsConverted)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"武当绝学，<#ff0000>以柔克刚</color>。", "武当绝学，<color=#ff0000>以柔克刚</color>。"},
        {"<#52DB58>a</color><#ffffff>b</color>", "<color=#52DB58>a</color><color=#ffffff>b</color>"},
        {"第#1式", "第#1式"},
        {"<b>#</b>", "<b>#</b>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet::Desc_Text(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A class without a label, here whip, is shown by its id, so a class new to the client still gets
// a readable name.
TEST(SheetText, ClassLabelsFallBackToTheId)
{
    EXPECT_EQ(sheet::Chinese_types(QStringLiteral("all")), QStringLiteral("全部"));
    EXPECT_EQ(sheet::Chinese_types(QStringLiteral("sword")), QStringLiteral("剑法"));
    EXPECT_EQ(sheet::Chinese_types(QStringLiteral("jiben")), QStringLiteral("基本"));
    EXPECT_EQ(sheet::Chinese_types(QStringLiteral("whip")), QStringLiteral("whip"));
    EXPECT_EQ(sheet::Level_Text(Json::parse(R"({"level": 12})")), QStringLiteral("12级"));
}

// For l points reached out of n, open is l held within 0 and n, marked is the index of the next
// point or -1, and attempts stays true while l is below n. So 2 of 5 gives two open and index 2
// marked, 9 of 5 gives five open and none marked, and a vein with no points allows no attempt.
TEST(SheetText, LocationLightsTheOpenPointsAndMarksTheNext)
{
    struct Case {
        long long l;
        int n;
        int open, marked;
        bool attempts;
    } cases[] = {
        {0, 5, 0, 0, true},
        {2, 5, 2, 2, true},
        {5, 5, 5, -1, false},
        {9, 5, 5, -1, false},
        {-1, 5, 0, -1, true},
        {0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        const sheet::Points p = sheet::Location(c.l, c.n);
        EXPECT_EQ(p.open, c.open) << c.l << " of " << c.n;
        EXPECT_EQ(p.marked, c.marked) << c.l << " of " << c.n;
        EXPECT_EQ(p.attempts, c.attempts) << c.l << " of " << c.n;
    }
}

} // namespace
