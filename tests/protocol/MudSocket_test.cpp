#include "ProtocolSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "protocol/codec/Gbk.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <vector>

namespace {

const QString kConnected = QStringLiteral("服务器连接成功！");
const QString kDropped = QStringLiteral("服务器断开连接！");
const QString kReconnecting = QStringLiteral("服务器连接中。。。");

MudSocket::Pacing fast()
{
    MudSocket::Pacing p;
    p.firstRetry = std::chrono::milliseconds(5);
    p.maxRetry = std::chrono::milliseconds(40);
    p.afterDrop = std::chrono::milliseconds(20);
    return p;
}

struct Client {
    jhtest::Collected lines; // raw lines as QString::fromLatin1 of the bytes
    jhtest::Collected writs;
    std::unique_ptr<MudSocket> socket;

    explicit Client(int port, MudSocket::Pacing pacing = fast())
    {
        MudSocket::Hooks hooks;
        hooks.line = [this](std::string_view raw, MudSocket&) { lines.Add(QString::fromLatin1(raw.data(), qsizetype(raw.size()))); };
        hooks.writ = [this](const QString& t) { writs.Add(t); };
        socket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), port, hooks, pacing);
    }
    bool WaitLines(int n) { return jhtest::WaitFor([&] { return lines.Size() >= n; }); }
    bool WaitUp() { return jhtest::WaitFor([&] { return socket->Up(); }); }
};

// Log lines of the protocol category, from any thread.
jhtest::Collected* logSink = nullptr;
void collectLog(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    if (logSink && ctx.category && QByteArray(ctx.category) == "jianghu.protocol")
        logSink->Add(msg);
}

} // namespace

TEST(MudSocket, FramesServerLinesExactly)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    server.Write("first\r\nsecond\r\n");          // two lines in one read
    ASSERT_TRUE(client.WaitLines(2));
    server.Write("split\r");                     // CR LF split across reads
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.lines.Size() == 2; }));
    server.Write("\na\rb\nc\r\n\r\n");           // lone CR stays, lone LF goes; empty line
    ASSERT_TRUE(client.WaitLines(5));
    EXPECT_EQ(client.lines.Items(),
              (QStringList{"first\r", "second\r", "split\r", "a\rbc\r", "\r"}));
    EXPECT_EQ(client.writs.Items(), QStringList{kConnected});
}

TEST(MudSocket, SendsCommandLinesByteExactInOrder)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    client.socket->Send(QStringLiteral("look"));
    EXPECT_EQ(server.Read(5), "look\n");
    client.socket->Send(QStringLiteral("say 你好"));
    EXPECT_EQ(server.Read(9), "say \xC4\xE3\xBA\xC3\n");

    const int n = 3000;
    for (int i = 0; i < n; ++i)
        client.socket->Send(QStringLiteral("go %1").arg(i));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(server.ReadLine(), "go " + std::to_string(i) + "\n");
}

TEST(MudSocket, ZeroByteReadReconnectsWithAFreshBuffer)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    server.Write("held without an end");
    server.Drop(); // the client reads 0 bytes
    server.Accept();
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.writs.Count(kConnected) == 2; }));
    EXPECT_EQ(client.writs.Items(), (QStringList{kConnected, kDropped, kReconnecting, kConnected}));
    server.Write("after\r\n");
    ASSERT_TRUE(client.WaitLines(1));
    EXPECT_EQ(client.lines.Items(), QStringList{"after\r"}); // the held bytes went with the old buffer
    EXPECT_EQ(client.socket->Connections(), 2u);
}

TEST(MudSocket, OverlongLineIsAReadFailure)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    const std::string junk(1 << 20, 'x');
    server.Write(junk);
    server.Write("yyyy");
    server.Accept();
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.writs.Count(kConnected) == 2; }));
    EXPECT_EQ(client.writs.Count(kDropped), 1);
    server.Write("ok\r\n");
    ASSERT_TRUE(client.WaitLines(1));
    EXPECT_EQ(client.lines.Items(), QStringList{"ok\r"});
}

TEST(MudSocket, RefusedConnectionRetriesUntilTheServerAccepts)
{
    jhtest::Collected log;
    logSink = &log;
    QtMessageHandler previous = qInstallMessageHandler(collectLog);
    QLoggingCategory::setFilterRules(QStringLiteral("jianghu.protocol.*=true"));

    jhtest::ClosedPort port;
    Client client(port.Port());
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.socket->Attempts() >= 4; }));
    EXPECT_FALSE(client.socket->Up());
    EXPECT_TRUE(client.writs.Items().isEmpty());
    // A send while down drops its line and starts no second attempt.
    client.socket->Send(QStringLiteral("lost"));

    jhtest::Server server(port.Release());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    client.socket->Send(QStringLiteral("kept"));
    EXPECT_EQ(server.Read(5), "kept\n");
    EXPECT_EQ(client.writs.Items(), QStringList{kConnected});

    qInstallMessageHandler(previous);
    logSink = nullptr;
    const qsizetype failures = log.Items().count(QStringLiteral("服务器连接失败！"));
    EXPECT_GE(failures, 3);
    EXPECT_EQ(failures + 1, qsizetype(client.socket->Attempts()));
}

