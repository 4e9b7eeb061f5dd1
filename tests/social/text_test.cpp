// The node-free texts of the friends and mail tabs: titles, stamps, China
// time whatever the machine's zone, attachment lines and the claim state.
#include "social/FriendText.h"
#include "social/MailText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace social;

namespace {

// Sets TZ for one scope and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        // The old value is copied before setenv, since the pointer from getenv may not outlive the
        // change. mHad keeps an unset TZ apart from an empty one, so the destructor can restore
        // either.
        if (const char* old = std::getenv("TZ"))
            mOld = old, mHad = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (mHad)
            setenv("TZ", mOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string mOld;
    bool mHad = false;
};

Json parse(const char* text) { return Json::parse(text); }

} // namespace

TEST(FriendText, OnlineTitleSaysOnlineOrHowLongAgo)
{
    EXPECT_EQ(FriendText::OnlineTitle(parse(R"({"online": 1})"), 5000), QStringLiteral("<#43FFF3>(在线)</color>\n"));
    // Here online is a time rather than the flag 1: 5000 - 4700 is 300 seconds, shown as 5
    // minutes. The next case passes the time as a string, three days back.
    EXPECT_EQ(FriendText::OnlineTitle(parse(R"({"online": 4700})"), 5000),
              QStringLiteral("<#7E8080>(离线5分)</color>\n"));
    EXPECT_EQ(FriendText::OnlineTitle(parse(R"({"online": "1000"})"), 1000 + 3 * 86400),
              QStringLiteral("<#7E8080>(离线3天)</color>\n"));
    // 5000 - 9000 would be -4000 seconds; it is held at 0.
    EXPECT_EQ(FriendText::OnlineTitle(parse(R"({"online": 9000})"), 5000), QStringLiteral("<#7E8080>(离线0秒)</color>\n"))
        << "a clock behind the server's never shows a negative time";
}

TEST(FriendText, ChatTitleKeepsTheNameOnOneLine)
{
    // Each line break becomes one space, with CR LF counted as a single break and a lone CR as one
    // too, hence the space after the last character.
    EXPECT_EQ(FriendText::ChatTitle(QStringLiteral("张\n三\r\n丰\r")), QStringLiteral("你正在和<u>张 三 丰 </u>聊天中！"));
}

TEST(FriendText, StampsComeAfterMoreThan300Seconds)
{
    // With 0 as the earlier time the gap is the whole 1000 seconds, so a first message gets a
    // stamp.
    EXPECT_TRUE(FriendText::NeedsStamp(1000, 0));
    EXPECT_FALSE(FriendText::NeedsStamp(1200, 1000)) << "200 seconds";
    EXPECT_FALSE(FriendText::NeedsStamp(1300, 1000)) << "300 seconds";
    EXPECT_TRUE(FriendText::NeedsStamp(1301, 1000)) << "301 seconds";
    // StampText adds no zone of its own: the 28800 seconds, eight hours, are already in the
    // argument and turn 05:05 into 13:05.
    EXPECT_EQ(FriendText::StampText(1714539900 + 28800), QStringLiteral("2024-05-01 13:05:00"));
}

TEST(MailText, TimeIsChinaTimeInEveryZone)
{
    const Json mail = parse(R"({"time": 1714539900})"); // 2024-05-01 05:05 UTC
    // The zones lie on both sides of China's. Each ZoneScope ends with its loop pass, so the old
    // zone is back before the next one is set.
    for (const char* zone : {"America/New_York", "UTC", "Asia/Tokyo", "Pacific/Kiritimati"}) {
        ZoneScope tz(zone);
        EXPECT_EQ(MailText::Time(mail), QStringLiteral("2024/05/01   13:05")) << zone;
    }
    EXPECT_EQ(MailText::Id(mail), QStringLiteral("1714539900"));
    EXPECT_EQ(MailText::Id(parse(R"({"time": "1714539900"})")), QStringLiteral("1714539900"));
}

TEST(MailText, AttachmentLines)
{
    // item is false for exp, money and pot. Experience is divided by 1000 and cut, so 2500 gives 2
    // and 999 gives 0. A count of 1, a missing one or an array leaves the bare name, while the
    // string "12" still counts as a number.
    const struct {
        const char* attach;
        const char* line;
        bool item;
    } cases[] = {
        {R"({"name": "经验", "obj": "exp", "count": 2500})", "经验+2年", false},
        {R"({"name": "经验", "obj": "exp", "count": 999})", "经验+0年", false},
        {R"({"name": "银两", "obj": "money", "count": 2500})", "银两+2500", false},
        {R"({"name": "潜能", "obj": "pot", "count": 30})", "潜能+30", false},
        {R"({"name": "金创药", "obj": "jcy", "count": 5})", "金创药*5", true},
        {R"({"name": "金创药", "obj": "jcy", "count": 1})", "金创药", true},
        {R"({"name": "长剑", "obj": "sword"})", "长剑", true},
        {R"({"name": "银两", "obj": "money", "count": "12"})", "银两+12", false},
        {R"({"name": "怪", "obj": "x", "count": []})", "怪", true},
    };
    for (const auto& c : cases) {
        const Json a = parse(c.attach);
        EXPECT_EQ(MailText::Attach(a), QString::fromUtf8(c.line)) << c.attach;
        EXPECT_EQ(MailText::IsItem(a), c.item) << c.attach;
    }
}

TEST(MailText, ClaimButtonStates)
{
    using C = MailText::Claim;
    // A mail without attachments, or with an attach that is no array, is Hidden whatever the flag.
    // Otherwise the flag decides: true gives Claimed or Open by rec, false gives Hidden or
    // Unchanged.
    const Json claimed = parse(R"({"rec": 1, "attach": [{"name": "a", "obj": "money", "count": 5}]})");
    const Json open = parse(R"({"rec": 0, "attach": [{"name": "a", "obj": "money", "count": 5}]})");
    const Json none = parse(R"({"rec": 0, "attach": []})");
    EXPECT_EQ(MailText::ClaimState(claimed, true), C::Claimed);
    EXPECT_EQ(MailText::ClaimState(claimed, false), C::Hidden);
    EXPECT_EQ(MailText::ClaimState(open, true), C::Open);
    EXPECT_EQ(MailText::ClaimState(open, false), C::Unchanged);
    EXPECT_EQ(MailText::ClaimState(none, true), C::Hidden);
    EXPECT_EQ(MailText::ClaimState(none, false), C::Hidden);
    EXPECT_EQ(MailText::ClaimState(parse(R"({"rec": 0, "attach": "x"})"), true), C::Hidden);
}
