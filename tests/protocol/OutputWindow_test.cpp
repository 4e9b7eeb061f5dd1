#include "common/SceneFixture.h"
#include "ProtocolSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "protocol/Backlog.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <memory>

#include <thread>

namespace {

// The real game scene, its registry filled by InIt::Create, frames stepped
// by hand.
class OutputWindow : public jhtest::SceneFixture {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // choice is in place when SceneFixture::SetUp runs.
    OutputWindow() { fill = &InIt::Create; }

    void SetUp() override
    {
        // The base must load the scene first: the InIt nodes checked below belong to it.
        SceneFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a scene that failed to load.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(InIt::xin && InIt::xin_pool && InIt::chat_text1 && InIt::xin_main);
        controller = std::make_unique<Main>(); // its handlers
        // The clock reads the member on each call, so a test moves time just by changing seconds.
        Main::SetClock([this] { return seconds; });
        // With the clock at 1000, a last-notice time of 0 lies 1000 seconds back, so a test's
        // first notice is not held up by one from an earlier test.
        Data::Data_rice_time = 0;
        Data::Data_rice_text.clear();
    }
    void TearDown() override
    {
        // The clock lambda captures this fixture, so it must be gone before the fixture is
        // destroyed; the controller and the socket likewise go before the base takes the scene
        // down.
        Main::SetClock(nullptr);
        controller.reset();
        Main::CloseSocket();
        KeyTable::ClearHandlers();
        SceneFixture::TearDown();
    }
    void WritLines(int n, const QString& prefix = QStringLiteral("line "))
    {
        for (int i = 0; i < n; ++i)
            Main::Writ(prefix + QString::number(i) + QLatin1Char('\r'));
        frame();
    }
    // The texts in child order, which is oldest first: front() is the next line to be trimmed and
    // back() the latest one.
    QStringList Lines() const
    {
        QStringList out;
        for (const ui::Node& n : InIt::xin.children())
            out << n.text();
        return out;
    }
    // Counts the canvas children named "textrise" that are active; each comparison adds 0 or 1. An
    // inactive node of that name is not counted.
    int Notices() const
    {
        int count = 0;
        for (const ui::Node& n : InIt::mCanvas.children())
            count += n.name() == QStringLiteral("textrise") && n.activeSelf();
        return count;
    }

    // Owned here so that a test can destroy it and build another, as the chat log test does.
    std::unique_ptr<Main> controller;
    std::int64_t seconds = 1000; // the rising-notice guard's wall clock
};

} // namespace

TEST_F(OutputWindow, ThirtiethWriteRecyclesTheOldestLine)
{
    Main::Pool();
    EXPECT_EQ(InIt::xin_pool.childCount(), 30);
    EXPECT_EQ(InIt::chat_pool.childCount(), 2);
    WritLines(29);
    EXPECT_EQ(InIt::xin.childCount(), 29);
    EXPECT_EQ(InIt::xin_pool.childCount(), 1);
    Main::Writ(QStringLiteral("<#ff0000>line 29</color>\r"));
    frame();
    EXPECT_EQ(InIt::xin.childCount(), 29);
    EXPECT_EQ(InIt::xin_pool.childCount(), 1); // the oldest went back to the pool
    const QStringList lines = Lines();
    EXPECT_EQ(lines.front(), QStringLiteral("line 1"));
    EXPECT_TRUE(lines.back().contains(QStringLiteral("line 29</font>"))) << lines.back().toStdString(); // markup
    EXPECT_FALSE(lines.back().contains(QLatin1Char('\r')));
    const auto rows = [] {
        QSet<ui::Node> all;
        for (const ui::Node& list : {InIt::xin, InIt::xin_pool})
            for (const ui::Node& row : list.children())
                all.insert(row);
        return all;
    };
    const QSet<ui::Node> before = rows();
    WritLines(100, QStringLiteral("more "));
    EXPECT_EQ(InIt::xin.childCount(), 29);
    EXPECT_EQ(InIt::xin_pool.childCount(), 1);
    EXPECT_EQ(Lines().back(), QStringLiteral("more 99"));
    EXPECT_EQ(rows(), before) << "a burst's lines ride on the rows it pushes out: none is made or destroyed";
}

