// The residents' chatter: lines on every channel in the shape of players'
// chat, cross-server rows with their server, and silence when it is off.
#include "Chatter.h"
#include "SandboxFixture.h"

#include <map>
#include <set>

namespace jhtest {
namespace {

// Checks the residents' chatter from four sides: through a client of a running sandbox, in the
// line generator alone, in the parser of its data, and in the options for interval and seed.
// Client tests read rows through residentChat and differ in who sets the pace: Chattering shortens
// the interval, while ChatterOff draws lines with chatterNow. The channel set below is the shared
// yardstick, both for the rows heard and for what one round of the generator must cover.
const std::set<std::string> kChannels = {"chat", "fam", "es", "party", "tm", "rumor", "system"};

// The next chat message that a resident said (not a player's, not a coming or going).
std::optional<Json> residentChat(GameClient& c, const std::string& playerUid, int timeoutMs = 3000)
{
    // Filled by the callback, so it stays empty when the time runs out, and callers must test it
    // before use. A uid that matches nobody, such as "none", switches the player filter off and
    // lets the player's own rows through.
    std::optional<Json> found;
    c.until(
        [&](const std::string& l) {
            // Parsing without exceptions turns a plain text line into a discarded value, which is
            // no object and is skipped.
            Json j = Json::parse(l, nullptr, false);
            if (!j.is_object() || !j.contains("chat"))
                return false;
            const std::string content = j["chat"].value("content", "");
            if (j["chat"].value("uid", "") == playerUid || content.find("江湖。") != std::string::npos)
                return false;
            found = j["chat"];
            return true;
        },
        timeoutMs);
    return found;
}

sandbox::World loadWorld()
{
    sandbox::World w;
    std::string error;
    EXPECT_TRUE(w.load(JH_SANDBOX_WORLD_DIR, error)) << error;
    return w;
}

class Chattering : public SandboxTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp. The value is in seconds:
    // 0.002 gives waits of about 1 to 4 ms, by the bounds tested on nextWaitMs below.
    Chattering() { mChatterInterval = 0.002; }
};

class ChatterOff : public SandboxTest {}; // lines only when a test asks for one

TEST_F(Chattering, ResidentsTalkOnEveryChannelLikePlayers)
{
    registerAccount("olga", "13800000040");
    Login l = newCharacter("olga");
    auto c = enter(l, "独行");
    std::set<std::string> channels, sexes;
    bool faceless = false;
    // Ends as soon as all channels, both sexes and a faceless speaker have been heard. The cap of
    // 2000 rows stops an endless wait, and the checks after the loop then tell which of the three
    // was missing.
    for (int i = 0; i < 2000 && !(channels == kChannels && sexes.size() == 2 && faceless); ++i) {
        auto m = residentChat(*c, l.uid);
        ASSERT_TRUE(m) << "no resident spoke; heard so far " << channels.size() << " channels";
        const Json& chat = *m;
        const std::string ch = chat.value("ch", "");
        ASSERT_TRUE(kChannels.count(ch)) << chat.dump();
        channels.insert(ch);
        EXPECT_TRUE(chat["time"].is_number_integer());
        EXPECT_FALSE(chat.value("content", "").empty());
        EXPECT_FALSE(chat.value("pd_name", "").empty()) << chat.dump();
        for (const char* f : {"uid", "name", "sex", "icon", "title"})
            ASSERT_TRUE(chat.contains(f) && chat[f].is_string()) << f << " " << chat.dump();
        EXPECT_EQ(chat.contains("server"), ch == "es") << chat.dump();
        // These two channels have no personal speaker, so the row carries uid 0 and a neutral sex.
        // The continue keeps them out of the speaker checks and out of the collected sexes.
        if (ch == "system" || ch == "rumor") {
            EXPECT_EQ(chat["uid"], "0");
            EXPECT_EQ(chat["sex"], "无");
            continue;
        }
        EXPECT_NE(chat["uid"], "0");
        // Compared as numbers, since as text "9" would sort after "10".
        EXPECT_LT(std::stoll(chat["uid"].get<std::string>()), std::stoll(l.uid)); // never a player's uid
        // A speaker with icon "0" counts only as faceless, so both sexes must turn up among
        // speakers with a portrait.
        if (chat["icon"] == "0")
            faceless = true;
        else
            sexes.insert(chat["sex"].get<std::string>());
    }
    EXPECT_EQ(channels, kChannels);
    EXPECT_EQ(sexes, (std::set<std::string>{"男性", "女性"}));
    EXPECT_TRUE(faceless);
}

TEST_F(ChatterOff, CrossServerRowsNameTheSpeakersServer)
{
    registerAccount("pete", "13800000041");
    Login l = newCharacter("pete");
    auto c = enter(l, "远客");

    c->send("es 各区的朋友好");
    // No uid equals "none", so the row returned is the player's own.
    auto own = residentChat(*c, "none");
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)["uid"], l.uid);
    EXPECT_EQ((*own)["server"], "江湖一区");
    c->send("chat 本区的朋友好");
    auto local = residentChat(*c, "none");
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->contains("server"));

    // The residents' turn, line by line: every round of lines visits each channel once.
    std::map<std::string, std::string> servers; // speaker -> server
    std::string someone;
    // 140 turns over seven channels make 20 rounds, so about 20 es rows to meet three speakers.
    // Reading one row after each turn keeps turn and row paired. A speaker heard twice just
    // overwrites his entry.
    for (int i = 0; i < 140 && servers.size() < 3; ++i) {
        mSandbox->chatterNow();
        auto m = residentChat(*c, l.uid);
        ASSERT_TRUE(m);
        if ((*m)["ch"] == "es") {
            servers[(*m)["name"]] = (*m).value("server", "");
            someone = (*m)["uid"];
        }
    }
    const std::map<std::string, std::string> expected = {
        {"慕容飞雪", "江湖二区"}, {"欧阳烈", "江湖三区"}, {"无名樵夫", "江湖一区"}, // the last one lives here
    };
    EXPECT_EQ(servers, expected);

    // A resident's portrait in a chat row opens his look panel.
    c->send("select " + someone);
    auto look = c->message("do_Look");
    ASSERT_TRUE(look);
    EXPECT_TRUE(servers.count((*look)["do_Look"].value("name", "")));
}