TEST(MudSocket, BackoffGrowsWhileTheServerIsDown)
{
    MudSocket::Pacing slow;
    slow.firstRetry = std::chrono::milliseconds(50);
    slow.maxRetry = std::chrono::milliseconds(400);
    jhtest::ClosedPort port;
    Client client(port.Port(), slow);
    // 50 + 100 + 200 ms: four attempts take at least 350 ms, not a busy loop.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.socket->Attempts() >= 4; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(340));
}

TEST(MudSocket, BackoffStopsAtItsCapAndStartsAgainAfterAConnection)
{
    using std::chrono::milliseconds;
    jhtest::ClosedPort port;
    Client client(port.Port()); // 5 ms doubling to 40 ms
    ASSERT_TRUE(jhtest::WaitFor([&] { return client.socket->Attempts() >= 6; }));
    EXPECT_EQ(client.socket->RetryPause(), milliseconds(40)) << "5, 10, 20, 40, then the cap";

    {
        jhtest::Server server(port.Release());
        server.Accept();
        ASSERT_TRUE(client.WaitUp());
        EXPECT_EQ(client.socket->RetryPause(), milliseconds(5)) << "a connection resets the pause";
    } // the server goes: the next failures grow from the shortest pause again
    ASSERT_TRUE(jhtest::WaitFor([&] { return !client.socket->Up() && client.socket->RetryPause() > milliseconds(5); }));
    EXPECT_LE(client.socket->RetryPause(), milliseconds(40));
}

TEST(MudSocket, CloseEndsForGood)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    client.socket->Close();
    EXPECT_FALSE(client.socket->Up());
    EXPECT_EQ(server.Read(1), ""); // the peer sees the close
    client.socket->Send(QStringLiteral("after close"));
    client.socket->Reconnect();
    client.socket->Close();
    EXPECT_EQ(client.socket->Attempts(), 1u);
    EXPECT_EQ(client.writs.Items(), QStringList{kConnected});
}

// The second request comes while the first one's attempt is under way. Both
// are made on the connection's own thread, one after the other: from another
// thread, the new connection could be up before the second call (the kernel
// completes it before the server accepts), and then a second attempt is right.
TEST(MudSocket, ReconnectOnRequestWhileUp)
{
    jhtest::Server server;
    jhtest::Collected writs;
    MudSocket::Hooks hooks;
    hooks.line = [](std::string_view raw, MudSocket& via) {
        if (raw == "again\r") {
            via.Reconnect();
            via.Reconnect(); // already under way: no second attempt
        }
    };
    hooks.writ = [&](const QString& t) { writs.Add(t); };
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port(), hooks, fast());
    server.Accept();
    ASSERT_TRUE(jhtest::WaitFor([&] { return socket.Up(); }));
    server.Write("again\r\n");
    server.Accept();
    ASSERT_TRUE(jhtest::WaitFor([&] { return writs.Count(kConnected) == 2; }));
    EXPECT_EQ(socket.Attempts(), 2u);
    EXPECT_EQ(writs.Items(), (QStringList{kConnected, kReconnecting, kConnected}));
    socket.Close();
}

// One command, one line: a CR or LF in a text (the player's, or a server's
// "cmd" sent back unchanged) never starts a second command.
TEST(MudSocket, SendsOnlyTheFirstLineOfAText)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    Data::socket = client.socket.get();
    const struct {
        QString text;
        std::string wire;
        bool viaMain;
    } cases[] = {
        {QStringLiteral("look\nquit"), "look\n", false},
        {QStringLiteral("look\r\ngive all to thief"), "look\n", true},
        {QStringLiteral("say 你好\rsuicide -f"), "say \xC4\xE3\xBA\xC3\n", true},
        {QStringLiteral("\nquit"), "\n", false},
        {QStringLiteral("north"), "north\n", true},
    };
    for (const auto& c : cases) {
        if (c.viaMain)
            Main::Send(c.text);
        else
            client.socket->Send(c.text);
        client.socket->Send(QStringLiteral("marker"));
        EXPECT_EQ(server.Read(c.wire.size() + 7), c.wire + "marker\n") << c.text.toStdString();
    }
    Data::socket = nullptr;
}