TEST_F(OutputWindow, TrimmedLineIsDestroyedWhenThePoolIsFull)
{
    for (int i = 0; i < 3; ++i)
        Main::Pool(); // 90 spare lines
    // 30 of the 90 spares are used, leaving 60. Had the trimmed line gone back to the pool, the
    // count would be 61.
    WritLines(30);
    EXPECT_EQ(InIt::xin.childCount(), 29);
    EXPECT_EQ(InIt::xin_pool.childCount(), 60);
}

TEST_F(OutputWindow, WithoutAPoolLinesAreClonedAndTrimmed)
{
    WritLines(45);
    EXPECT_EQ(InIt::xin.childCount(), 29);
    EXPECT_EQ(Lines().front(), QStringLiteral("line 16"));
}

TEST_F(OutputWindow, FightAndLearningDivertTheText)
{
    QStringList fight, learn;
    bool learning = false;
    Main::FightMessage = [&](const QString& t) { fight << t; };
    Main::Learning = [&] { return learning; };
    Main::LearnMessage = [&](const QString& t) { learn << t; };
    Data::me.is_figt = true;
    Main::Writ(QStringLiteral("hit"));
    // Each line is handled in a frame of its own before the flags change, so it meets the state
    // that was set for it.
    frame();
    Data::me.is_figt = false;
    learning = true;
    Main::Writ(QStringLiteral("learnt"));
    frame();
    learning = false;
    Main::Writ(QStringLiteral("shown"));
    frame();
    // The hooks are static and refer to this test's local variables, so they must not outlive it.
    Main::FightMessage = nullptr;
    Main::Learning = nullptr;
    Main::LearnMessage = nullptr;
    EXPECT_EQ(fight, QStringList{"hit"});
    EXPECT_EQ(learn, QStringList{"learnt"});
    EXPECT_EQ(Lines(), QStringList{"shown"});
}

TEST_F(OutputWindow, ScrollsToTheBottomAtTheEndOfTheFrame)
{
    Main::Pool();
    WritLines(29, QStringLiteral("一行很长的文字，足以让窗口需要滚动。一行很长的文字，足以让窗口需要滚动。"));
    const QSizeF viewport = InIt::xin_main.size();
    // Guards the checks below: if the text fitted the viewport, the scroll position would prove
    // nothing.
    ASSERT_GT(InIt::xin.size().height(), viewport.height()); // it needs scrolling
    EXPECT_NEAR(InIt::xin_main.verticalPosition(), 0.0, 0.01);
    // Position 0 is the bottom, so this moves the view away from it; the next write has to bring
    // it back.
    InIt::xin_main.setVerticalPosition(1.0);
    WritLines(1);
    EXPECT_NEAR(InIt::xin_main.verticalPosition(), 0.0, 0.01);
    // An optional aid for looking at the result: when JH_SHOT holds a file path, a picture of the
    // window is saved there.
    if (qEnvironmentVariableIsSet("JH_SHOT")) {
        Main::Writ(QStringLiteral("<#821A1A>您目前尚未绑定手机，请前往设置绑定手机以<#88ff00>保证账号安全</color>！</color>"));
        Main::Writ(QStringLiteral("服务器连接成功！"));
        frame();
        window->grabWindow().save(qEnvironmentVariable("JH_SHOT"));
    }
}

TEST_F(OutputWindow, RisingNoticeRepeatNeedsMoreThanTwoSeconds)
{
    struct Step {
        int after; // seconds since the notice was first shown
        int shown; // notices shown so far
    } steps[] = {{0, 1}, {2, 1}, {3, 2}};
    const std::int64_t start = seconds;
    for (const Step& s : steps) {
        // Measured from the first showing, not from the previous step. The refused repeat at 2
        // seconds must not restart the interval, or the one at 3 seconds would be only 1 second
        // late and be refused too.
        seconds = start + s.after;
        Main::Rich_Yan(QStringLiteral("升级了"));
        frame();
        EXPECT_EQ(Notices(), s.shown) << "the same notice " << s.after << " s later";
    }
}

