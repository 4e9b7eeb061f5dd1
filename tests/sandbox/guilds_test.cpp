// Guilds, the challenge ranking, instances and events of the development
// world, played by line clients; the rank rules hold on the server too, and
// everything survives a restart.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

// The helpers are static because they work only on the client passed in, so one test can follow
// several players side by side.
class GuildWorld : public SandboxTest {
protected:
    // The next "party" message that holds key.
    static std::optional<Json> party(GameClient& c, const std::string& key)
    {
        // Parsing without exceptions turns a plain text line into a discarded value, for which
        // is_object() is false, so prose between the messages is skipped. The first match is
        // copied out and ends the wait; without one the result stays empty.
        std::optional<Json> found;
        c.until([&](const std::string& l) {
            Json j = Json::parse(l, nullptr, false);
            if (j.is_object() && j.contains("party") && j["party"].contains(key))
                found = j["party"];
            return found.has_value();
        });
        return found;
    }
    static std::string uidOf(GameClient& c) { return c.score().value("id", ""); }
    // A challenge's fight played to its end, fleeing at every blow when
    // flee; the closing line ("" when none came).
    static std::string fightOver(GameClient& c, bool flee = false)
    {
        // Stays "" if until() gives up before a closing line, so a comparison with the expected
        // outcome then fails.
        std::string closing;
        c.until(
            [&](const std::string& l) {
                Json j = Json::parse(l, nullptr, false);
                if (!j.is_object())
                    return false;
                // The predicate goes on returning false after sending this, so the flight is
                // repeated at each further blow and the fight's own end is still awaited.
                if (flee && j.contains("updata"))
                    c.send("taopao");
                if (j.contains("fight_over"))
                    closing = j.value("fight_over", "");
                return j.contains("fight_over");
            },
            30000);
        return closing;
    }
    static std::string banghui(GameClient& c)
    {
        // A player without a guild reads "0" here, as the upgrade test expects after leaving; ""
        // would mean that the score has no such field.
        return c.score().value("banghui", "");
    }
};

