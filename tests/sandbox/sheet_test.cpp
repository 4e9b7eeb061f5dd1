// The sheet's side of the world: score, titles, skills and enabling, the
// teachers' lessons and the meridians, kept across a restart.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

// How many of item id a meridian state lists (0 when not listed).
std::int64_t held(const Json& st, const std::string& id)
{
    // A state without "need" is walked as an empty array and so counts as 0.
    for (const Json& n : st.value("need", Json::array()))
        if (n.value("id", "") == id)
            return n.value("number", 0);
    return 0;
}

class SheetTest : public SandboxTest {
protected:
    // The base SetUp comes first because player() needs the running world. The score read here is
    // the baseline the tests compare against, and its id becomes the uid that updata() looks up.
    void SetUp() override
    {
        SandboxTest::SetUp();
        c = player("sheet", "13800000077", "林平之");
        ASSERT_TRUE(c);
        c->send("score");
        auto sc = c->message("score");
        ASSERT_TRUE(sc);
        score = (*sc)["score"];
        uid = score.value("id", "");
        ASSERT_FALSE(uid.empty());
    }
    // The fields of the next "updata" for this character.
    Json updata()
    {
        // Takes one message per call, so a test calls it once for each command whose change it
        // checks. Without a message, or with one for another character, it returns an empty
        // object, and the comparisons on its fields then fail.
        auto m = c->message("updata");
        return m ? (*m)["updata"].value(uid, Json::object()) : Json::object();
    }
    // Out, the world restarted, and in again with a fresh key.
    void restartAndReturn()
    {
        // The client goes before the world does. The character was already named in SetUp, so the
        // new entry passes no name.
        c.reset();
        restart();
        const Json l = logins("sheet");
        ASSERT_TRUE(l.contains("data") && !l["data"].empty()) << l.dump();
        c = enter(Login{l["data"].back().value("uid", ""), l["data"].back().value("loginkey", "")}, "");
        ASSERT_TRUE(c);
    }
    // Sends a command and returns what the reply holds under key, or a null Json when no such
    // reply came.
    Json ask(const std::string& command, const std::string& key)
    {
        c->send(command);
        auto m = c->message(key);
        return m ? (*m)[key] : Json();
    }
    // Waiting for "room" makes sure the move is done before the next command. A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void toTeacher()
    {
        c->send("recall family");
        ASSERT_TRUE(c->message("room"));
    }
    std::unique_ptr<GameClient> c;
    std::string uid;
    Json score;
};

TEST_F(SheetTest, TheScoreHasEveryFieldTheSheetReads)
{
    for (const char* key : {"id", "name", "gender", "icon", "exp", "title", "pot", "wx", "wx2", "str", "str2", "con", "con2",
                            "dex", "dex2", "sp", "ap", "atk", "pp", "dp", "family", "master", "xdl", "sc_ap", "sc_dp", "qi",
                            "max_qi", "mp", "max_mp", "yuanbao", "money", "canye_jifen", "is_qianghua", "is_meridian",
                            "is_shop", "is_cmd", "banghui"})
        EXPECT_TRUE(score.contains(key)) << key;
    EXPECT_EQ(score["name"], "林平之");
    EXPECT_EQ(score["family"], "自由人士");
    EXPECT_EQ(score["is_meridian"], 1);
}

TEST_F(SheetTest, TitlesAreWornAndTakenOffWithTheirEffects)
{
    c->send("title");
    auto list = c->message("titles");
    ASSERT_TRUE(list);
    const Json titles = (*list)["titles"];
    // The position in this list is the number the "title" command takes, so 0 to 2 are valid here;
    // 9 and -1 below fall outside on either side.
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0]["msg"], "");
    EXPECT_NE(titles[1]["msg"], "");
    EXPECT_EQ(titles[1]["use"], false);

    const std::int64_t maxMp = score["max_mp"].get<std::int64_t>();
    c->send("title 1");
    Json u = updata();
    EXPECT_EQ(u["title"], "武当门人");
    // The worn title raises max_mp by 20. Changing to title 2 must bring back exactly maxMp, which
    // shows that effects are replaced and do not add up.
    EXPECT_EQ(u["max_mp"], maxMp + 20);
    c->send("title");
    EXPECT_EQ((*c->message("titles"))["titles"][1]["use"], true);
    c->send("title 2"); // another title: the first one's effect goes
    u = updata();
    EXPECT_EQ(u["title"], "扬州游侠");
    EXPECT_EQ(u["max_mp"], maxMp);
    // Choosing the title already worn takes it off, and the character falls back to the default
    // title.
    c->send("title 2");
    EXPECT_EQ(updata()["title"], "普通百姓");
    c->send("title 9");
    EXPECT_TRUE(c->untilPrefix("没有这个称号"));
    c->send("title -1");
    EXPECT_TRUE(c->untilPrefix("没有这个称号"));
}

