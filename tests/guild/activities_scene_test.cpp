// The challenge, instance and event panels on the real scene.
#include "GuildScene.h"

namespace {

using ActivityScene = GuildScene;

// Searches from InIt::pve_me at the time of the call, so a check after a new message reads what
// the panel shows then.
ui::Node me(const char* path) { return InIt::pve_me.find(QString::fromLatin1(path)); }

TEST_F(ActivityScene, ChallengeRecordCountersAndOpponents)
{
    message(R"({"tiaozhan":{"top_num":"12","num":"4","reset_index":0,"name":"令狐冲","max_yuanbao":"0",
        "data":{"7":{"zhanli":-1,"icon":0,"gender":"男性","banghui_name":"0","name":"岳不群"},
                "9":{"zhanli":3500,"icon":3,"gender":"女性","banghui_name":"恒山","name":"仪琳"}}}})");
    EXPECT_TRUE(InIt::pve.activeSelf());
    EXPECT_TRUE(InIt::pve_pve.activeSelf());
    EXPECT_EQ(me("top/value").text(), QStringLiteral("12名"));
    EXPECT_EQ(me("num/value").text(), QStringLiteral("4/5"));
    EXPECT_EQ(me("num/refresh/value").text(), QStringLiteral("重置0/3"));
    // This button and the one for yuanbao are disabled while reset_index and max_yuanbao are 0.
    // The next message sends 2 and 50, and both become usable.
    EXPECT_FALSE(me("num/refresh").get("enabled").toBool());
    EXPECT_EQ(me("yuanbao/value").text(), QStringLiteral("0元宝"));
    EXPECT_FALSE(me("yuanbao/receive").get("enabled").toBool());

    QList<ui::Node> rows = shown(InIt::pve_list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("zhanli").text(), QStringLiteral("战力:???"));
    EXPECT_EQ(rows[0].find("party").text(), QStringLiteral("帮会:无"));
    EXPECT_EQ(rows[0].find("top").text(), QStringLiteral("排名:第7名"));
    EXPECT_EQ(rows[0].find("name").text(), QStringLiteral("姓名:岳不群"));
    EXPECT_EQ(rows[1].find("zhanli").text(), QStringLiteral("战力:3500"));
    EXPECT_EQ(rows[1].find("party").text(), QStringLiteral("帮会:恒山"));
    EXPECT_EQ(rows[1].find("head/head").pictureName(), QStringLiteral("3"));
    // The commands carry the rank of the row: the challenge button of the first sends 7, the
    // portrait of the second sends 9.
    rows[0].find("challenge").click();
    rows[1].find("head").click();
    // Gives the commands since the previous sent(), so the later checks list only what the latest
    // clicks caused.
    EXPECT_EQ(sent(), (QStringList{"pve -hit 7", "pve look 9"}));

    // Without "data" only the record changes; counters keep the last maximum.
    message(R"({"tiaozhan":{"num":2,"reset_index":2,"max_yuanbao":50}})");
    EXPECT_EQ(me("num/value").text(), QStringLiteral("2/5"));
    EXPECT_EQ(me("num/refresh/value").text(), QStringLiteral("重置2/3"));
    EXPECT_TRUE(me("num/refresh").get("enabled").toBool());
    EXPECT_TRUE(me("yuanbao/receive").get("enabled").toBool());
    // A message without "data" must leave the opponents in place, and a field it leaves out, such
    // as the name, keeps its earlier text.
    EXPECT_EQ(shown(InIt::pve_list).size(), 2);
    EXPECT_EQ(me("name/value").text(), QStringLiteral("令狐冲"));
}

TEST_F(ActivityScene, RankingsByPowerAndCultivation)
{
    message(R"({"tiaozhan":{"data":{"1":{"zhanli":10,"icon":0,"gender":"男性","banghui_name":"0","name":"甲"}}}})");
    // While the challenge list is showing, this button asks for the ranking; the same click
    // further down sends "pve -list" instead.
    InIt::pve.find("top_but").click();
    EXPECT_EQ(sent(), QStringList{"pve -top"});
    // Here "0" stands for nothing to show: a top_num of "0" reads as not ranked, a title of "0" as
    // no title, and a banghui_name of "0" drops the 【】 prefix from the name.
    message(R"({"tiaozhan_top":{"top_num":"0","data":{"1":{"zhanli":-1,"icon":0,"gender":"男性","banghui_name":"青龙会","title":"0","name":"乙"},
                                                      "2":{"zhanli":900,"icon":5,"gender":"女性","banghui_name":"0","title":"<#FF0000>剑圣</color>","name":"丙"}}}})");
    EXPECT_FALSE(InIt::pve_pve.activeSelf());
    EXPECT_TRUE(InIt::pve_top.activeSelf());
    EXPECT_EQ(InIt::pve_top.find("me/top/value").text(), QStringLiteral("暂未上榜"));
    QList<ui::Node> rows = shown(InIt::top_list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("zhanli").text(), QStringLiteral("战力:???"));
    EXPECT_EQ(rows[0].find("name").text(), QStringLiteral("【青龙会】乙"));
    EXPECT_EQ(rows[0].find("title").text(), QStringLiteral("无称号"));
    EXPECT_EQ(rows[1].find("name").text(), QStringLiteral("丙"));
    EXPECT_EQ(rows[1].find("top").text(), QStringLiteral("第2名"));
    // Checked with contains() because the title arrives wrapped in colour markup.
    EXPECT_TRUE(rows[1].find("title").text().contains(QStringLiteral("剑圣")));
    rows[1].find("head").click();
    EXPECT_EQ(sent(), QStringList{"pve look 2"});

    // Once the ranking shows, the same button asks for the challenge list.
    InIt::pve.find("top_but").click();
    EXPECT_EQ(sent(), QStringList{"pve -list"});

    // This ranking fills the same list from "score" in place of zhanli, and its portraits send
    // "stats score" with the rank instead of "pve look".
    message(R"({"exp_top":{"top_num":"3","data":{"3":{"score":1200,"icon":0,"gender":"男性","banghui_name":"0","title":"0","name":"丁"}}}})");
    EXPECT_EQ(InIt::pve_top.find("me/top/value").text(), QStringLiteral("第3名"));
    rows = shown(InIt::top_list);
    ASSERT_EQ(rows.size(), 1) << "the earlier rows went back to the pool";
    EXPECT_EQ(rows[0].find("zhanli").text(), QStringLiteral("修为:1200"));
    EXPECT_TRUE(rows[0].find("head/head").pictureName().isEmpty()) << "a reused row keeps no old portrait";
    rows[0].find("head").click();
    EXPECT_EQ(sent(), QStringList{"stats score 3"});

    InIt::pve.find("close").click();
    EXPECT_FALSE(InIt::pve.activeSelf());
    // The rows are checked a frame after the click, once the closed panel has given them back.
    frames(1);
    EXPECT_TRUE(shown(InIt::top_list).isEmpty());
    EXPECT_TRUE(shown(InIt::pve_list).isEmpty());
}