TEST_F(ChatterOff, ResidentsKeepQuietWhenChatterIsOff)
{
    registerAccount("quin", "13800000042");
    Login l = newCharacter("quin");
    auto c = enter(l, "静听");
    // The answer to who shows that the session is alive, so the silence after it cannot come from
    // a dead connection.
    c->send("who");
    ASSERT_TRUE(c->untilPrefix("江湖中的人物"));
    EXPECT_FALSE(residentChat(*c, l.uid, 300)); // hundreds of ticks at the tests' usual pace
}

TEST(Chatter, RoundsVisitEveryChannelAndRepeatForASeed)
{
    sandbox::World w = loadWorld();
    // The round loop below draws once per channel, which is a full round only if the world has
    // exactly as many channels as the set.
    ASSERT_EQ(w.chatter().size(), kChannels.size());
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        sandbox::Chatter a(w.chatter(), seed), b(w.chatter(), seed);
        for (int round = 0; round < 3; ++round) {
            // Emptied for each round: seven draws that yield seven different codes leave no room
            // for a repeat within the round.
            std::set<std::string> seen;
            for (std::size_t i = 0; i < kChannels.size(); ++i) {
                auto x = a.next();
                auto y = b.next();
                ASSERT_TRUE(x && y);
                EXPECT_EQ(*x->text, *y->text);
                seen.insert(x->channel->code);
            }
            EXPECT_EQ(seen, kChannels) << "seed " << seed << " round " << round;
        }
        for (double interval : {0.002, 20.0}) {
            const long long ms = a.nextWaitMs(interval);
            // The wait lies between one and two intervals, with 1 ms of slack below for rounding:
            // 20 s allows 19999 to 40000 ms.
            EXPECT_GE(ms, static_cast<long long>(interval * 1000) - 1);
            EXPECT_LE(ms, static_cast<long long>(interval * 2000));
        }
    }
    std::vector<sandbox::ChatterChannel> none;
    EXPECT_FALSE(sandbox::Chatter(none, 1).next());
}

TEST(Chatter, BrokenChatterDataIsRefusedWithAReason)
{
    // One broken rule per row: an unknown channel, a uid outside the residents' range, a speaker
    // without lines, an unknown sex, and one uid used under two names on two channels. The reason
    // is a fragment that the error text must contain.
    struct Case {
        const char* doc;
        const char* reason;
    } cases[] = {
        {R"({"shout": [{"lines": ["x"]}]})", "shout"},
        {R"({"chat": [{"uid": "10001", "name": "冒名", "lines": ["x"]}]})", "uid"},
        {R"({"chat": [{"uid": "5001", "name": "甲", "lines": []}]})", "without lines"},
        {R"({"chat": [{"uid": "5001", "name": "甲", "sex": "妖", "lines": ["x"]}]})", "sex"},
        {R"({"chat": [{"uid": "5001", "name": "甲", "lines": ["x"]}], "fam": [{"uid": "5001", "name": "乙", "lines": ["y"]}]})", "5001"},
    };
    for (const Case& k : cases) {
        std::vector<sandbox::ChatterChannel> out;
        std::string error;
        EXPECT_FALSE(sandbox::parseChatter(Json::parse(k.doc), out, error)) << k.doc;
        EXPECT_NE(error.find(k.reason), std::string::npos) << error;
    }
}

TEST(Options, ChatterInterval)
{
    std::string error;
    auto plain = sandbox::parseOptions({"--data", "d"}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->chatterInterval, 20);
    struct Case {
        const char* value;
        std::optional<double> seconds;
    } cases[] = {{"0", 0.0}, {"0.05", 0.05}, {"30", 30.0}, {"-1", {}}, {"abc", {}}, {"1e9", {}}, {"nan", {}}, {"", {}}};
    // An empty optional means the value must be refused, as for nan and 1e9, which do read as
    // numbers. The assert makes both sides agree, so k.seconds holds a value whenever o does.
    for (const Case& k : cases) {
        auto o = sandbox::parseOptions({"--data", "d", "--chatter-interval", k.value}, error);
        ASSERT_EQ(o.has_value(), k.seconds.has_value()) << k.value;
        if (o)
            EXPECT_DOUBLE_EQ(o->chatterInterval, *k.seconds) << k.value;
    }
    auto seeded = sandbox::parseOptions({"--data", "d", "--chatter-seed", "42"}, error);
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->chatterSeed, 42u);
    EXPECT_FALSE(sandbox::parseOptions({"--data", "d", "--chatter-seed", "x"}, error));
}

} // namespace
} // namespace jhtest
