// Pictures of the guild and activity panels drawn from server messages:
// the join list, the guild view with an open action bar, the applications,
// the challenge panel, both rankings, instances and events. Each must be a
// full, painted frame; with JH_SCREENSHOT_DIR set they are saved as PNG.
#include "GuildScene.h"

#include <QDir>
#include "common/Pictures.h"

#include <QImage>
#include <QSet>

namespace {

// Adds a ready-made guild to the scene fixture. The tests feed messages as the server would send
// them and take a picture at each state worth seeing.
class GuildScreens : public GuildScene {
protected:
    void guild()
    {
        // online is 1 for a member who is present and otherwise the time last seen, in seconds.
        // Those times are taken from the fixture's fixed clock, two hours and a little over two
        // days back, so the offline labels come out the same on every run.
        message(R"({"party":{"name":"青龙会","level":"3","uselv":"1","num":"6","max_num":"20",
            "notice":"今晚子时城西集合，攻打黑风寨。不得迟到！","n_time":1766390000,"time":1766000000,
            "roles":{"a":{"name":"萧峰","level":"1","sc":"980","online":1},
                     "b":{"name":"虚竹","level":"2","sc":"620","online":1},
                     "c":{"name":"段誉","level":"3","sc":"410","online":)" + std::to_string(wall - 7200) + R"(},
                     "d":{"name":"阿朱","level":"4","sc":"300","online":1},
                     "e":{"name":"阿紫","level":"5","sc":"120","online":)" + std::to_string(wall - 200000) + R"(},
                     "f":{"name":"游坦之","level":"5","sc":"45","online":1}}}})");
    }
};

// Without a guild and before any is listed, the panel says what its button
// is for; the list, once it comes, takes the hint's place.
TEST_F(GuildScreens, NoGuildYetSaysWhatTheButtonIsFor)
{
    // "0" is how the sheet says that the player has no guild. It is set directly because no score
    // message is sent here, and it must be in place before the click opens the window.
    Data::me.Score = Json{{"banghui", "0"}};
    InIt::mMainBanghui.click();
    frames(2);
    const ui::Node panel = InIt::mCanvas.find("banghui");
    const ui::Node hint = panel.find("join_hint");
    ASSERT_TRUE(hint);
    ASSERT_TRUE(panel.find("join").activeInHierarchy()) << "a player without a guild";
    // activeInHierarchy also needs every parent to be shown, so a hint left active inside a closed
    // panel would not pass.
    EXPECT_TRUE(hint.activeInHierarchy());
    shoot("guild_none");
    message(R"({"party_top":[{"name":"青龙会","bangzhu":"萧峰","lvl":3,"num":6,"max_num":20}]})");
    frames(2);
    EXPECT_FALSE(hint.activeInHierarchy()) << "the list in its place";
}

TEST_F(GuildScreens, JoinList)
{
    Data::me.Score = Json{{"banghui", "0"}};
    InIt::mMainBanghui.click();
    message(R"({"party_top":[{"name":"青龙会","bangzhu":"萧峰","lvl":3,"num":6,"max_num":20},
        {"name":"白虎堂","bangzhu":"任我行","lvl":2,"num":11,"max_num":16},
        {"name":"逍遥派","bangzhu":"无崖子","lvl":1,"num":3,"max_num":12}]})");
    shoot("guild_join");
}

TEST_F(GuildScreens, GuildViewWithActionBarAndApplications)
{
    guild();
    party->Open(true);
    // This party message holds only the applications. The member rows from guild() must survive
    // it, since member c is looked up and tapped next.
    message(R"({"party":{"shenqing":{"p1":{"name":"令狐冲"},"p2":{"name":"岳灵珊"},"p3":{"name":"田伯光"}}}})");
    // tap aims at the centre worked out from the node's size and position, so the rows need their
    // layout first.
    frames(2);
    tap(InIt::Find_obj(QStringLiteral("c"), party->mBangHuiList).find("k"));
    shoot("guild_view");
    party->mBangHui.find("buts/apply").click();
    shoot("guild_applications");
}

TEST_F(GuildScreens, ChallengeAndRankings)
{
    // The rows mix a zhanli of -1 with ordinary values, and a banghui_name of "0" with real guild
    // names, so one picture covers both forms of each.
    message(R"({"tiaozhan":{"top_num":"12","num":"4","max_num":"5","reset_index":2,"max_reset_index":3,"name":"令狐冲",
        "icon":"5","gender":"男性","max_yuanbao":"20",
        "data":{"7":{"zhanli":-1,"icon":3,"gender":"男性","banghui_name":"0","name":"岳不群"},
                "8":{"zhanli":3520,"icon":4,"gender":"女性","banghui_name":"恒山派","name":"仪琳"},
                "9":{"zhanli":3300,"icon":0,"gender":"男性","banghui_name":"青龙会","name":"田伯光"},
                "10":{"zhanli":3100,"icon":2,"gender":"女性","banghui_name":"0","name":"岳灵珊"}}}})");
    shoot("pve_challenge");
    // Titles come in three forms: with a colour tag, "0", and plain text.
    message(R"({"tiaozhan_top":{"top_num":"0","data":{
        "1":{"zhanli":-1,"icon":3,"gender":"男性","banghui_name":"青龙会","title":"<#F3FF40>天下第一</color>","name":"萧峰"},
        "2":{"zhanli":5200,"icon":4,"gender":"女性","banghui_name":"0","title":"0","name":"任盈盈"},
        "3":{"zhanli":4800,"icon":5,"gender":"男性","banghui_name":"日月神教","title":"剑圣","name":"东方不败"}}}})");
    shoot("pve_power");
    message(R"({"exp_top":{"top_num":"2","data":{
        "1":{"score":12800,"icon":5,"gender":"男性","banghui_name":"0","title":"0","name":"风清扬"},
        "2":{"score":9600,"icon":5,"gender":"男性","banghui_name":"青龙会","title":"少侠","name":"令狐冲"}}}})");
    // The rows were sent before the switch is turned, so the second ranking has its data by the
    // time it is drawn.
    InIt::pve_top.find("buts/exp").setOn(true);
    shoot("pve_cultivation");
}

TEST_F(GuildScreens, InstancesAndEvents)
{
    message(R"({"fuben_list":[{"name":"桃花岛","cmd":"fuben look taohua"},{"name":"黑木崖","cmd":"fuben look heimu"}]})");
    // Sent ahead of the selection below, so the description is already there when the first
    // instance is chosen.
    message(R"({"fuben_data":{"desc":"东海之上的桃花岛，岛主精通奇门遁甲。穿过桃花阵，在试剑亭参悟残棋。","get":"奖励：元宝5、修为若干","count":"今日剩余次数：2/3","cmd":"fuben enter taohua"}})");
    fuben->mList.firstChild().setOn(true);
    sent();
    shoot("fuben");
    // Closed so that the instance panel does not stay open in the picture of the events.
    fuben->Close();
    // One event has two buttons and the other has one, with is_close given as both "1" and "0", so
    // rows of different widths are drawn together.
    message(R"({"huodong":[{"text":"每天签到一次，领取5元宝。","title":"每日签到","time":"全天",
        "buts":[{"name":"签到","cmd":"huodong sign","is_close":"1"},{"name":"签到说明","cmd":"huodong about sign","is_close":"0"}]},
        {"text":"挑战排名更高的侠客，赢取元宝奖励。","title":"论剑大会","time":"每日 00:00-24:00","buts":[{"name":"前往论剑","cmd":"pve -list","is_close":"1"}]}]})");
    shoot("huodong");
}

} // namespace