TEST_F(ActivityScene, InstancesListDetailsAndEnter)
{
    // The second command has a line break inside it. Only the part before the break may be sent,
    // or "quit" would reach the server as a command of its own.
    message(R"({"fuben_list":[{"name":"桃花岛","cmd":"fuben look taohua"},{"name":"黑木崖","cmd":"fuben look heimu\nquit"}]})");
    EXPECT_TRUE(fuben->mFuben.activeSelf());
    // The main layout is hidden while this panel is open, so both ways out, entering and closing,
    // have to bring it back.
    EXPECT_FALSE(InIt::mLayout.activeSelf());
    QList<ui::Node> rows = shown(fuben->mList);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("name").text(), QStringLiteral("桃花岛"));
    // Choosing a row is a toggle change, not a click, and it sends the command that asks for the
    // details.
    rows[1].setOn(true);
    EXPECT_EQ(sent(), QStringList{"fuben look heimu"}) << "one command is one line";

    // The reply supplies the command for the enter button, which is how the button follows the
    // chosen instance.
    message(R"({"fuben_data":{"desc":"日月神教总坛","get":"奖励:<b>元宝</b>","count":"今日剩余:2次","cmd":"fuben enter heimu"}})");
    EXPECT_EQ(fuben->mDesc.text(), QStringLiteral("日月神教总坛"));
    EXPECT_EQ(fuben->mCount.text(), QStringLiteral("今日剩余:2次"));
    fuben->mEnter.click();
    EXPECT_EQ(sent(), QStringList{"fuben enter heimu"});
    EXPECT_FALSE(fuben->mFuben.activeSelf());
    EXPECT_TRUE(InIt::mLayout.activeSelf());

    // Entering has closed the panel, so it is opened again to try the close button as well.
    message(R"({"fuben_list":[{"name":"桃花岛","cmd":"fuben look taohua"}]})");
    fuben->mClose.click();
    EXPECT_FALSE(fuben->mFuben.activeSelf());
    EXPECT_TRUE(InIt::mLayout.activeSelf());
    frames(1);
    EXPECT_TRUE(shown(fuben->mList).isEmpty());
}

TEST_F(ActivityScene, EventButtonsCloseOrKeepTheWindow)
{
    // The first event has one button of each kind, and is_close comes as text. The second has an
    // empty button list and must still get its row.
    message(R"({"huodong":[{"text":"击败<b>山贼</b>","title":"剿匪","time":"20:00-21:00",
                            "buts":[{"name":"参加","cmd":"huodong join 1","is_close":"1"},{"name":"详情","cmd":"huodong look 1","is_close":"0"}]},
                           {"text":"答题","title":"科举","time":"全天","buts":[]}]})");
    EXPECT_TRUE(huodong->mWindow.activeSelf());
    QList<ui::Node> rows = shown(huodong->mContent);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].find("k/name").text(), QStringLiteral("剿匪"));
    EXPECT_EQ(rows[0].find("k/time").text(), QStringLiteral("20:00-21:00"));
    const QList<ui::Node> buts = shown(rows[0].find("but"));
    ASSERT_EQ(buts.size(), 2);
    EXPECT_EQ(buts[1].text(), QStringLiteral("详情"));
    // The button that keeps the window is pressed first, because the other one closes it.
    buts[1].click();
    EXPECT_EQ(sent(), QStringList{"huodong look 1"});
    EXPECT_TRUE(huodong->mWindow.activeSelf()) << "is_close 0 keeps the window";
    buts[0].click();
    EXPECT_EQ(sent(), QStringList{"huodong join 1"});
    EXPECT_FALSE(huodong->mWindow.activeSelf()) << "is_close 1 closes it";
    frames(1);
    // Closing through an event button empties the list after a frame, unlike the close button
    // below, which leaves the row in place.
    EXPECT_TRUE(shown(huodong->mContent).isEmpty());

    message(R"({"huodong":[{"text":"t","title":"x","time":"y","buts":[]}]})");
    huodong->mClose.click();
    EXPECT_FALSE(huodong->mWindow.activeSelf());
    EXPECT_EQ(shown(huodong->mContent).size(), 1) << "closing keeps the rows until the next list";
}

} // namespace
