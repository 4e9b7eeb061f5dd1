// Fights of the development world: against a world character, with skills,
// medicines, target choice and the end; watched by a second player in the
// same room; records kept across a restart, and the medicines are the
// backpack's pieces.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

// Plays whole fights through real client connections and checks the messages each side receives.
// Most tests walk a player to the teacher with atTeacher, start or watch a fight, send commands
// while it runs, and let playOut read on to the closing message. Blows arrive while commands are
// being answered, so the tests wait for a particular key or text instead of the next line. Winning
// is not assumed: where the result matters, the closing text decides what is expected.
class FightsTest : public SandboxTest {
protected:
    // A player standing beside the martial-arts teacher (east of the square).
    std::unique_ptr<GameClient> atTeacher(const std::string& user, const std::string& phone, const std::string& name)
    {
        // The where message is awaited so that the move is complete before the caller sends fight,
        // which needs the teacher in the same room.
        auto c = player(user, phone, name);
        c->send("east");
        EXPECT_TRUE(c->message("where"));
        return c;
    }
    // Messages until the fight is over; the closing message.
    std::optional<Json> playOut(GameClient& c, const std::function<void(const Json&)>& seen = {})
    {
        // Kept for the failure text, to show where the fight stalled. Silence of 5 seconds fails
        // at once, while running through 2000 lines returns an empty result, so callers assert on
        // what they get.
        std::string last;
        for (int i = 0; i < 2000; ++i) {
            auto l = c.line(5000);
            if (!l) {
                ADD_FAILURE() << "no end of the fight after: " << last;
                return std::nullopt;
            }
            last = *l;
            Json j = Json::parse(*l, nullptr, false);
            if (!j.is_object())
                continue;
            // Called before the end is tested, so the callback sees the closing message as well.
            if (seen)
                seen(j);
            if (j.contains("fight_over"))
                return j;
        }
        return std::nullopt;
    }
};

TEST_F(FightsTest, AFightWithSkillsMedicinesAndATargetPlaysToItsEnd)
{
    auto c = atTeacher("fayan", "13800000101", "飞燕");
    c->send("fight jiaotou");
    auto open = c->message("is_fight");
    ASSERT_TRUE(open);
    EXPECT_EQ((*open)["is_fight"], 1);
    auto data = c->message("fight_data");
    ASSERT_TRUE(data);
    const Json& sides = (*data)["fight_data"];
    EXPECT_EQ(sides["me"].size(), 1u);
    EXPECT_TRUE(sides["enemy"].contains("jiaotou"));
    EXPECT_TRUE(sides["enemy"].contains("dizi"));
    auto skills = c->message("perform");
    ASSERT_TRUE(skills);
    EXPECT_EQ((*skills)["perform"]["太极剑"]["cmd"], "perform sword");
    auto meds = c->message("qiyao");
    ASSERT_TRUE(meds);
    EXPECT_EQ((*meds)["neiyao"]["回气丹"]["cmd"], "eat huiqi");

    c->send("north");
    EXPECT_TRUE(c->untilPrefix("你正在战斗中，走不开"));
    c->send("perform sword");
    auto cd = c->message("perform");
    ASSERT_TRUE(cd);
    EXPECT_EQ((*cd)["perform"]["太极剑"]["pfm_cd"], 4000) << cd->dump();
    c->send("eat jinchuang");
    auto eaten = c->message("remove_item");
    ASSERT_TRUE(eaten);
    EXPECT_EQ((*eaten)["remove_item"]["data"]["id"], "jinchuang");
    c->send("hit_appoint dizi");
    auto target = c->message("hit_appoint");
    ASSERT_TRUE(target);
    EXPECT_EQ((*target)["hit_appoint"], "dizi");
    c->send("hit_appoint nobody");
    EXPECT_TRUE(c->untilPrefix("这里没有这个人"));

    bool attacks = false, removed = false, speech = false, breaks = false;
    auto over = playOut(*c, [&](const Json& j) {
        if (j.contains("fight_message")) {
            const Json& m = j["fight_message"];
            attacks = attacks || m.contains("attack");
            speech = speech || m.value("type", "") == "style2";
            breaks = breaks || m.value("message", "").find("<br>") != std::string::npos;
        }
        removed = removed || j.contains("fight_remove_data");
    });
    ASSERT_TRUE(over);
    EXPECT_TRUE(attacks);
    EXPECT_TRUE(breaks);
    auto closed = c->message("is_fight");
    ASSERT_TRUE(closed);
    EXPECT_EQ((*closed)["is_fight"], 0);
    // The status bars show the character's own qi and neili again (of the
    // sheet, not the fight's strength), whatever the fight left.
    auto own = c->message("updata");
    ASSERT_TRUE(own);
    const Json& mine = (*own)["updata"].begin().value();
    EXPECT_EQ(mine, Json::parse(R"({"qi": 100, "max_qi": 100, "mp": 50, "max_mp": 50})")) << own->dump();
    const std::string closing = (*over)["fight_over"];
    if (closing.find("战胜") != std::string::npos)
        EXPECT_TRUE(removed); // the pupil falls before his teacher
    (void)speech;

    // Outside a fight these words are no fight commands.
    c->send("taopao");
    EXPECT_TRUE(c->untilPrefix("没有这个指令"));
}

