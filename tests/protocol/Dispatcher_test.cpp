/*
 * Server lines are fed in as text or raw bytes, and the tests check what the client does with
 * them: handler calls, changed records in Data::me, shown text and log lines. A typical test
 * records handlers, passes lines to the parser, calls Frame() to run what was queued, and then
 * compares. Record steps act while a message is dispatched, whereas handlers wait for the frame,
 * so their effects can be checked separately. The last three tests use a real MudSocket against a
 * local server and check its answers on the wire or the text that arrives through it.
 */
#include "NoScene.h"
#include "ProtocolSupport.h"
#include "common/LogCapture.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "core/Settings.h"
#include "protocol/Dispatch.h"
#include "protocol/Dispatcher.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "protocol/codec/Gbk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLoggingCategory>

namespace {

// Dispatches lines without a scene: handlers record what they were given,
// plain text is caught through the fight-log diversion.
class Dispatching : public jhtest::NoScene {
protected:
    void SetUp() override
    {
        NoScene::SetUp();
        // A friend test lowers this shared limit to 2, so it is set again here and no test depends
        // on which one ran before.
        steps::Friend_max_message = 50;
        // The typewriter's pauses become no-ops, so the new_register test does not wait in real
        // time.
        InIt::Set_Reg_Text_Sleep([](int) {});
    }

    // Records "key" (or "key/sub") for every call of these keys' handlers.
    void Record(std::initializer_list<const char*> keys)
    {
        for (const char* k : keys)
            KeyTable::SetHandler(k, [this](const Handler::Args& a) {
                // A sub-key call is told apart by its suffix: key "friend" with sub-key "data" is
                // recorded as "friend/data", a plain "room" as "room".
                calls << QString::fromStdString(a.Sub().empty() ? a.Key() : a.Key() + "/" + a.Sub());
                args.push_back(a);
            });
    }
    // Takes text that is already UTF-8. Tests of the byte decoding call Main::Parsing with GBK
    // bytes instead.
    void Line(const std::string& utf8) { Main::ParsingText(utf8); }

    QStringList calls;
    // Filled together with calls, so args[i] belongs to calls[i] as long as a test does not clear
    // calls alone.
    std::vector<Handler::Args> args;
};

} // namespace

TEST_F(Dispatching, LineClasses)
{
    Record({"write"});
    Line("plain text\r");
    Line("   {\"write\":\"json\"}  \t\r");     // blanks around the object: dispatched
    Line("[1,2,3]\r");                       // an array passes the test, fails as an object
    Line("{\"write\": broken}\r");           // broken JSON: dropped silently
    Line("\r");                              // an empty line is shown
    // The literal is split because a, b and c are hex digits and would otherwise become part of
    // the \xFF escape.
    Main::Parsing("\xFF" "abc\r");          // 0xFF is text (IAC IAC): the connection keeps the negotiation
    Main::Parsing(codec::ToGbk("中文行\r"));
    // The negotiation as another decoder renders it: dropped by its decoded prefix too.
    Line("\u00FF?\u00FF?\u0001\u0003\u00FF\u998C?\u00FF?\u00FF?\u00FF?\u00FF\u9E19\u00FF\u9F55\u00FF\u9E09"
         "\u00FF\u9E27\u00FF?欢迎\r");
    Frame();
    EXPECT_EQ(calls, QStringList{"write"});
    // Of the eight lines, one is dispatched, three are dropped and these four are shown, in order
    // and with their CR kept. The single 0xFF byte is not valid GBK and comes out as U+FFFD.
    EXPECT_EQ(shown, (QStringList{"plain text\r", "\r", QStringLiteral("\uFFFDabc\r"), QStringLiteral("中文行\r")}));
}

// The check looks at the outer brackets after trimming blanks, not at the content: "[x]" passes
// although it is not JSON. The brackets must be a matching pair, so "{" alone and "{]" fail, and
// so does an empty string.
TEST_F(Dispatching, IsJsonStart)
{
    EXPECT_TRUE(Main::IsJsonStart(std::string_view(" {} \r\n")));
    EXPECT_TRUE(Main::IsJsonStart(std::string_view("[x]")));
    EXPECT_FALSE(Main::IsJsonStart(std::string_view("{")));
    EXPECT_FALSE(Main::IsJsonStart(std::string_view("{]")));
    EXPECT_FALSE(Main::IsJsonStart(std::string_view("a{}")));
    EXPECT_TRUE(Main::IsJsonStart(QStringLiteral("\t[\"x\"] ")));
    EXPECT_FALSE(Main::IsJsonStart(QString()));
}