TEST_F(OutputWindow, RisingNoticeGuard)
{
    // The same text 1 second later: shown once; 3 seconds later: twice.
    Main::Rich_Yan(QStringLiteral("升级了"));
    frame();
    EXPECT_EQ(Notices(), 1);
    seconds += 1;
    Main::Rich_Yan(QStringLiteral("升级了"));
    frame();
    EXPECT_EQ(Notices(), 1);
    // The clock is now 1003, which is 3 seconds after the first showing at 1000.
    seconds += 2;
    Main::Rich_Yan(QStringLiteral("升级了"));
    frame();
    EXPECT_EQ(Notices(), 2);

    // A different text in the same second waits until the clock passes it.
    Main::Rich_Yan(QStringLiteral("获得金币"));
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(Notices(), 2);
    // At 1004 the clock has passed 1003, the second of the last notice, so the waiting text is
    // shown without another call to Rich_Yan.
    seconds += 1;
    frame();
    EXPECT_EQ(Notices(), 3);
    EXPECT_EQ(Data::Data_rice_text, QStringLiteral("获得金币"));
    EXPECT_EQ(Data::Data_rice_time, seconds);
}

TEST_F(OutputWindow, WriteOneMessageStartsARisingNotice)
{
    Main::ParsingText(R"({"write_1":"任务完成"})");
    frame();
    frame();
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(Data::Data_rice_text, QStringLiteral("任务完成"));
}

TEST_F(OutputWindow, IsLogindHidesTheChatWindow)
{
    // Switched on first, so that finding it inactive afterwards is the message's doing.
    InIt::liaotian_main.setActive(true);
    Main::ParsingText(R"({"is_logind":"1"})");
    frame();
    EXPECT_FALSE(InIt::liaotian_main.activeSelf());
}

TEST_F(OutputWindow, StartSequence)
{
    jhtest::Server server;
    QStringList order;
    Main::Button_enenv = [&] { order << "controls" << QString::number(InIt::xin_pool.childCount()); };
    Main::Backpack_Layout = [&] { order << "backpack" << QString::number(InIt::xin_pool.childCount()); };
    Data::me.Server_ip = QStringLiteral("127.0.0.1");
    Data::me.Server_port = server.Port();
    Data::me.Phone = QStringLiteral("0");
    Main main;
    main.Start();
    Main::Button_enenv = nullptr;
    Main::Backpack_Layout = nullptr;
    EXPECT_EQ(order, (QStringList{"controls", "0", "backpack", "30"}));
    ASSERT_NE(Data::socket, nullptr);
    server.Accept();
    // The reminder is written on this thread and the connection's message on
    // the connection's own: either may come first.
    ASSERT_TRUE(jhtest::WaitFor([&] {
        frame();
        return Lines().size() == 2;
    }));
    const QStringList lines = Lines();
    EXPECT_EQ(lines.filter(QStringLiteral("您目前尚未绑定手机")).size(), 1) << lines.join('|').toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("服务器连接成功！")), 1) << lines.join('|').toStdString();
    Main::Send(QStringLiteral("look"));
    EXPECT_EQ(server.Read(5), "look\n");
}

TEST_F(OutputWindow, PhoneReminderOnlyWithoutABoundPhone)
{
    struct Case {
        const char* phone;
        bool reminded;
    };
    // The cases bracket the limit: a phone text of four characters still brings the reminder, one
    // of five does not.
    for (const Case& c : {Case{"0", true}, Case{"1234", true}, Case{"12345", false}}) {
        jhtest::Server server;
        Data::me.Server_ip = QStringLiteral("127.0.0.1");
        Data::me.Server_port = server.Port();
        Data::me.Phone = QString::fromLatin1(c.phone);
        const auto reminders = [this] { return Lines().filter(QStringLiteral("您目前尚未绑定手机")).size(); };
        // The window keeps the lines of earlier cases, so only the growth in reminders is
        // compared.
        const auto before = reminders();
        Main main;
        main.Start();
        frame();
        EXPECT_EQ(reminders() - before, c.reminded ? 1 : 0) << c.phone;
        Main::CloseSocket();
    }
}