TEST_F(FightsTest, OnlyCharactersOfferingAFightCanBeFought)
{
    // The storyteller stands in the room where a new character starts, so no walking is needed.
    // The three refusals differ: a character who does not fight, one who is not here, and a uid
    // with no fight to watch.
    auto c = player("gusan", "13800000102", "顾三");
    c->send("fight shuoshu");
    EXPECT_TRUE(c->untilPrefix("说书人摆了摆手"));
    c->send("fight nobody");
    EXPECT_TRUE(c->untilPrefix("这里没有这个人"));
    c->send("watch 12345");
    EXPECT_TRUE(c->untilPrefix("这里没有人在打架"));
}

TEST_F(FightsTest, ASecondPlayerInTheRoomWatchesTheFight)
{
    auto a = atTeacher("halli", "13800000103", "韩立");
    auto b = atTeacher("ivyren", "13800000104", "伊人");
    // The uid is read from the fighter's own sheet because the watcher has to name him by it in
    // look and watch.
    a->send("score");
    auto sheet = a->message("score");
    ASSERT_TRUE(sheet);
    const std::string uid = (*sheet)["score"]["id"];

    a->send("fight jiaotou");
    ASSERT_TRUE(a->message("is_fight"));
    EXPECT_TRUE(b->until([](const std::string& l) { return l.find("打了起来") != std::string::npos; }));
    b->send("look " + uid);
    auto card = b->message("do_Look");
    ASSERT_TRUE(card);
    // While the fight runs, the watch command is the last entry on the fighter's card.
    EXPECT_EQ((*card)["do_Look"]["cmdlist"].back()["cmd"], "watch " + uid);

    b->send("watch " + uid);
    auto watched = b->message("is_fight");
    ASSERT_TRUE(watched);
    // is_fight tells the roles apart: 1 for a fighter, 2 for a watcher, 0 once the fight is over
    // or has been left.
    EXPECT_EQ((*watched)["is_fight"], 2);
    auto data = b->message("fight_data");
    ASSERT_TRUE(data);
    // The watcher gets the fight from the fighter's side, so the me group holds the fighter's uid
    // and not his own.
    EXPECT_TRUE((*data)["fight_data"]["me"].contains(uid));
    EXPECT_TRUE(b->message("updata")); // the blows reach the watcher
    b->send("likai");
    auto left = b->message("is_fight");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["is_fight"], 0);

    // Leaving ended only the watching. The fight goes on, so he can join again and see its end.
    b->send("watch " + uid);
    ASSERT_TRUE(b->message("is_fight"));
    // The fighter flees (or the fight ends first); the watcher sees the end too.
    for (int i = 0; i < 40; ++i)
        a->send("taopao");
    auto end = playOut(*b);
    ASSERT_TRUE(end);
    EXPECT_FALSE((*end)["fight_over"].get<std::string>().empty());
}

// One owner of the item counts: a medicine eaten in a fight is gone from
// the backpack, also after a restart of the world.
TEST_F(FightsTest, RewardsAndTheMedicineUsedUpSurviveARestart)
{
    std::int64_t expBefore = 0;
    bool won = false;
    // Asks the server for the pack every time instead of counting along. It gives -1 when no pack
    // arrives or the item has no count, which matches no expected number.
    const auto carried = [](GameClient& c, const std::string& id) {
        c.send("pack");
        auto pack = c.message("add_item");
        return pack ? (*pack)["add_item"]["data"][id].value("count", std::int64_t(-1)) : -1;
    };
    {
        // The inner block destroys the client, and with it the connection, before the restart.
        auto c = atTeacher("joyce", "13800000105", "乔伊");
        EXPECT_EQ(carried(*c, "jinchuang"), 5);
        c->send("score");
        auto sheet = c->message("score");
        ASSERT_TRUE(sheet);
        expBefore = (*sheet)["score"].value("exp", std::int64_t(0));
        c->send("fight jiaotou");
        ASSERT_TRUE(c->message("qiyao"));
        c->send("eat jinchuang");
        ASSERT_TRUE(c->message("remove_item"));
        // The refused second dose must cost nothing: five pieces less one eaten leave 4, both here
        // and after the restart.
        c->send("eat jinchuang"); // at once: the medicine is still cooling down
        EXPECT_TRUE(c->untilPrefix("你刚吃过药"));
        // No backpack message may arrive between the medicine and the end of the fight.
        auto over = playOut(*c, [](const Json& j) { EXPECT_FALSE(j.contains("add_item")) << j.dump(); });
        ASSERT_TRUE(over);
        won = (*over)["fight_over"].get<std::string>().find("战胜") != std::string::npos;
        EXPECT_EQ(carried(*c, "jinchuang"), 4);
    }
    restart();
    Json l = logins("joyce");
    ASSERT_EQ(l["data"].size(), 1u);
    auto c = enter({l["data"][0]["uid"], l["data"][0]["loginkey"]}, "");
    c->send("score");
    auto sheet = c->message("score");
    ASSERT_TRUE(sheet);
    // A win adds 120 and any other end adds nothing, so from 0 the sheet shows 120 or 0. The value
    // is read after the restart, which proves that it was saved.
    EXPECT_EQ((*sheet)["score"].value("exp", std::int64_t(0)), expBefore + (won ? 120 : 0));
    EXPECT_EQ(carried(*c, "jinchuang"), 4); // one of five was eaten
    c->send("look jinchuang");
    auto card = c->message("popup");
    ASSERT_TRUE(card);
    EXPECT_NE((*card)["popup"]["text"].get<std::string>().find("数量：4"), std::string::npos) << card->dump();
}

} // namespace
} // namespace jhtest