TEST_F(Dispatching, RecordStepsBeforeHandlers)
{
    Record({"score", "add_item", "cangku", "reset_skill", "new_skill"});
    // "quan" names "tai" as its enabled skill, which lets the later remove_skill show that such
    // references are cleared too.
    Data::me.Skills = Json::parse(R"({"quan":{"name":"拳","type":"jiben","enable_skill":"tai"},"tai":{"name":"太"}})");
    Dispatcher::Dispatch(std::make_shared<Json>(
        Json::parse(R"({"pack_count":{"max_pack_count":40},"score":{"id":"hero","name":"侠"}})")));
    // Checked before Frame(): the record step has already run inside Dispatch, while the "score"
    // handler is still waiting in the action list.
    EXPECT_EQ(Data::me.Max_pack_count, 40);
    EXPECT_EQ(InIt::actionlist.Size(), 1u); // exactly one handler: "score"
    Frame();
    EXPECT_EQ(calls, QStringList{"score"});
    EXPECT_EQ(Data::me.Score["name"], "侠");

    Line(R"({"add_item":{"target":"pack","data":{"i1":{"name":"药","count":2}}}})");
    Line(R"({"add_item":{"target":"pack","data":{"i1":{"name":"药","count":3}}}})");
    Line(R"({"add_item":{"target":"room","data":{"i9":{"name":"x"}}}})");
    Line(R"({"cangku":{"num":3,"list":{"a":{}}}})");
    Line(R"({"reset_skill":{"id":"tai","level":9}})");
    Line(R"({"new_skill":{"jian":{"name":"剑"},"dao":{"name":"刀"}}})");
    Line(R"({"remove_skill":"tai"})");
    Frame();
    // The same item arrives twice, and the counts add up: 2 + 3 = 5. A plain overwrite would leave
    // 3.
    EXPECT_EQ(Data::me.Backpack["i1"]["count"], 5);
    EXPECT_FALSE(Data::me.Backpack.contains("i9")); // other targets change no record
    EXPECT_EQ(Data::me.Warehouse["num"], 3);
    // The message has no max_num, so this 20 is the client's own value and must be there beside
    // the received num.
    EXPECT_EQ(Data::me.Warehouse["max_num"], 20);
    EXPECT_TRUE(Data::me.Warehouse["list"].contains("a"));
    EXPECT_FALSE(Data::me.Skills.contains("tai"));
    // Removing "tai" empties the reference in "quan" instead of leaving the name of a skill that
    // no longer exists.
    EXPECT_EQ(Data::me.Skills["quan"]["enable_skill"], "");
    EXPECT_EQ(Data::me.Skills["jian"]["name"], "剑");
    // new_skill gives one call per skill, in the order of the message: "jian" before "dao", which
    // sorting would reverse. remove_skill changes the record without adding a call.
    EXPECT_EQ(calls, (QStringList{"score", "add_item", "add_item", "add_item", "cangku", "reset_skill", "new_skill/jian",
                                  "new_skill/dao"}));
    // The reset_skill handler saw the level merged before it ran.
    EXPECT_EQ(args[5].Value()["level"], 9);
}