TEST_F(GuildWorld, FoundApplyAcceptAppointNoticeAndRankRules)
{
    auto a = player("guilda", "13800000101", "萧峰");
    auto b = player("guildb", "13800000102", "虚竹");
    // Applications and members are both keyed by the player's id, so it is fetched before the
    // guild exists.
    const std::string idB = uidOf(*b);

    a->send("banghui -c");
    EXPECT_TRUE(a->message("cmd_input")) << "the name is asked for";
    // With its brackets this name is four characters long, within two to eight, so the refusal is
    // for the brackets although the text speaks of length.
    a->send("banghui -c <丐帮>");
    EXPECT_TRUE(a->untilPrefix("帮会名称要两到八个字"));
    a->send("banghui -c 丐帮");
    auto founded = party(*a, "roles");
    ASSERT_TRUE(founded);
    // Rank and cap travel as strings; a comparison with the number 1 would fail, since Json does
    // not treat "1" and 1 as equal.
    EXPECT_EQ((*founded)["uselv"], "1");
    EXPECT_EQ((*founded)["max_num"], "12");
    EXPECT_EQ(banghui(*a), "丐帮");
    a->send("score");
    // 500 at the start less 50 leaves 450. The refused attempts before it cost nothing.
    EXPECT_EQ((*a->message("score"))["score"]["money"], 450) << "founding costs 50";

    b->send("banghui -a");
    auto top = b->message("party_top");
    ASSERT_TRUE(top);
    // The size is asserted first because the next line indexes entry 0.
    ASSERT_EQ((*top)["party_top"].size(), 1u);
    EXPECT_EQ((*top)["party_top"][0]["bangzhu"], "萧峰");
    b->send("banghui -j 丐帮");
    auto applied = party(*a, "shenqing");
    ASSERT_TRUE(applied) << "the leader hears of it at once";
    EXPECT_EQ((*applied)["shenqing"][idB]["name"], "虚竹");

    b->send("banghui -sy " + idB); // not his to accept
    EXPECT_TRUE(b->untilPrefix("你没有处理入帮申请的权力"));
    a->send("banghui -sy " + idB);
    auto joined = party(*b, "roles");
    ASSERT_TRUE(joined);
    // uselv is the receiver's own rank, and a lower number ranks higher: the founder has "1", a
    // newcomer "5".
    EXPECT_EQ((*joined)["uselv"], "5");
    EXPECT_EQ((*joined)["roles"].size(), 2u);
    EXPECT_FALSE(joined->contains("shenqing")) << "members below hall master see no applications";
    auto row = party(*a, "roles");
    ASSERT_TRUE(row);
    // The leader's copy of the member list is refreshed too, without his asking. Unlike the ranks,
    // online is a number.
    EXPECT_EQ((*row)["roles"][idB]["online"], 1);

    // He names himself and is in the guild by now, yet the answer is that no such person is there.
    b->send("banghui -r " + idB + " 2");
    EXPECT_TRUE(b->untilPrefix("帮中没有这个人"));
    a->send("banghui -r " + idB + " 1"); // rank 1 only to a vice leader
    EXPECT_TRUE(a->untilPrefix("你不能这样任命"));
    // From rank 5 straight to rank 2: an appointment need not go step by step, only rank 1 was
    // refused above.
    a->send("banghui -r " + idB + " 2");
    auto promoted = party(*b, "uselv");
    ASSERT_TRUE(promoted);
    EXPECT_EQ((*promoted)["uselv"], "2");
    // His own application has been accepted and no other was made, so the key's presence shows the
    // right, whatever it holds.
    EXPECT_TRUE(promoted->contains("shenqing")) << "now he sees applications";

    // The compiler turns the escape into 一, so the text sent equals the one expected below. The
    // space inside shows that the notice is taken to the end of the line.
    b->send("banghui -g 明日\u4e00早 集合");
    auto notice = party(*a, "notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ((*notice)["notice"], "明日一早 集合");
    // Rank 2 may post a notice but not expel rank 1.
    b->send("banghui -t " + uidOf(*a));
    EXPECT_TRUE(b->untilPrefix("你没有权力逐出"));
    // The leader's way out is to dissolve the guild with -js, as the next test does.
    a->send("banghui -q");
    EXPECT_TRUE(a->untilPrefix("帮主不能退出帮会"));

    // All of it is still there after a restart.
    a.reset();
    b.reset();
    // Both clients are released first, so neither still holds a connection into the world being
    // restarted.
    restart();
    auto back = relogin("guilda");
    ASSERT_TRUE(back);
    auto kept = party(*back, "roles");
    ASSERT_TRUE(kept) << "a member gets his guild on entering";
    EXPECT_EQ((*kept)["name"], "丐帮");
    EXPECT_EQ((*kept)["uselv"], "1");
    EXPECT_EQ((*kept)["notice"], "明日一早 集合");
    // Looked up by the id taken before the restart, so this also checks that ids stay the same.
    EXPECT_EQ((*kept)["roles"][idB]["level"], "2");
    EXPECT_NE((*kept)["roles"][idB]["online"], 1) << "offline since the restart: the time he left";
}

TEST_F(GuildWorld, UpgradeRaisesTheCapAndDissolveClearsEveryone)
{
    auto a = player("guildc", "13800000103", "任我行");
    auto b = player("guildd", "13800000104", "向问天");
    const std::string idB = uidOf(*b);
    a->send("banghui -c 日月神教");
    ASSERT_TRUE(party(*a, "roles"));
    b->send("banghui -j 日月神教");
    // The two players use separate connections, so the leader must see the application before
    // accepting it; otherwise his command could arrive first.
    ASSERT_TRUE(party(*a, "shenqing"));
    a->send("banghui -sy " + idB);
    ASSERT_TRUE(party(*b, "roles"));
    a->send("banghui -sj");
    auto up = party(*b, "max_num");
    ASSERT_TRUE(up);
    EXPECT_EQ((*up)["level"], "2");
    // A new guild holds 12, so one upgrade adds four places. The message is read from the ordinary
    // member's client, which shows that the change reaches more than the leader.
    EXPECT_EQ((*up)["max_num"], "16");
    b->send("banghui -q");
    auto left = party(*a, "remove_roles");
    ASSERT_TRUE(left);
    // The leaver is announced by id alone, not with a new member list.
    EXPECT_EQ((*left)["remove_roles"], idB);
    EXPECT_EQ(banghui(*b), "0");
    a->send("banghui -js");
    // Awaited before the score is asked for, so that the dissolution has been answered by then.
    auto gone = a->message("updata");
    ASSERT_TRUE(gone);
    EXPECT_EQ(banghui(*a), "0");
    a->send("banghui -a");
    // The list is empty again because this guild was the only one in the world.
    EXPECT_TRUE((*a->message("party_top"))["party_top"].empty());
}

TEST_F(GuildWorld, ChallengeRankingResetsAndRankings)
{
    auto a = player("pvea", "13800000105", "东方不败");
    auto b = player("pveb", "13800000106", "令狐冲");
    b->send("pve -list");
    auto rec = b->message("tiaozhan");
    ASSERT_TRUE(rec);
    // A reference into rec, which has to outlive it; rec is not reassigned in this test.
    const Json& t = (*rec)["tiaozhan"];
    EXPECT_EQ(t["num"], 5);
    EXPECT_EQ(t["reset_index"], 3);
    ASSERT_TRUE(t["data"].contains("1")) << t.dump();
    // The first player created holds place 1, so this entry is the opponent challenged below.
    EXPECT_EQ(t["data"]["1"]["zhanli"], -1) << "the top's power stays hidden";

    // A challenge is a fight against the challenged one, who is not even
    // asked; its closing line is the ranking's outcome.
    const std::string idA = uidOf(*a);
    b->send("pve -hit 1");
    EXPECT_TRUE(b->untilPrefix("你向东方不败发起了挑战"));
    auto opened = b->message("is_fight");
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["is_fight"], 1);
    auto sides = b->message("fight_data");
    ASSERT_TRUE(sides);
    ASSERT_TRUE((*sides)["fight_data"]["enemy"].contains(idA)) << sides->dump();
    EXPECT_EQ((*sides)["fight_data"]["enemy"][idA]["name"], "东方不败");
    // Sent while the first fight is still running; the refusal must not use up an attempt, which
    // the count of 4 further down confirms.
    b->send("pve -hit 1");
    EXPECT_TRUE(b->untilPrefix("你正在战斗中，不能论剑"));
    EXPECT_EQ(fightOver(*b), "你战胜了东方不败，排名升到第1名，获得10元宝奖励（可领取）。");
    auto closed = b->message("is_fight");
    ASSERT_TRUE(closed);
    EXPECT_EQ((*closed)["is_fight"], 0);
    EXPECT_TRUE(a->untilPrefix("令狐冲向你发起了挑战"));
    auto after = b->message("tiaozhan");
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["tiaozhan"]["top_num"], "1");
    // Five attempts less the one fight played gives 4.
    EXPECT_EQ((*after)["tiaozhan"]["num"], 4);
    EXPECT_EQ((*after)["tiaozhan"]["max_yuanbao"], 10);
    b->send("pve -hit 1"); // himself now
    EXPECT_TRUE(b->untilPrefix("那个名次上没有人"));

    b->send("pve -gift");
    EXPECT_TRUE(b->untilPrefix("你领取了10元宝"));
    // Rounds 0, 2 and 4 are fled and rounds 1 and 3 fought out, all with the same closing line.
    // All five being allowed also shows that being challenged cost this player no attempt.
    for (int i = 0; i < 5; ++i) {
        a->send("pve -hit 1"); // the stronger one keeps his place; fleeing loses too
        EXPECT_EQ(fightOver(*a, i % 2 == 0), "你败给了令狐冲，排名不变。");
    }
    a->send("pve -hit 1");
    EXPECT_TRUE(a->untilPrefix("今天的挑战次数已经用完了", 5000));
    a->send("pve -cz");
    auto reset = a->message("tiaozhan");
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)["tiaozhan"]["num"], 5);
    // One of the three resets is spent, and the attempts are back at five.
    EXPECT_EQ((*reset)["tiaozhan"]["reset_index"], 2);

    b->send("pve -top");
    auto power = b->message("tiaozhan_top");
    ASSERT_TRUE(power);
    // Both players of this world are listed, and nobody else.
    EXPECT_EQ((*power)["tiaozhan_top"]["data"].size(), 2u);
    b->send("stats score");
    auto cult = b->message("exp_top");
    ASSERT_TRUE(cult);
    // top_num is text here as well; get<std::string>() would throw on a number.
    EXPECT_FALSE((*cult)["exp_top"]["top_num"].get<std::string>().empty());
    b->send("stats score 1");
    EXPECT_TRUE(b->message("do_Look"));
}

