// What a player sends is text and only text: telnet commands are taken out
// and answered, control characters never reach another player, and no line
// the world writes can hold a second line.
#include "SandboxFixture.h"
#include "Session.h"
#include "Telnet.h"

namespace jhtest {
namespace {

// Takes ints because values such as IAC (255) do not fit a signed char and would be refused in a
// braced char list. Appending one by one also keeps zero bytes, which a string literal passed as a
// C string would lose: the window size 0, 80, 0, 24 needs them.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240, GA = 249;

// Each case runs a new reader, so an option answered in one case cannot silence the answer in the
// next. An unsupported DO must come back as WONT and an unsupported WILL as DONT; a case with an
// empty reply asserts that nothing at all goes back.
TEST(TelnetReader, TakesCommandsOutAndAnswersOnce)
{
    struct Case {
        const char* what;
        std::string in, data, reply;
    } cases[] = {
        {"plain text", "look\r\n", "look\r\n", ""},
        {"agreement to what the world offered", bytes({IAC, DO, 1, IAC, DO, 3, IAC, WILL, 24, IAC, WILL, 31}), "", ""},
        {"an option the world does not do", bytes({IAC, DO, 39, IAC, WILL, 42}), "", bytes({IAC, WONT, 39, IAC, DONT, 42})},
        {"refusals of what the world asked", bytes({IAC, WONT, 24, IAC, DONT, 1}), "", bytes({IAC, DONT, 24, IAC, WONT, 1})},
        {"window size and go-ahead inside text", "l" + bytes({IAC, SB, 31, 0, 80, 0, 24, IAC, SE}) + "oo" + bytes({IAC, GA}) + "k\n",
         "look\n", ""},
        {"a doubled 0xFF is one byte of text", bytes({'a', IAC, IAC, 'b'}), bytes({'a', 255, 'b'}), ""},
        {"an IAC inside a sub-negotiation", bytes({IAC, SB, 24, 0, IAC, IAC, 'x', IAC, SE, 'y'}), "y", ""},
    };
    for (const Case& c : cases) {
        sandbox::TelnetReader r;
        std::string data, reply;
        r.feed(c.in, data, reply);
        EXPECT_EQ(data, c.data) << c.what;
        EXPECT_EQ(reply, c.reply) << c.what;
    }

    // Split anywhere, the same; a repeated offer is not answered again.
    sandbox::TelnetReader r;
    std::string data, reply;
    // These 15 bytes go in as 15 calls, so the reader has to carry a half-read command from one
    // call to the next. The second DO 39 adds nothing to reply, and data and reply must be added
    // to, not overwritten, for "ab" to build up.
    const std::string in = "a" + bytes({IAC, DO, 39, IAC, SB, 31, 0, 1, IAC, SE}) + "b" + bytes({IAC, DO, 39});
    for (char c : in)
        r.feed(std::string_view(&c, 1), data, reply);
    EXPECT_EQ(data, "ab");
    EXPECT_EQ(reply, bytes({IAC, WONT, 39}));
}

TEST(TypedText, LosesEveryControlCharacter)
{
    EXPECT_EQ(sandbox::typedText("say hi\r{\"write\":\"x\"}\rtail"), "say hi{\"write\":\"x\"}tail");
    // Only the ESC (27) of the clear-screen sequence goes; "[2J" is printable and stays as
    // harmless-looking text. Tab, NUL and DEL (127) go too, and nothing is put in their place.
    EXPECT_EQ(sandbox::typedText(bytes({'a', 0, 9, 10, 13, 27, '[', '2', 'J', 127, 'b'})), "a[2Jb");
    // Each of these bytes is 0x80 or above, so a test like c < 32 on a signed char would wrongly
    // drop them.
    const std::string gbk = "\xD6\xD0\xCE\xC4"; // 中文: second bytes stay
    EXPECT_EQ(sandbox::typedText(gbk), gbk);
}

TEST(Session, WritesOnlyWholeSingleLines)
{
    // In the JSON sample the inner \\r\\n is backslashes and letters, not a line break, so escaped
    // breaks are allowed inside a line.
    for (const char* good : {"\r\n", "text\r\n", "{\"a\":\"b\\r\\n\"}\r\n"})
        EXPECT_TRUE(sandbox::Session::oneLine(good)) << good;
    // A lone CR, a lone LF and a full CR LF are each refused before the end, and so is a line
    // ended by LF alone.
    for (const char* bad : {"", "text", "a\rb\r\n", "a\nb\r\n", "text\n", "a\r\nb\r\n"})
        EXPECT_FALSE(sandbox::Session::oneLine(bad)) << bad;
}

class TypedTextTest : public SandboxTest {};

TEST_F(TypedTextTest, APlayersLineBreaksNeverReachAnotherPlayer)
{
    auto a = player("annie", "13800000081", "阿安");
    auto b = player("beata", "13800000082", "阿贝");
    ASSERT_EQ(a->roomName(), b->roomName());
    a->send("say hi\r{\"write\":\"planted\"}\rtail");
    auto heard = b->until([](const std::string& l) { return l.find("说道") != std::string::npos; });
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, "阿安说道：“hi{\"write\":\"planted\"}tail”");
    // The room answer to look serves as an end mark. Had the planted JSON come out as its own
    // line, the wait would meet it first, so its absence is shown without sitting out a timeout.
    b->send("look");
    auto next = b->until([](const std::string& l) { return l.find("planted") != std::string::npos || l.rfind("{\"room\"", 0) == 0; });
    ASSERT_TRUE(next);
    EXPECT_EQ(next->rfind("{\"room\"", 0), 0u) << "no second line came out of the text: " << *next;
}

TEST_F(TypedTextTest, ALineOfExactlyTheLimitIsTaken)
{
    auto p = player("limit", "13800000083", "限长");
    // 8 KiB with its command, ended by CR LF as a text client ends it.
    p->sendRaw("say " + std::string(sandbox::Session::kMaxLine - 4, 'y') + "\r\n");
    // "say " is 4 characters, so with kMaxLine - 4 letters the line is exactly kMaxLine long and
    // CR LF is not counted. The reply comes from the say command, which shows that the line got
    // through.
    EXPECT_TRUE(p->until([](const std::string& s) { return s == "你说的话太长了。"; }));
    p->send("look");
    EXPECT_TRUE(p->message("room")) << "still connected";
    // One letter more makes the line kMaxLine + 1. Now the notice is about the command itself, and
    // the connection is closed after it.
    p->sendRaw("say " + std::string(sandbox::Session::kMaxLine - 3, 'y') + "\r\n");
    EXPECT_TRUE(p->untilPrefix("指令太长"));
    EXPECT_TRUE(p->closedWithin());
}

TEST_F(TypedTextTest, ATelnetClientLogsInWithItsDefaultAnswers)
{
    registerAccount("telnet", "13800000084");
    Login l = newCharacter("telnet");
    GameClient c(mSandbox->gamePort());
    ASSERT_TRUE(c.until([](const std::string& s) { return s.find("验证账号：") != std::string::npos; }));
    // What a common telnet client sends back to the opening, then the account.
    c.sendRaw(bytes({IAC, DO, 1, IAC, DO, 3, IAC, WILL, 24, IAC, WILL, 31, IAC, SB, 31, 0, 80, 0, 24, IAC, SE,
                     IAC, WILL, 39}) + l.uid + "|" + l.key + "\r\n");
    // Reaching the token prompt shows that the option bytes stuck to the front of the uid were
    // removed first.
    ASSERT_TRUE(c.until([](const std::string& s) { return s.find("登录信息确认：") != std::string::npos; }));
    c.sendRaw(mToken + "\r\n");
    auto named = c.until([](const std::string& s) { return s.find("new_register") != std::string::npos || s.find("is_logind") != std::string::npos; });
    EXPECT_TRUE(named) << "the account and token steps passed";
}

} // namespace
} // namespace jhtest
