// Bad peers: wrong keys and tokens, garbage, over-long lines and clients that
// vanish mid-line never stop the world nor touch other players.
#include "GameServer.h"
#include "SandboxFixture.h"

namespace jhtest {
namespace {

class RobustnessTest : public SandboxTest {
protected:
    // A bystander who must keep working through it all.
    void expectBystanderFine(GameClient& b)
    {
        b.send("look");
        auto room = b.message("room");
        ASSERT_TRUE(room);
        b.send("chat 还在");
        EXPECT_TRUE(b.until([](const std::string& l) { return l.find("还在") != std::string::npos; }));
        Json l = getJson("/vorn/validation.php");
        EXPECT_TRUE(l.value("validation", false));
    }
};

TEST_F(RobustnessTest, RefusedLogins)
{
    auto bystander = player("mona", "13800000020", "旁观");
    bystander->send("north");
    ASSERT_TRUE(bystander->message("where"));
    registerAccount("nick", "13800000021");
    Login l = newCharacter("nick");

    struct Case {
        const char* what;
        std::string account;
        std::string token;
        const char* refusal;
    } cases[] = {
        {"wrong key", l.uid + "|" + md5("guess"), mToken, "账号验证失败"},
        {"someone else's uid", "10001|" + l.key, mToken, "账号验证失败"},
        {"no bar", l.uid + l.key, mToken, "账号验证失败"},
        {"garbage", std::string("\x81\xff{}|||", 7), mToken, "账号验证失败"},
        {"wrong token", l.uid + "|" + l.key, "JIANGHU-DEV-LOGIN-TOKEN-00000002", "登录信息确认失败"},
        {"empty token", l.uid + "|" + l.key, "", "登录信息确认失败"},
    };
    for (const Case& k : cases) {
        GameClient c(mSandbox->gamePort());
        ASSERT_TRUE(c.untilPrefix("验证账号：")) << k.what;
        c.send(k.account);
        const bool keyOk = std::string(k.refusal) != "账号验证失败";
        if (keyOk) {
            ASSERT_TRUE(c.untilPrefix("登录信息确认：")) << k.what;
            c.send(k.token);
        }
        EXPECT_TRUE(c.untilPrefix(k.refusal)) << k.what;
        EXPECT_TRUE(c.closedWithin()) << k.what;
    }
    expectBystanderFine(*bystander);
    // The bystander's state is untouched.
    EXPECT_EQ(bystander->roomName(), "扬州-北大街");
}

TEST_F(RobustnessTest, OverlongLinesAndVanishingClients)
{
    auto bystander = player("olga", "13800000022", "路人");

    {   // before the handshake
        GameClient c(mSandbox->gamePort());
        c.sendRaw(std::string(20000, 'a'));
        EXPECT_TRUE(c.untilPrefix("指令太长"));
        EXPECT_TRUE(c.closedWithin());
    }
    {   // a logged-in player, line split over many writes
        auto p = player("paul", "13800000023", "话痨");
        for (int i = 0; i < 10; ++i)
            p->sendRaw("chat " + std::string(1000, 'x'));
        EXPECT_TRUE(p->untilPrefix("指令太长"));
        EXPECT_TRUE(p->closedWithin());
    }
    {   // a long chat line that still fits is refused politely, the connection stays
        auto q = player("quin", "13800000024", "长舌");
        q->send("chat " + std::string(3000, 'y'));
        EXPECT_TRUE(q->until([](const std::string& s) { return s == "你说的话太长了。"; }));
        q->send("look");
        EXPECT_TRUE(q->message("room"));
        q->send("\x01\x02\xff\xfe junk {\"json\":1}");
        q->send("select");
        q->send("look nobody");
        EXPECT_TRUE(q->until([](const std::string& s) { return s == "你要看什么？"; }));
    }
    for (int i = 0; i < 5; ++i) { // gone in the middle of a line, at every stage
        GameClient c(mSandbox->gamePort());
        c.line();
        c.sendRaw("100");
        c.close();
    }
    {
        registerAccount("rita", "13800000025");
        Login l = newCharacter("rita");
        GameClient c(mSandbox->gamePort());
        c.untilPrefix("验证账号：");
        c.send(l.uid + "|" + l.key);
        c.untilPrefix("登录信息确认：");
        c.sendRaw("JIANGHU-DEV");
        c.close();
    }
    expectBystanderFine(*bystander);
}

// The world's clock stands still unless the test moves it.
class HandshakeClockTest : public SandboxTest {
protected:
    HandshakeClockTest() { mClock = [] { return std::int64_t{1'700'000'000}; }; }
};

TEST_F(HandshakeClockTest, AConnectionThatNeverEntersIsCutOffAfterAMinute)
{
    registerAccount("tara", "13800000027");
    const Login l = newCharacter("tara");
    enum Stage { Account, Token, Naming };
    for (Stage stage : {Account, Token, Naming}) {
        GameClient c(mSandbox->gamePort());
        ASSERT_TRUE(c.untilPrefix("验证账号："));
        if (stage >= Token) {
            c.send(l.uid + "|" + l.key);
            ASSERT_TRUE(c.untilPrefix("登录信息确认："));
        }
        if (stage >= Naming) {
            c.send(mToken);
            ASSERT_TRUE(c.message("new_register"));
        }
        advanceClock(sandbox::GameServer::kHandshakeLimit - 1);
        EXPECT_FALSE(c.closedWithin(1500)) << "stage " << stage << ": a second before the limit";
        advanceClock(1);
        EXPECT_TRUE(c.untilPrefix("登录超时。")) << "stage " << stage;
        EXPECT_TRUE(c.closedWithin()) << "stage " << stage;
    }
    // A player in the world has no such limit.
    auto p = enter(l, "守时");
    advanceClock(10 * sandbox::GameServer::kHandshakeLimit);
    EXPECT_FALSE(p->closedWithin(1500));
    EXPECT_EQ(p->roomName(), "扬州-中央广场");
}

// A world whose game connections may queue 256 KiB together.
class OutgoingLimitTest : public SandboxTest {
protected:
    OutgoingLimitTest() { mOutgoingLimit = 256 * 1024; }
};

TEST_F(OutgoingLimitTest, AllQueuesTogetherAreBoundedAndTheSlowestReaderGoesFirst)
{
    auto talker = player("uma1", "13800000090", "话多");
    registerAccount("vic1", "13800000091");
    auto stalled = enter(newCharacter("vic1"), "早停", 4096);
    registerAccount("wes1", "13800000092");
    auto late = enter(newCharacter("wes1"), "晚停", 4096);
    // Every chat line goes to all three: some 230 KB to each, less than the limit.
    auto flood = [&](const std::string& tag) {
        for (int i = 0; i < 300; ++i)
            talker->send("chat " + tag + std::string(560, 'x'));
        talker->send("chat " + tag + "-end");
        ASSERT_TRUE(talker->until([&](const std::string& l) { return l.find(tag + "-end") != std::string::npos; }, 20000));
    };
    auto saw = [](GameClient& c, const std::string& text) {
        return c.until([&](const std::string& l) { return l.find(text) != std::string::npos; }, 20000).has_value();
    };
    // The first reader stops at once; the second keeps up through the first flood, then stops too.
    ASSERT_NO_FATAL_FAILURE(flood("one"));
    ASSERT_TRUE(saw(*late, "one-end"));
    ASSERT_NO_FATAL_FAILURE(flood("two"));
    // Together their backlogs passed the limit: the larger one is dropped, the other reader loses nothing.
    EXPECT_TRUE(saw(*late, "two-end"));
    EXPECT_TRUE(stalled->closedWithin(5000));
    EXPECT_EQ(talker->roomName(), "扬州-中央广场");
}

TEST_F(RobustnessTest, GarbageOnTheHttpPort)
{
    for (const std::string junk : {std::string("\x00\xff\xfeGARBAGE\r\n\r\n", 15), std::string("GET /vorn/login.php?user=", 25),
                                   "GET " + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n"}) {
        asio::io_context io;
        asio::ip::tcp::socket s(io);
        s.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(mSandbox->httpPort())});
        asio::error_code ec;
        asio::write(s, asio::buffer(junk), ec);
        s.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
        char buf[256];
        s.read_some(asio::buffer(buf), ec); // whatever it answers, it answers
    }
    EXPECT_TRUE(getJson("/vorn/validation.php").value("validation", false));
    auto missing = get("/vorn/nothing.php");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(RobustnessTest, ASecondLoginReplacesTheFirst)
{
    registerAccount("sam1", "13800000026");
    Login l = newCharacter("sam1");
    auto first = enter(l, "重影");
    auto second = enter(l, "");
    EXPECT_TRUE(first->until([](const std::string& s) { return s == "你的角色在别处登录了。"; }));
    EXPECT_TRUE(first->closedWithin());
    second->send("look");
    auto room = second->message("room");
    ASSERT_TRUE(room);
    EXPECT_FALSE((*room)["items"].contains(l.uid)); // no ghost of the first session
}

} // namespace
} // namespace jhtest