TEST_F(GuildWorld, InstancesMoveThePlayerAndEventsSignOncePerDay)
{
    auto a = player("fubena", "13800000107", "黄药师");
    a->send("fuben");
    auto list = a->message("fuben_list");
    ASSERT_TRUE(list);
    ASSERT_GE((*list)["fuben_list"].size(), 2u);
    // Each command is taken from the preceding answer, as a click on the list would send it: list,
    // then details, then the entry itself.
    a->send((*list)["fuben_list"][0]["cmd"].get<std::string>());
    auto data = a->message("fuben_data");
    ASSERT_TRUE(data);
    a->send((*data)["fuben_data"]["cmd"].get<std::string>());
    auto city = a->message("city");
    ASSERT_TRUE(city);
    EXPECT_EQ((*city)["city"], "taohua");
    a->send("fuben finish taohua");
    EXPECT_TRUE(a->untilPrefix("你通过了"));
    // The reward is tied to one run, so finishing again without a new entry pays nothing.
    a->send("fuben finish taohua");
    EXPECT_TRUE(a->untilPrefix("这一次的奖励你已经领过了"));

    a->send("huodong");
    auto events = a->message("huodong");
    ASSERT_TRUE(events);
    ASSERT_FALSE((*events)["huodong"].empty());
    EXPECT_EQ((*events)["huodong"][0]["buts"][0]["is_close"], "1");
    a->send("huodong sign");
    EXPECT_TRUE(a->untilPrefix("签到成功"));

    a.reset();
    restart();
    auto back = relogin("fubena");
    ASSERT_TRUE(back);
    back->send("huodong sign");
    // Only a sign-in kept on disk can be refused here, as the world has restarted since.
    EXPECT_TRUE(back->untilPrefix("你今天已经签到过了"));
    back->send("fuben look taohua");
    auto left = back->message("fuben_data");
    ASSERT_TRUE(left);
    // The single run before the restart counts: three a day less one leaves two.
    EXPECT_EQ((*left)["fuben_data"]["count"], "今日剩余次数：2/3");
    back->send("score");
    // The second finish and the second sign-in were refused, so neither adds to the 30.
    EXPECT_EQ((*back->message("score"))["score"]["yuanbao"], 30) << "20, 5 from the instance, 5 from signing in";
}

} // namespace
} // namespace jhtest