// Telnet commands anywhere in the stream are taken out before lines are cut
// and decoded, also when split between reads; the opening negotiation line
// stays raw for the dispatcher to drop.
TEST(MudSocket, TelnetCommandsLeaveTheStreamBeforeDecoding)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    const std::string zw = codec::ToGbk("中文"), ts = codec::ToGbk("提示");
    const struct {
        std::vector<std::string> reads;
        std::string shown; // the line decoded, its CR dropped
    } cases[] = {
        {{zw + "\xFF\xF9" + ts + "\r\n"}, "中文提示"},                       // IAC GA
        {{"\xFF\xF9" + ts + "\r\n"}, "提示"},                                // a line that starts with a command
        {{zw + "\xFF\xFA\x18\x01\xFF\xFF" "abc\xFF\xF0" + ts + "\r\n"}, "中文提示"}, // IAC SB ... IAC SE
        {{"a\xFF\xFF" "b\r\n"}, "a\uFFFD" "b"},                             // IAC IAC: one 0xFF data byte
        {{zw + "\xFF\xFB\x01" + ts + "\r\n"}, "中文提示"},                   // IAC WILL ECHO
        {{zw + "\xFF", "\xFD", "\x03" + ts + "\r", "\n"}, "中文提示"},        // split between reads
        {{"x\xFF\xFA\x1F", std::string("\x00\x50\xFF", 3), "\xF0y\r\n"}, "xy"},
    };
    int expected = 0;
    for (const auto& c : cases) {
        for (const std::string& r : c.reads) {
            server.Write(r);
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // separate reads
        }
        ASSERT_TRUE(client.WaitLines(++expected));
        const QString raw = client.lines.Items().back();
        const QByteArray bytes = raw.toLatin1();
        EXPECT_EQ(codec::FromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))), c.shown + "\r");
    }
}

TEST(MudSocket, OpeningNegotiationLineStaysRawForTheDispatcher)
{
    jhtest::Server server;
    Client client(server.Port());
    server.Accept();
    ASSERT_TRUE(client.WaitUp());
    server.Write("\xFF\xFB\x01\xFF\xFB\x03 welcome\r\nnext\xFF\xF9\r\n");
    ASSERT_TRUE(client.WaitLines(2));
    EXPECT_EQ(client.lines.Items(), (QStringList{QString::fromLatin1("\xFF\xFB\x01\xFF\xFB\x03 welcome\r"), "next\r"}));
}

// With an opening hook, the opening line goes there, once; a later line that
// starts with IAC IAC (or with the whole negotiation again) is data.
TEST(MudSocket, OnlyTheFirstLineIsTheOpeningNegotiation)
{
    jhtest::Server server;
    jhtest::Collected lines, opening;
    MudSocket::Hooks hooks;
    hooks.line = [&](std::string_view raw, MudSocket&) { lines.Add(QString::fromLatin1(raw.data(), qsizetype(raw.size()))); };
    hooks.opening = [&](std::string_view raw) { opening.Add(QString::fromLatin1(raw.data(), qsizetype(raw.size()))); };
    hooks.writ = [](const QString&) {};
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port(), hooks, fast());
    server.Accept();
    server.Write("\xFF\xFB\x01\xFF\xFF welcome\r\n\xFF\xFF" "a\r\n\xFF\xFB\x01\xFF\xFF\xFF\xFF" "b\r\n");
    ASSERT_TRUE(jhtest::WaitFor([&] { return lines.Size() == 2; }));
    EXPECT_EQ(opening.Items(), QStringList{QString::fromLatin1("\xFF\xFB\x01\xFF\xFF welcome\r")});
    EXPECT_EQ(lines.Items(), (QStringList{QString::fromLatin1("\xFF" "a\r"), QString::fromLatin1("\xFF\xFF" "b\r")}));
}

// The receive thread also answers the log-in questions: an object of tens of
// thousands of members must not hold it up (parsing is linear in the members).
TEST(MudSocket, ManyMembersDoNotHoldUpTheLogInAnswer)
{
    jhtest::Server server;
    Data::me.UID = QStringLiteral("u1");
    Data::me.Key = QString(32, QLatin1Char('k'));
    auto socket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), server.Port()); // the real first stage
    server.Accept();
    for (int members : {60000, 90000}) { // 90k members: just under the 1 MiB line bound
        std::string line = R"({"items":{)";
        for (int i = 0; i < members; ++i)
            line += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":1";
        server.Write(line + "}}\r\n" + codec::ToGbk("验证账号：") + "\r\n");
        // Answered before the server's 5 s read time-out (a scan per key took 8-16 s at 60k).
        EXPECT_EQ(server.ReadLine(), "u1|" + std::string(32, 'k') + "\n") << members;
    }
    socket.reset();
    InIt::actionlist.Clear();
    Data::me.UID.clear();
    Data::me.Key.clear();
}