TEST_F(SheetTest, EnablingChecksWhatASkillCanReplace)
{
    c->send("enable dodge tiyunzong");
    auto m = c->message("skills");
    ASSERT_TRUE(m);
    EXPECT_EQ((*m)["skills"], (Json{{"id", "dodge"}, {"enable", "tiyunzong"}}));
    c->send("enable unarmed none");
    m = c->message("skills");
    ASSERT_TRUE(m);
    // The reply to "none" says false, while the full skill list further down shows the same state
    // as an empty string.
    EXPECT_EQ((*m)["skills"]["enable"], false);
    // tiyunzong was accepted for dodge above but cannot stand in for force. The next command has
    // its arguments swapped: the basic skill must come first.
    c->send("enable force tiyunzong");
    EXPECT_TRUE(c->untilPrefix("这种技能不能激发"));
    c->send("enable taiji-quan unarmed");
    EXPECT_TRUE(c->untilPrefix("你要激发哪一种基本技能"));
    c->send("skills");
    m = c->message("skills");
    ASSERT_TRUE(m);
    // The two refused commands in between must leave the earlier choice for dodge in place.
    EXPECT_EQ((*m)["skills"]["items"]["dodge"]["enable_skill"], "tiyunzong");
    EXPECT_EQ((*m)["skills"]["items"]["unarmed"]["enable_skill"], "");
    c->send("verify taiji-quan");
    EXPECT_TRUE(c->untilPrefix("「太极拳」"));
}

TEST_F(SheetTest, LessonsSpendPotentialAndMoneyAndKeepAcrossARestart)
{
    // Sent before toTeacher(): a teacher answers only when the character is in the same room.
    c->send("skills zhangmen");
    EXPECT_TRUE(c->untilPrefix("这里没有这位师傅"));
    ASSERT_NO_FATAL_FAILURE(toTeacher());
    c->send("skills zhangmen");
    auto teacher = c->message("master_sk");
    ASSERT_TRUE(teacher);
    EXPECT_EQ((*teacher)["master_sk"]["master"], "zhangmen");
    EXPECT_EQ((*teacher)["master_sk"]["items"]["sword"]["type"], "jiben");

    const std::int64_t pot = score["pot"].get<std::int64_t>();
    const std::int64_t money = score["money"].get<std::int64_t>();
    // The number after "to" is not the level reached: asking for 10 leaves force at level 20. The
    // lesson costs 20 potential and 10 money.
    c->send("learn zhangmen from force to 10");
    // Both texts must stand in the same line, so the level-up text counts only when it comes
    // inside a "write" message.
    EXPECT_TRUE(c->until([](const std::string& l) {
        return l.find("\"write\"") != std::string::npos && l.find("提升到20级！") != std::string::npos;
    })) << "a level-up notice";
    auto reset = c->message("reset_skill");
    ASSERT_TRUE(reset);
    EXPECT_EQ((*reset)["reset_skill"], (Json{{"id", "force"}, {"level", 20}}));
    Json u = updata();
    EXPECT_EQ(u["pot"], pot - 20);
    EXPECT_EQ(u["money"], money - 10);
    EXPECT_EQ(u["family"], "武当派"); // the first lesson of a sect's teacher

    c->send("learn zhangmen from sword to 1"); // not known yet: a new skill
    auto fresh = c->message("new_skill");
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)["new_skill"]["sword"]["level"], 1);
    EXPECT_EQ((*fresh)["new_skill"]["sword"]["enable_skill"], "");
    c->send("learn zhangmen from wuhu-dao to 1");
    EXPECT_TRUE(c->untilPrefix("师傅并不会这种技能"));
    c->send("learn zhangmen from force to 1000");
    EXPECT_TRUE(c->untilPrefix("你要向谁学习什么"));

    c->send("title 1");
    // The result is dropped on purpose: the call waits until the title change has been answered
    // before the world is restarted.
    updata();
    ASSERT_NO_FATAL_FAILURE(restartAndReturn());
    const Json after = ask("score", "score");
    // 22 is 20 for the force lesson and 2 for the sword lesson. The refused lessons for wuhu-dao
    // and for 1000 therefore spent nothing.
    EXPECT_EQ(after["pot"], pot - 22);
    EXPECT_EQ(after["family"], "武当派");
    EXPECT_EQ(after["title"], "武当门人");
    EXPECT_EQ(ask("skills", "skills")["items"]["force"]["level"], 20);
    EXPECT_EQ(ask("title", "titles")[1]["use"], true);
}

