// The game server: handshake, new character, moving, looking, chat and the
// scripted replies of the world.
#include "SandboxFixture.h"

namespace jhtest {
namespace {

// Drives the game server as a client would, from the raw handshake to chat between two players.
// Apart from the first test, which sends each login step by hand, characters come from the fixture
// already standing in the starting room. A command is sent first and its answer then picked out by
// JSON key or text, since other lines may come in between. Position matters throughout: later
// steps in a test rely on where earlier ones left the character, and one test checks that the
// place outlasts a restart.
class GameTest : public SandboxTest {};

// The next chat message on channel ch, skipping other lines.
std::optional<Json> chatOn(GameClient& c, const std::string& ch)
{
    // Holds the whole message and not just the chat object, so callers still index it by "chat".
    // It stays empty if no such row arrives in time.
    std::optional<Json> found;
    c.until([&](const std::string& l) {
        Json j = Json::parse(l, nullptr, false);
        if (j.is_object() && j.contains("chat") && j["chat"].value("ch", "") == ch) {
            found = j;
            return true;
        }
        return false;
    });
    return found;
}

TEST_F(GameTest, HandshakeNewCharacterAndFirstRoom)
{
    registerAccount("henry", "13800000010");
    Login l = newCharacter("henry");
    // A bare client instead of the fixture's enter, so that every prompt of the login can be
    // checked in its order: account, token, then the name.
    GameClient c(mSandbox->gamePort());
    auto first = c.line();
    ASSERT_TRUE(first);
    ASSERT_FALSE(c.firstRaw.empty());
    // Cast because plain char may be signed, in which case the byte would compare as -1 and not as
    // 0xFF. The assert above makes sure there is a first byte to look at.
    EXPECT_EQ(static_cast<unsigned char>(c.firstRaw[0]), 0xFF);
    EXPECT_EQ(c.firstRaw.substr(c.firstRaw.size() - 2), "\r\n");
    EXPECT_EQ(c.line(), "验证账号：");
    c.send(l.uid + "|" + l.key);
    EXPECT_EQ(c.line(), "登录信息确认：");
    c.send(mToken);
    auto logind = c.message("is_logind");
    ASSERT_TRUE(logind);
    EXPECT_EQ((*logind)["is_logind"], "1");
    auto reg = c.message("new_register");
    ASSERT_TRUE(reg);
    // The value 1 asks for a name and 2 confirms the one given, so both stages arrive under the
    // same key.
    EXPECT_EQ((*reg)["new_register"], 1);

    c.send("other things"); // not a name record: asked again
    EXPECT_TRUE(c.untilPrefix("请先为你的角色取一个名字"));
    // This has the right three fields, but the name contains markup and is refused like a
    // malformed record. The session stays open and the next attempt succeeds.
    c.send("<b>坏</b>|男性|3");
    EXPECT_TRUE(c.untilPrefix("请先为你的角色取一个名字"));
    c.send("令狐|女性|2");
    auto named = c.message("new_register");
    ASSERT_TRUE(named);
    EXPECT_EQ((*named)["new_register"], 2);
    auto city = c.message("city");
    ASSERT_TRUE(city);
    EXPECT_EQ((*city)["city"], "yangzhou");
    auto room = c.message("where");
    ASSERT_TRUE(room);
    EXPECT_EQ((*room)["where"], "0,0");
    EXPECT_EQ((*room)["room"]["name"], "扬州-中央广场");
    EXPECT_TRUE((*room)["room"]["desc"].is_string());
    EXPECT_TRUE((*room)["items"].contains("shuoshu"));
    EXPECT_FALSE((*room)["room_but"].empty());
    EXPECT_FALSE((*room)["room_item"].empty());

    // The name is taken now: a second character cannot have it.
    registerAccount("henry2", "13800000011");
    GameClient d(mSandbox->gamePort());
    Login l2 = newCharacter("henry2");
    // These two results are not checked on their own: if the login stalls, no new_register arrives
    // and the assert below fails.
    d.untilPrefix("验证账号：");
    d.send(l2.uid + "|" + l2.key);
    d.untilPrefix("登录信息确认：");
    d.send(mToken);
    ASSERT_TRUE(d.message("new_register"));
    // Sex and the last field differ from the first character's, so the name alone causes the
    // refusal.
    d.send("令狐|男性|1");
    EXPECT_TRUE(d.untilPrefix("这个名字已经有人用了"));
}

TEST_F(GameTest, WalkingFollowsTheLinksAndAcrossAreas)
{
    auto c = player("iris", "13800000012", "行者");
    struct Step {
        const char* cmd;
        // Each step starts where the one before ended: north, east and southwest make a triangle
        // back to 0,0. The refused northwest leaves the character there, so the two steps east
        // reach 1,0 and 2,0. North lowers the second number, and e is accepted as short for east.
        const char* where; // nullptr: refused
    } steps[] = {
        {"north", "0,-1"}, {"east", "1,-1"}, {"southwest", "0,0"}, // three links, one of them diagonal
        {"northwest", nullptr}, // no link
        {"e", "1,0"}, {"e", "2,0"},
    };
    for (const Step& s : steps) {
        c->send(s.cmd);
        if (s.where) {
            auto m = c->message("where");
            ASSERT_TRUE(m) << s.cmd;
            EXPECT_EQ((*m)["where"], s.where) << s.cmd;
        } else {
            // A refusal is a plain text line, compared whole, and not a where message.
            EXPECT_TRUE(c->until([](const std::string& l) { return l == "这个方向没有出路。"; })) << s.cmd;
        }
    }
    c->send("east"); // the gate to the mountain
    // Crossing into another area announces the new city before the room, so the two are read in
    // that order.
    auto city = c->message("city");
    ASSERT_TRUE(city);
    EXPECT_EQ((*city)["city"], "wudang");
    auto arrived = c->message("where");
    ASSERT_TRUE(arrived);
    EXPECT_EQ((*arrived)["room"]["name"], "武当-山门");

    c->send("recall back");
    auto home = c->message("where");
    ASSERT_TRUE(home);
    EXPECT_EQ((*home)["room"]["name"], "扬州-客栈");
    c->send("recall family");
    auto sect = c->message("where");
    ASSERT_TRUE(sect);
    EXPECT_EQ((*sect)["room"]["name"], "武当-紫霄宫");

    // The position survives a restart of the world.
    c.reset();
    restart();
    Json l = logins("iris");
    ASSERT_EQ(l["data"].size(), 1u);
    EXPECT_EQ(l["data"][0]["name"], "行者");
    // The name is left empty because this character already has one.
    auto again = enter({l["data"][0]["uid"], l["data"][0]["loginkey"]}, "");
    EXPECT_EQ(again->roomName(), "武当-紫霄宫");
}

TEST_F(GameTest, ConversationLookAndScriptedReplies)
{
    auto c = player("jack", "13800000013", "听众");
    // select on a character in the world opens a small popup with his commands, while look gives
    // the full card with his values.
    c->send("select shuoshu");
    auto popup = c->message("popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ((*popup)["popup"]["label"], "说书人");
    ASSERT_TRUE((*popup)["popup"]["cmdlist"].is_array());
    EXPECT_EQ((*popup)["popup"]["cmdlist"].size(), 8u);

    c->send("look shuoshu");
    auto look = c->message("do_Look");
    ASSERT_TRUE(look);
    for (const char* k : {"name", "long", "sex", "icon", "qi", "max_qi", "neili", "max_neili", "cmdlist"})
        EXPECT_TRUE((*look)["do_Look"].contains(k)) << k;

    // Pairs each command with the key its answer must carry. The storyteller's topics cover the
    // different reply forms, and the last rows show that objects and the player's own panels
    // answer in the same way.
    struct Case {
        const char* cmd;
        const char* key;
    } cases[] = {
        {"ask shuoshu news", "popup_2"},       {"ask shuoshu story", "item_long"},
        {"ask shuoshu request", "cmd_input"},  {"ask shuoshu tell 英雄", "write"},
        {"ask shuoshu tip", "Json_cmds_to"},   {"ask shuoshu give 10", "write_1"},
        {"look shibei", "item_long"},          {"score", "score"},
        {"skills", "skills"},                  {"quest", "task"},
    };
    for (const Case& k : cases) {
        c->send(k.cmd);
        auto m = c->message(k.key);
        ASSERT_TRUE(m) << k.cmd;
    }
    c->send("ask shuoshu request");
    auto prompt = c->message("cmd_input");
    ASSERT_TRUE(prompt);
    const std::string ask = prompt->at("cmd_input").get<std::string>();
    EXPECT_EQ(std::count(ask.begin(), ask.end(), '|'), 1); // prompt|command, as the client splits it
    EXPECT_NE(ask.find("#text"), std::string::npos);
    c->send("score");
    auto sc = c->message("score");
    EXPECT_EQ((*sc)["score"]["name"], "听众");
    c->send("skills");
    EXPECT_TRUE(c->message("skills")->at("skills").contains("items"));

    c->send("north");
    // Waits for the move to finish, so that the question is asked from the next room and not while
    // he is still within reach.
    c->message("where");
    c->send("ask shuoshu story"); // he is not here
    EXPECT_TRUE(c->until([](const std::string& l) { return l == "这里没有这个人。"; }));
    c->send("team"); // a panel of a later wave answers with its empty form
    EXPECT_TRUE(c->message("team"));
    // This command is known but has no function yet and says so, unlike team, which has a panel,
    // and unlike the last one, which is not a command at all.
    c->send("gift");
    EXPECT_TRUE(c->until([](const std::string& l) { return l == "开发世界里还没有这个功能。"; }));
    c->send("fly away");
    EXPECT_TRUE(c->untilPrefix("没有这个指令"));
}

TEST_F(GameTest, PlayersSeeEachOthersChatAndComings)
{
    // The first player has to be in the room before the second enters, or he would miss the
    // arrival line.
    auto a = player("kate", "13800000014", "甲");
    auto b = player("liam", "13800000015", "乙");
    EXPECT_TRUE(a->until([](const std::string& l) { return l.find("乙来到了这里") != std::string::npos; }));

    struct Case {
        const char* channel;
        const char* expectCh;
    } cases[] = {{"chat", "chat"}, {"fam", "fam"}, {"es", "es"}, {"party", "party"}, {"tm", "tm"}, {"rumor", "rumor"}};
    for (const Case& k : cases) {
        b->send(std::string(k.channel) + " 你好 " + k.channel);
        // The speaker gets his own row back just like the listener. Both are read before the next
        // channel is used, so rows of different channels cannot be mixed up.
        for (GameClient* who : {a.get(), b.get()}) {
            auto m = chatOn(*who, k.expectCh);
            ASSERT_TRUE(m) << k.channel;
            const Json& chat = (*m)["chat"];
            EXPECT_EQ(chat["ch"], k.expectCh);
            // The channel word is cut off and only the text after it is passed on: "chat 你好 chat"
            // arrives as "你好 chat".
            EXPECT_EQ(chat["content"], std::string("你好 ") + k.channel);
            EXPECT_TRUE(chat["time"].is_number_integer());
            for (const char* f : {"pd_name", "name", "uid", "sex", "icon"})
                EXPECT_TRUE(chat.contains(f)) << f;
        }
    }
    // The uid comes from the account's character list, since select names a player by uid.
    b->send("select " + logins("kate")["data"][0]["uid"].get<std::string>());
    auto seen = b->message("do_Look");
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["do_Look"]["name"], "甲");
    a->send("north");
    ASSERT_TRUE(a->message("where"));
    b->send("select " + logins("kate")["data"][0]["uid"].get<std::string>());
    EXPECT_TRUE(b->message("do_Look")); // from a chat row: found wherever she stands

    // Destroying the client drops the connection without any farewell command, and that alone must
    // bring the leaving line.
    b.reset(); // leaving is a system line for everyone left
    auto sys = a->until([](const std::string& l) { return l.find("乙离开了江湖") != std::string::npos; });
    ASSERT_TRUE(sys);
    EXPECT_EQ(Json::parse(*sys)["chat"]["ch"], "system");
}

} // namespace
} // namespace jhtest
