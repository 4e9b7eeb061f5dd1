/*
 * Steps the frame loop by hand to check the order of its hooks, its frame rate and how it outlives
 * its window. A frame runs the begin hook, the watchers, the layout and the end hook in turn. The
 * loop is one instance shared by the tests, so hooks and windows set here are taken back before
 * the objects they refer to are gone.
 */
#include "UiFixture.h"

#include "ui/FrameLoop.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

TEST(FrameLoop, StepRunsOneFrameAndLaysOutTheWindow)
{
    jhtest::Scene s(R"(
Item {
    Column { objectName: "col" }
    Template { objectName: "row"; Rectangle { width: 10; height: 20 } }
})");
    ui::FrameLoop& loop = ui::FrameLoop::instance();
    loop.setWindow(s.window.get());
    QStringList log;
    loop.setBeginOfFrame([&] {
        log << "begin";
        ui::clone(s["row"], s["col"]);
        ui::clone(s["row"], s["col"]);
    });
    const int w = loop.addWatcher([&] { log << "watch"; });
    loop.setEndOfFrame([&] {
        log << "end";
        // The end of the frame sees the layout of the frame's changes.
        log << QString::number(s["col"].lastChild().position().y());
    });
    // The count runs on across tests, so only its difference means anything.
    const auto before = loop.frameCount();
    loop.step();
    EXPECT_EQ(loop.frameCount(), before + 1);
    // Two rows of height 20 were cloned at the start of the frame, so the last one lies at y 20
    // once the column is laid out.
    EXPECT_EQ(log.join(','), "begin,watch,end,20");
    loop.removeWatcher(w);
    loop.setBeginOfFrame({});
    loop.step();
    // The second step adds just "end,20": the watcher is gone, and the cleared begin hook clones
    // no more rows.
    EXPECT_EQ(log.join(','), "begin,watch,end,20,end,20");
    loop.setEndOfFrame({});
    loop.setWindow(nullptr);
}

TEST(FrameLoop, FailingHookDoesNotStopTheFrame)
{
    ui::FrameLoop& loop = ui::FrameLoop::instance();
    bool ended = false;
    loop.setBeginOfFrame([] { throw std::runtime_error("bad action"); });
    loop.setEndOfFrame([&] { ended = true; });
    loop.step();
    EXPECT_TRUE(ended);
    loop.setBeginOfFrame({});
    loop.setEndOfFrame({});
}

TEST(FrameLoop, RateDropsToOneInTheBackground)
{
    ui::FrameLoop& loop = ui::FrameLoop::instance();
    loop.setTargetFrameRate(40);
    loop.start();
    EXPECT_TRUE(loop.running());
    EXPECT_EQ(loop.targetFrameRate(), 40);
    auto* timer = loop.findChild<QTimer*>();
    ASSERT_TRUE(timer);
    // 1000 ms / 40 frames = 25 ms.
    EXPECT_EQ(timer->interval(), 25);
    QList<bool> notices;
    auto c = QObject::connect(&loop, &ui::FrameLoop::backgroundChanged, [&](bool b) { notices << b; });
    loop.setBackground(true);
    // Repeating the same state must give no second notice; the list below holds one true and one
    // false.
    loop.setBackground(true);
    EXPECT_EQ(loop.targetFrameRate(), 1);
    EXPECT_EQ(timer->interval(), 1000);
    loop.setBackground(false);
    // The rate set before going to the background comes back without being set again.
    EXPECT_EQ(loop.targetFrameRate(), 40);
    EXPECT_EQ(timer->interval(), 25);
    EXPECT_EQ(notices, (QList<bool>{true, false}));
    QObject::disconnect(c);
    loop.stop();
    EXPECT_FALSE(loop.running());
}

// A shown window tells its hiding while it is destroyed, when it is no longer
// a QQuickWindow; the loop takes that as the window going away and goes on.
TEST(FrameLoop, AShownWindowDestroyedWhileSetGoesQuietly)
{
    ui::FrameLoop& loop = ui::FrameLoop::instance();
    auto window = std::make_unique<QQuickWindow>();
    window->resize(100, 100);
    window->show();
    loop.setWindow(window.get());
    window.reset();
    const auto before = loop.frameCount();
    loop.step();
    EXPECT_EQ(loop.frameCount(), before + 1);
    loop.setWindow(nullptr);
    EXPECT_FALSE(loop.background());
}