// A wrong shape for a key without a record step skips that key's handler
// only; a failing record step ends the message there.
TEST_F(Dispatching, WrongShapeSkipsItsKeyAFailingStepEndsTheMessage)
{
    Record({"write", "room", "items", "write_1"});
    // Keys are handled in the order the message has them, so a handler queued before a failing
    // step still runs. In the fourth case "write" stands before the bad pack_count and runs, while
    // "write_1" after it does not; in the fifth the step fails first and nothing runs. The last
    // case shows that a failure does not carry over to the next message.
    const struct {
        const char* line;
        QStringList calls;
    } cases[] = {
        {R"({"room":"text","items":{"a":1}})", {"items"}},
        {R"({"write":"first","room":5,"write_1":"third"})", {"write", "write_1"}},
        {R"({"items":[],"room":{},"write":7})", {"room", "write"}},
        {R"({"write":"a","pack_count":"not an object","write_1":"after a wrong step shape"})", {"write"}},
        {R"({"pack_count":{"max":1},"write":"after a missing sub-key"})", {}},
        {R"({"updata":"{not json","write":"after a value that does not parse"})", {}},
        {R"({"write":"next message"})", {"write"}},
    };
    for (const auto& c : cases) {
        // Clears calls but not args, so the two lists no longer match by index in this test.
        calls.clear();
        Line(c.line);
        Frame();
        EXPECT_EQ(calls, c.calls) << c.line;
    }
}

// A wrong field name in a panel's handler shows in the log, once, with its
// key; the handler is skipped and the next message still runs.
TEST_F(Dispatching, ThrowingHandlerIsLoggedWithItsKeyAndTheNextMessageRuns)
{
    Record({"write"});
    // The misspelt field is deliberate: at() throws for a key the object does not have, and its
    // error text supplies the name looked for in the log.
    KeyTable::SetHandler("room", [](const Handler::Args& a) { (void)a.Value().at("nmae"); });
    jhtest::LogCapture log(QStringLiteral("jianghu.protocol"));
    Line(R"({"room":{"name":"客栈"}})");
    Line(R"({"write":"next message"})");
    Frame();
    EXPECT_EQ(calls, QStringList{"write"});
    // Stops the test here if the count is wrong, since the checks below index the list.
    ASSERT_EQ(log.Lines().size(), 1) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("handler of \"room\" failed:"))) << log.Lines()[0].toStdString();
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("nmae"))) << "the reason names the missing field";
}

// The two kinds of failure are worded differently in the log: a value of the wrong shape is
// "skipped", a record step that throws is "failed". Here the pack_count object lacks the
// max_pack_count its step reads.
TEST_F(Dispatching, FailingKeyIsLoggedWithItsKey)
{
    Record({"write"});
    jhtest::LogCapture log(QStringLiteral("jianghu.protocol"));
    Line(R"({"write":"first","room":5})");
    Line(R"({"pack_count":{"max":1}})");
    Frame();
    EXPECT_EQ(calls, QStringList{"write"});
    ASSERT_EQ(log.Lines().size(), 2) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("message key \"room\" skipped: value of the wrong shape")));
    EXPECT_TRUE(log.Lines()[1].contains(QStringLiteral("message key \"pack_count\" failed:")));
}

TEST_F(Dispatching, Q0HandlersRunBeforeQ1InTheSameFrame)
{
    Record({"eq", "room"});
    // "eq" comes first in the message but belongs to queue Q1, so "room" from Q0 overtakes it.
    Line(R"({"eq":{"data":"x"},"room":{"name":"客栈"}})");
    Frame();
    EXPECT_EQ(calls, (QStringList{"room", "eq"}));
}