TEST_F(OutputWindow, CreatingMainEmptiesTheChatLog)
{
    controller.reset();
    // Building a Main queues the emptying as an action. If the fixture's were still waiting, the
    // later Drain would run it and empty the new file, and the test would pass whatever the second
    // Main did.
    InIt::actionlist.Drain(); // the fixture's own Main emptied the log already
    QFile log(SaveFile::PathOf(QStringLiteral("chat")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(R"({"type":"chat","text":"old"}|#)");
    log.close();
    // Shows that the record written above is readable, so the empty result at the end means it was
    // removed.
    ASSERT_FALSE(SaveFile::Read_JsonFile(QStringLiteral("chat")).isEmpty());
    controller = std::make_unique<Main>();
    InIt::actionlist.Drain();
    EXPECT_TRUE(SaveFile::Read_JsonFile(QStringLiteral("chat")).isEmpty());
}

TEST_F(OutputWindow, SmallSharedHelpers)
{
    WritLines(5);
    ASSERT_EQ(InIt::xin.childCount(), 5);
    Main::Destroy_all(InIt::xin);
    EXPECT_EQ(InIt::xin.childCount(), 0);
    WritLines(1); // the window works on after being emptied
    EXPECT_EQ(InIt::xin.childCount(), 1);

    EXPECT_EQ(Main::Get_head(QStringLiteral("男性"), QStringLiteral("3")).atlas, QStringLiteral("men"));
    EXPECT_EQ(Main::Iconhead(QStringLiteral("女性"), QStringLiteral("3")).atlas, QStringLiteral("women"));
    // With no sex given the icon name is still passed through.
    EXPECT_EQ(Main::Iconhead(QString(), QStringLiteral("7")).name, QStringLiteral("7"));

    // The centre of a node, in another node's coordinates.
    const QPointF c = Main::Coordxy(InIt::mCanvas, InIt::xin_main);
    const QPointF topLeft = InIt::xin_main.mapToNode(InIt::mCanvas, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(c.x(), topLeft.x() + InIt::xin_main.size().width() / 2);
    EXPECT_DOUBLE_EQ(c.y(), topLeft.y() + InIt::xin_main.size().height() / 2);
}

// A flood of "write_1" notices from a hostile server: they wait in one
// bounded queue (the newest kMaxNotices), so the backlog is not worked off
// for hours, one task per notice.
TEST_F(OutputWindow, NoticeFloodKeepsOnlyTheNewestWaiting)
{
    const int flood = 100000;
    jhtest::Server server;
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port());
    server.Accept();
    // Writes from its own thread because a blocking write can stall until the client reads, and
    // the client's lines are only worked off by the frames run below.
    std::thread writer([&] {
        std::string burst;
        for (int i = 0; i < flood; ++i)
            burst += R"({"write_1":"n)" + std::to_string(i) + "\"}\r\n";
        server.Write(burst + "end of the flood\r\n");
    });
    // The clock stands still while the flood arrives: at most one is shown.
    ASSERT_TRUE(jhtest::WaitFor([&] {
        // The closing plain line travels behind the notices on the same connection, so once it is
        // shown they have all been handled.
        frame();
        return InIt::xin.childCount() > 0 && InIt::xin.lastChild().text() == QStringLiteral("end of the flood");
    }, 60000));
    writer.join();
    frame();
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(Main::WaitingNotices(), Main::kMaxNotices);
    QStringList shownTexts;
    // Each step moves the clock one second, which lets one waiting notice out. The texts are all
    // different, so a change in Data_rice_text marks a new showing.
    for (int second = 0; second < 120; ++second) {
        seconds += 1;
        frame();
        if (Data::Data_rice_text != (shownTexts.isEmpty() ? QString() : shownTexts.back()))
            shownTexts << Data::Data_rice_text;
    }
    EXPECT_EQ(Main::WaitingNotices(), 0u);
    ASSERT_EQ(shownTexts.size(), int(Main::kMaxNotices));
    // Of the texts n0 to n99999, the newest k are n(100000 - k) to n99999, so the survivors must
    // start exactly there and end with the last one sent.
    EXPECT_EQ(shownTexts.front(), QStringLiteral("n%1").arg(flood - int(Main::kMaxNotices)));
    EXPECT_EQ(shownTexts.back(), QStringLiteral("n%1").arg(flood - 1));
    socket.Close();
}

// A hostile server's overlong lines are shown cut to a bounded length with
// "…", and a long run without break points still wraps inside the window.
TEST_F(OutputWindow, OverlongLinesAreCutAndWrap)
{
    jhtest::Server server;
    MudSocket socket(QStringLiteral("127.0.0.1"), server.Port());
    server.Accept();
    const struct {
        std::string line;
        QString starts;
    } cases[] = {
        {std::string(1000000, 'x'), QStringLiteral("xxxx")},
        {"<#ff0000>" + std::string(500000, 'y') + "</color>", QStringLiteral("<font color=\"#ff0000\">yyyy")},
        {std::string(4093, 'z') + "<#ff0000>red</color>", QStringLiteral("zzzz")},
    };
    int lines = 1; // the connection message
    for (const auto& c : cases) {
        server.Write(c.line + "\r\n");
        ++lines;
        ASSERT_TRUE(jhtest::WaitFor([&] {
            frame();
            return InIt::xin.childCount() == lines;
        }));
        frame(); // the layout of the end of the frame
        const ui::Node shown = InIt::xin.lastChild();
        const QString text = shown.text();
        EXPECT_TRUE(text.startsWith(c.starts)) << text.left(40).toStdString();
        // The extra 40 characters leave room for markup: the opening font tag has 22, the closing
        // one 7 and the ellipsis 1, 30 in all.
        EXPECT_LE(text.size(), ui::RichText::kMaxShown + 40);
        EXPECT_TRUE(text.contains(QChar(0x2026)));
        // One unit of tolerance for rounding in the layout.
        EXPECT_LE(shown.size().width(), InIt::xin_main.size().width() + 1);
        EXPECT_GT(shown.size().height(), 5 * 24.0) << "a run without break points wraps";
    }
    socket.Close();
}

// Lines shown a frame's worth at a time leave the window, its spare lines
// and its texts exactly as showing them one at a time does.
TEST_F(OutputWindow, ABurstInOneFrameEndsAsLineByLineShowing)
{
    // What the two ways of showing must agree on; the defaulted comparison checks all three
    // members.
    struct Window {
        int lines, spares;
        QStringList texts;
        bool operator==(const Window&) const = default;
    };
    // Empties the window and the pool, then adds pools times 30 spares and queues the earlier
    // lines. Those lines are only queued, so the caller runs a frame before the burst begins.
    const auto reset = [](int pools, int before) {
        Main::Destroy_all(InIt::xin);
        Main::Destroy_all(InIt::xin_pool);
        for (int i = 0; i < pools; ++i)
            Main::Pool();
        for (int i = 0; i < before; ++i)
            Main::Writ(QStringLiteral("old %1").arg(i));
    };
    const auto now = [this] { return Window{InIt::xin.childCount(), InIt::xin_pool.childCount(), Lines()}; };
    const struct {
        int pools, before, burst;
    } cases[] = {{0, 0, 45}, {1, 0, 29}, {1, 0, 30}, {1, 10, 100}, {3, 0, 30}, {3, 5, 95}, {0, 20, 5}};
    for (const auto& c : cases) {
        reset(c.pools, c.before);
        frame();
        for (int i = 0; i < c.burst; ++i) {
            Main::Writ(QStringLiteral("<b>line %1</b>\r").arg(i));
            frame();
        }
        const Window oneByOne = now();
        // Starts again from the same state, so the only difference between the runs is one frame
        // per line against one frame for all.
        reset(c.pools, c.before);
        frame();
        for (int i = 0; i < c.burst; ++i)
            Main::Writ(QStringLiteral("<b>line %1</b>\r").arg(i));
        frame();
        const Window burst = now();
        EXPECT_TRUE(burst == oneByOne) << c.pools << " pools, " << c.before << " lines, a burst of " << c.burst << ": "
                                       << burst.lines << "/" << burst.spares << " against " << oneByOne.lines << "/"
                                       << oneByOne.spares;
        EXPECT_TRUE(burst.texts.back().contains(QStringLiteral("line %1<").arg(c.burst - 1))) << burst.texts.back().toStdString();
        for (const ui::Node& line : InIt::xin.children())
            EXPECT_EQ(line.size().width(), InIt::xin.size().width()) << "every line at the window's width";
    }
}