TEST_F(SheetTest, MeridianAttemptsUseItemsAndOpenPoints)
{
    c->send("beat -list 带脉");
    auto m = c->message("meridians");
    ASSERT_TRUE(m);
    Json st = (*m)["meridians"];
    EXPECT_EQ(st["location"], 0);
    ASSERT_EQ(st["need"].size(), 2u);
    EXPECT_EQ(st["need"][0], (Json{{"id", "stone_qing"}, {"name", "青灵石"}, {"number", 10}}));
    EXPECT_EQ(st["p"], "40%");

    // How many attempts succeed is not fixed, so the test counts the outcomes and checks how the
    // numbers fit together instead of expecting one result.
    c->send("beat with 带脉 to stone_qing for 10");
    int opened = 0, failed = 0;
    std::optional<Json> removed;
    // Gathers the whole answer: lines that are not JSON objects are skipped without throwing,
    // outcome texts are tallied, and the first "meridians" state ends the wait. The removed items
    // must be reported before that state, or removed stays empty and the ASSERT below fails.
    c->until([&](const std::string& l) {
        Json j = Json::parse(l, nullptr, false);
        if (!j.is_object())
            return false;
        if (j.contains("meridians_write")) {
            const std::string w = j["meridians_write"];
            // The comparison adds 1 when the text is found and 0 otherwise.
            opened += w.find("打通了") != std::string::npos;
            failed += w.find("功亏一篑") != std::string::npos;
        }
        if (j.contains("remove_item"))
            removed = j["remove_item"];
        if (j.contains("meridians")) {
            st = j["meridians"];
            return true;
        }
        return false;
    });
    ASSERT_TRUE(removed);
    EXPECT_EQ((*removed)["target"], "pack");
    const std::int64_t used = (*removed)["data"]["num"];
    // Each attempt uses up one stone, whether it opens a point or fails. With 4 opened and 2
    // failed, used is 6, location is 4 and 4 stones remain.
    EXPECT_EQ(used, opened + failed);
    EXPECT_EQ(st["location"], opened);
    // The run ends early once four points are open; otherwise it goes on until all ten stones are
    // spent.
    EXPECT_TRUE(opened == 4 || used == 10);
    // If all ten were used the stone may be missing from the list, and held() then gives the 0
    // that is expected.
    EXPECT_EQ(held(st, "stone_qing"), 10 - used);
    EXPECT_EQ(st["obtain"].size(), opened > 0 ? 1u : 0u);

    c->send("beat with 带脉 to nothing for 1");
    EXPECT_TRUE(c->until([](const std::string& l) { return l.find("没有可以冲穴") != std::string::npos; }));
    c->send("beat 带脉 -look 五枢");
    EXPECT_TRUE(c->until([](const std::string& l) { return l.find("五枢穴") != std::string::npos; }));
    c->send("beat -list 无此脉");
    EXPECT_TRUE(c->untilPrefix("没有这条经脉"));

    // The state stays across a restart of the world.
    ASSERT_NO_FATAL_FAILURE(restartAndReturn());
    const Json again = ask("beat -list 带脉", "meridians");
    EXPECT_EQ(again["location"], opened);
    EXPECT_EQ(held(again, "stone_qing"), 10 - used);
    // The meridian items are pieces of the backpack, the one owner of the counts.
    const Json pack = ask("pack", "add_item")["data"];
    // The entry may be gone once the last stone is used, so a missing one counts as 0.
    EXPECT_EQ(pack.contains("stone_qing") ? pack["stone_qing"].value("count", std::int64_t(0)) : 0, 10 - used);
    // Another kind of stone, which the attempts did not name, keeps its count.
    EXPECT_EQ(pack["stone_yu"]["count"], 3);
}

} // namespace
} // namespace jhtest