// The text is split at each bar: "a|b|c" gives three parts and "no bar" one, so neither reaches
// the handler. The accepted text keeps the blank and the # inside its second part.
TEST_F(Dispatching, CmdInputNeedsExactlyTwoParts)
{
    Record({"cmd_input"});
    Line(R"({"cmd_input":"a|b|c"})");
    Line(R"({"cmd_input":"no bar"})");
    Line(R"({"cmd_input":"请输入名字|name #text"})");
    Frame();
    ASSERT_EQ(calls, QStringList{"cmd_input"});
    EXPECT_EQ(args[0].Parts(), (std::vector<std::string>{"请输入名字", "name #text"}));
}

TEST_F(Dispatching, IsLogindResetsOnlyForOne)
{
    Record({"is_logind"});
    Data::me.Score = {{"id", "x"}};
    Data::me.Backpack = {{"i", {}}};
    // Set to true beforehand, so that finding them false later proves the reset happened.
    Data::me.Is_party = Data::me.Is_friends = Data::me.Is_mystore = Data::me.is_pack_sort = true;
    Data::me.Message_notice = Json::array({1});
    // Neither the text "0" nor the number 2 counts as a log-in: the handler is not called and the
    // record stays as it was.
    Line(R"({"is_logind":"0"})");
    Line(R"({"is_logind":2})");
    Frame();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(Data::me.Is_party);
    EXPECT_EQ(Data::me.Score["id"], "x");

    Data::me.UID = QStringLiteral("u1");
    Line(R"({"is_logind":"1"})");
    Frame();
    EXPECT_EQ(calls, QStringList{"is_logind"});
    EXPECT_TRUE(Data::me.Score.empty() && Data::me.Backpack.empty() && Data::me.Message_notice.empty());
    EXPECT_FALSE(Data::me.Is_party || Data::me.Is_friends || Data::me.Is_mystore || Data::me.is_pack_sort ||
                 Data::me.is_figt);
    // The reset restores a usable party record with its default limit rather than leaving it
    // empty.
    EXPECT_EQ(Data::me.Party["max_num"], 12);
    EXPECT_EQ(Data::me.UID, QStringLiteral("u1")); // account fields survive
}

TEST_F(Dispatching, FriendSubKeysInFixedOrderWithRecordUpdates)
{
    Record({"friend"});
    Data::me.UID = QStringLiteral("me");
    Data::me.Friends = Json::parse(R"({"f1":{"name":"甲","online":1,"gender":"男性"}})");
    Data::me.Friends_Chat = Json::parse(R"({"f2":[{"msg":"old"}],"f3":[{"msg":"x"}]})");
    // The sub-keys are written here in nearly the reverse of the order they must run in. The fixed
    // order means max_message is applied before the two sms entries are stored, and each entry of
    // the sms list gets its own handler call.
    Line(R"({"friend":{"sms_list":["f1"],
        "sms":[{"m_id":"me","y_id":"f1","msg":"hi"},{"m_id":"f1","y_id":"me","msg":"yo"}],
        "remove":"f3","max_message":2,"remove_sms":"f2","apply":{"a1":{"name":"乙"}},
        "data":{"f1":{"online":0},"f4":{"name":"丙"}}}})");
    Frame();
    EXPECT_EQ(calls, (QStringList{"friend/data", "friend/apply", "friend/remove_sms", "friend/max_message",
                                  "friend/remove", "friend/sms", "friend/sms", "friend/sms_list"}));
    EXPECT_TRUE(Data::me.Is_friends);
    EXPECT_EQ(Data::me.Friends["f1"]["name"], "甲"); // merged key by key
    EXPECT_EQ(Data::me.Friends["f1"]["online"], 0);
    EXPECT_TRUE(Data::me.Friends.contains("f4"));
    EXPECT_FALSE(Data::me.Friends_Chat.contains("f2"));
    // Removing a friend also drops the chat kept under that id.
    EXPECT_FALSE(Data::me.Friends_Chat.contains("f3"));
    EXPECT_EQ(steps::Friend_max_message, 2);
    // Both messages are filed under "f1", one sent to that friend and one received from it, and
    // two entries just fit the new limit of 2.
    ASSERT_EQ(Data::me.Friends_Chat["f1"].size(), 2u);
    EXPECT_EQ(Data::me.Friends_Chat["f1"][1]["y_id"], "f1"); // the recipient rewritten to the friend
    // Index 6 is the second sms call, after data, apply, remove_sms, max_message, remove and the
    // first sms. Prepared() holds the rewritten message.
    EXPECT_EQ(args[6].Prepared()["y_id"], "f1");
    EXPECT_EQ(args[6].Prepared()["msg"], "yo");

    calls.clear();
    // "-all" in place of a friend's id clears the chats of all friends.
    Line(R"({"friend":{"remove_sms":"-all","data":null}})");
    Frame();
    EXPECT_EQ(calls, QStringList{"friend/remove_sms"}); // a null sub-key counts as absent
    EXPECT_TRUE(Data::me.Friends_Chat.empty());
}

TEST_F(Dispatching, MessageSubKeysAndMailboxes)
{
    Record({"message"});
    Data::me.Message_notice = Json::array({Json{{"time", 1}}});
    Data::me.Message_system = Json::array({Json{{"time", 2}}});
    // Again written out of order. With reset run before system, the old mail of time 2 goes and
    // the new one of time 3 stays; the other way round both would be lost. Notices are outside the
    // reset, so the new one joins the old one and makes two.
    Line(R"({"message":{"receive":{"system":"2"},"system":[{"time":3}],"reset":1,"notice":[{"time":4}]}})");
    Frame();
    EXPECT_EQ(calls, (QStringList{"message/notice", "message/reset", "message/system", "message/receive"}));
    EXPECT_EQ(Data::me.Message_notice.size(), 2u);
    ASSERT_EQ(Data::me.Message_system.size(), 1u); // reset first, then the new mail
    EXPECT_EQ(Data::me.Message_system[0]["time"], 3);
    // An empty notice list empties that mailbox instead of adding nothing, and a reset of 0 leaves
    // the system mail alone.
    Line(R"({"message":{"notice":[],"reset":0}})");
    Frame();
    EXPECT_TRUE(Data::me.Message_notice.empty());
    EXPECT_EQ(Data::me.Message_system.size(), 1u);
}

TEST_F(Dispatching, ChatIsRewrittenAndLogged)
{
    Record({"chat"});
    // Starts from an empty chat file, because the whole content is compared below.
    SaveFile::EmptyJson(QStringLiteral("chat"));
    Line(R"({"chat":{"ch":"system","msg":"公告"}})");
    Line(R"({"chat":{"ch":"chat","msg":"hi"}})");
    Frame();
    ASSERT_EQ(calls.size(), 2);
    // The channel "system" is renamed to "sys" before the handler sees it, and the file holds the
    // renamed form too. Each entry in the file ends with the mark "|#".
    EXPECT_EQ(args[0].Value()["ch"], "sys");
    QFile f(SaveFile::PathOf(QStringLiteral("chat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral(R"({"ch":"sys","msg":"公告"}|#{"ch":"chat","msg":"hi"}|#)"));
}

TEST_F(Dispatching, ChatHoldingTheEntryMarkKeepsOneEntry)
{
    Record({"chat"});
    SaveFile::EmptyJson(QStringLiteral("chat"));
    // The text contains the entry mark itself. Splitting the file at each plain "|#" would cut
    // this message in two, yet it must be read back whole.
    Line(R"({"chat":{"ch":"chat","msg":"a|#b"}})");
    Line(R"({"chat":{"ch":"chat","msg":"c"}})");
    Frame();
    const std::vector<Json> entries = SaveFile::LastChatEntries(SaveFile::PathOf(QStringLiteral("chat")), "all");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["msg"], "a|#b");
    EXPECT_EQ(entries[1]["msg"], "c");
}

// Parts() lists the member names as the server wrote them, "z" before "a", so a sorting container
// would fail here. The fight_data value is a string that itself holds JSON, and Prepared() gives
// the parsed object.
TEST_F(Dispatching, ParsedValuesKeepTheirPropertyOrder)
{
    Record({"updata", "fight_data"});
    Line(R"({"updata":{"z":{"qi":1},"a":{"mp":2}},"fight_data":"{\"b\":\"x\",\"a\":\"y\"}"})");
    Frame();
    ASSERT_EQ(calls, (QStringList{"updata", "fight_data"}));
    EXPECT_EQ(args[0].Parts(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(args[1].Parts(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(args[1].Prepared()["a"], "y");
}

TEST_F(Dispatching, NewRegisterStartsTheTypewriterAtOnce)
{
    Record({"new_register"});
    Line(R"({"new_register":1})");
    InIt::actionlist.Drain();
    EXPECT_EQ(Data::Data_regs, 2);
    Line(R"({"new_register":7})");
    Frame();
    EXPECT_EQ(calls, QStringList{"new_register"});
    ASSERT_TRUE(jhtest::WaitFor([] { // typed out (no pauses here), then the closing step resets it
        // Each poll drains the action list itself, so that work queued while the text is typed out
        // gets run between two looks at Data_regs.
        InIt::actionlist.Drain();
        return Data::Data_regs == 0;
    }));
}

TEST_F(Dispatching, HandshakeIsAnsweredBeforeTheConnectionIsPublished)
{
    // The first line may arrive before the game scene stores the connection.
    Data::me.UID = QStringLiteral("10087");
    Data::me.Key = QStringLiteral("fedcba9876543210fedcba9876543210");
    // With no published connection, the answer has to go out through the socket that received the
    // question. Frame() is not called either, so the reply does not depend on the frame queue.
    Data::socket = nullptr;
    jhtest::Server server;
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port());
    server.Accept();
    server.Write(codec::ToGbk("验证账号：\r\n"));
    EXPECT_EQ(server.ReadLine(), "10087|fedcba9876543210fedcba9876543210\n");
    socket.Close();
}

// Only the line a connection opens with is its negotiation: a later line that
// starts with IAC IAC begins with one 0xFF text byte and is shown.
TEST_F(Dispatching, OnlyTheOpeningLineIsTheNegotiation)
{
    Data::socket = nullptr;
    jhtest::Server server;
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port());
    server.Accept();
    // The first line is the negotiation and is dropped whole. Afterwards a doubled 0xFF stands for
    // one data byte, so two bytes show one U+FFFD and four show two, while the three-byte command
    // in the last line vanishes and leaves its text.
    const struct {
        std::string wire;
        QString shown; // empty: dropped
    } lines[] = {
        {"\xFF\xFB\x01\xFF\xFD\x03 welcome\r\n", {}},
        {"\xFF\xFF" + codec::ToGbk("提示") + "\r\n", QStringLiteral("\uFFFD提示\r")},
        {"\xFF\xFF\xFF\xFF" "ab\r\n", QStringLiteral("\uFFFD\uFFFD" "ab\r")},
        {"\xFF\xFB\x01" + codec::ToGbk("中文") + "\r\n", QStringLiteral("中文\r")},
    };
    QStringList expected;
    for (const auto& l : lines) {
        server.Write(l.wire);
        if (!l.shown.isEmpty())
            expected << l.shown;
    }
    const bool arrived = jhtest::WaitFor([&] {
        Frame();
        // The connection message also lands in shown, at a moment the test does not control, so it
        // is left out of the count: four entries with one such message are the three expected
        // lines.
        return shown.size() - shown.count(QStringLiteral("服务器连接成功！")) >= expected.size();
    });
    socket.Close();
    EXPECT_TRUE(arrived);
    shown.removeAll(QStringLiteral("服务器连接成功！"));
    EXPECT_EQ(shown, expected);
}

TEST_F(Dispatching, HandshakeAnswersOnTheWireAndNoSecretInTheLog)
{
    // Static because the message handler is a plain function pointer: its lambda can capture
    // nothing, but may use a static object.
    static jhtest::Collected log;
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { log.Add(m); });
    QLoggingCategory::setFilterRules(QStringLiteral("jianghu.protocol.*=true"));
    Settings::Load();
    Data::me.UID = QStringLiteral("10086");
    Data::me.Key = QStringLiteral("0123456789abcdef0123456789abcdef");
    jhtest::Server server;
    auto socket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), server.Port());
    Data::socket = socket.get();
    server.Accept();
    // Both questions arrive in one write, and the answers must come back in the same order:
    // account first, then token.
    server.Write("\xFF\xFB\x01\xFF\xFD\x03\r\n" + codec::ToGbk("验证账号：请输入\r\n登录信息确认：\r\n"));
    EXPECT_EQ(server.ReadLine(), "10086|0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(server.ReadLine(), Settings::LoginToken().toStdString() + "\n");
    EXPECT_EQ(Settings::LoginToken().size(), 32);
    Main::CloseSocket();
    socket.reset();
    // The old handler returns only after the socket is closed and destroyed, so log lines written
    // during the shutdown are searched as well.
    qInstallMessageHandler(previous);
    for (const QString& m : log.Items()) {
        // Looks for half of the key, which repeats these sixteen characters, so a shortened print
        // of it is found too.
        EXPECT_FALSE(m.contains(QStringLiteral("0123456789abcdef"))) << m.toStdString();
        EXPECT_FALSE(m.contains(Settings::LoginToken())) << m.toStdString();
    }
    Frame(); // the connection messages reach the (diverted) output window
    EXPECT_TRUE(shown.contains(QStringLiteral("服务器连接成功！")));
    EXPECT_TRUE(calls.isEmpty());
}
