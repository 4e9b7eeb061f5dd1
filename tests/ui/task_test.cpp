/*
 * Exercises coroutine tasks by stepping the shared frame loop by hand and checking what they leave
 * behind: log entries, flags and destruction counts. The tests drop the returned Task, because a
 * task belongs to the TaskScope that is current when it starts; each test therefore makes the
 * intended scope current before the call. Tasks write through references to the test's locals, so
 * those have to outlive the last resumption.
 */
#include "UiFixture.h"

#include "ui/FrameLoop.h"
#include "ui/Task.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTcpServer>
#include <stdexcept>

namespace {

// Drives the shared frame loop by hand with a clock the test moves.
class Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop is a singleton that outlives the fixture, and these hooks capture the fixture,
        // so TearDown has to replace all three.
        loop.setClock([this] { return now; });
        loop.setBeginOfFrame([this] { log << "begin"; });
        loop.setEndOfFrame([this] { log << "end"; });
        scope.makeCurrent();
    }
    void TearDown() override
    {
        // Drops tasks a test left suspended, so a later step cannot resume them into a test that
        // has ended.
        scope.cancelAll();
        loop.setClock({});
        loop.setBeginOfFrame({});
        loop.setEndOfFrame({});
    }

    ui::FrameLoop& loop = ui::FrameLoop::instance();
    std::int64_t now = 1000;
    QStringList log;
    // Declared last and so destroyed first, before the log its tasks write to.
    ui::TaskScope scope;
};

// Lives in a coroutine's frame, so its destructor counts the frame's end even when the body never
// gets past its co_await.
struct Counted {
    int* destroyed;
    ~Counted() { ++*destroyed; }
};

ui::Task waitFrames(QStringList& log, int frames)
{
    log << "start";
    for (int i = 0; i < frames; ++i) {
        co_await ui::NextFrame{};
        log << QStringLiteral("frame");
    }
    co_await ui::EndOfFrame{};
    log << "eof";
}

ui::Task waitDelay(bool& done, std::int64_t ms)
{
    co_await ui::Delay{ms};
    done = true;
}

ui::Task waitForever(int& destroyed, bool& resumed)
{
    Counted c{&destroyed};
    co_await ui::NextFrame{};
    resumed = true;
}

ui::Task failLater()
{
    co_await ui::NextFrame{};
    throw std::runtime_error("boom");
}

// Cancels while its own body is running, so the frame has to survive until the co_await that
// follows.
ui::Task cancelOwnScope(ui::TaskScope& scope, int& destroyed, bool& resumed)
{
    Counted c{&destroyed};
    scope.cancelAll();
    co_await ui::NextFrame{};
    resumed = true;
}

// The wait yields null when the reply is deleted before finishing; body then keeps its old value,
// while done is set either way.
ui::Task waitReply(QNetworkReply* reply, QString& body, bool& done)
{
    if (QNetworkReply* r = co_await ui::Reply{reply})
        body = QString::fromUtf8(r->readAll());
    done = true;
}

} // namespace

TEST_F(Frames, FrameOrderAndNextFrameAndEndOfFrame)
{
    waitFrames(log, 2); // starts at once, outside any frame
    EXPECT_EQ(log, QStringList{"start"});
    loop.step();
    loop.step();
    // The second step resumes the last NextFrame, and the EndOfFrame wait asked for there still
    // completes in that step, after the end hook.
    EXPECT_EQ(log.join(','), "start,begin,frame,end,begin,frame,end,eof");
}

TEST_F(Frames, WaitsAskedForInsideAFrameBelongToTheNextOne)
{
    // The watcher runs between the begin and end hooks; the count equals 1 only during the first
    // step, so just one task is started.
    int watcher = loop.addWatcher([this] {
        if (log.count("begin") == 1)
            waitFrames(log, 1);
    });
    loop.step();
    EXPECT_EQ(log.join(','), "begin,start,end");
    loop.step();
    EXPECT_EQ(log.join(','), "begin,start,end,begin,frame,end,eof");
    loop.removeWatcher(watcher);
}

TEST_F(Frames, DelayFollowsTheFrameClock)
{
    bool done = false;
    waitDelay(done, 330);
    loop.step();
    // The wait begins at 1000, so 1329 leaves it pending and 1330 completes it.
    now += 329;
    loop.step();
    EXPECT_FALSE(done);
    now += 1;
    loop.step();
    EXPECT_TRUE(done);
    bool zero = false;
    waitDelay(zero, 0);
    EXPECT_FALSE(zero); // never inline: the next frame at the soonest
    loop.step();
    EXPECT_TRUE(zero);
}

TEST_F(Frames, CancelledScopeDestroysSuspendedTasksWithoutResuming)
{
    int destroyed = 0;
    bool resumed = false;
    ui::TaskScope other;
    other.makeCurrent();
    waitForever(destroyed, resumed);
    // Affects only tasks started from here on; waitForever stays with the other scope.
    scope.makeCurrent();
    bool mine = false;
    waitDelay(mine, 0);
    EXPECT_EQ(other.pending(), 1);
    other.cancelAll();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(other.pending(), 0);
    loop.step();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(mine); // the other scope's tasks go on
}

TEST_F(Frames, TaskCancellingItsOwnScopeEndsAtItsNextWait)
{
    int destroyed = 0;
    bool resumed = false;
    cancelOwnScope(scope, destroyed, resumed);
    EXPECT_EQ(destroyed, 0);
    jhtest::processEvents(1);
    EXPECT_EQ(destroyed, 1);
    loop.step();
    EXPECT_FALSE(resumed);
}

TEST_F(Frames, ExceptionLeavesTheLoopRunning)
{
    failLater();
    bool done = false;
    waitDelay(done, 0);
    // Both waits come due in this step, so done becomes true only if the exception stays inside
    // the task.
    loop.step();
    EXPECT_TRUE(done);
    EXPECT_EQ(scope.pending(), 0);
}

TEST_F(Frames, ReplyResumesWhenFinishedOrGone)
{
    QNetworkAccessManager nam;
    QString body;
    bool done = false;
    waitReply(nam.get(QNetworkRequest(QUrl(QStringLiteral("data:,hello")))), body, done);
    for (int i = 0; i < 200 && !done; ++i)
        jhtest::processEvents(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(body, "hello");

    // A loopback server that never answers: the reply is deleted while pending.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    bool goneDone = false;
    QString none = "unset";
    QNetworkReply* r = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))));
    waitReply(r, none, goneDone);
    // No events are processed before the checks below, so the deletion itself has to resume the
    // task.
    delete r;
    EXPECT_TRUE(goneDone);
    EXPECT_EQ(none, "unset");
}

namespace {

ui::Task startInScope(bool& inner, int& destroyed)
{
    co_await ui::NextFrame{};
    // Started from inside a task: belongs to the task's scope.
    waitForever(destroyed, inner);
}

} // namespace

TEST_F(Frames, TasksStartedByATaskShareItsScopeAndScopesEndCleanly)
{
    int destroyed = 0;
    bool inner = false;
    {
        ui::TaskScope scene;
        scene.makeCurrent();
        startInScope(inner, destroyed);
        // Switched back before the task resumes, so the counts below show that the inner task
        // follows its starter's scope, not the one current outside the step.
        scope.makeCurrent();
        loop.step();
        EXPECT_EQ(scene.pending(), 1);
        EXPECT_EQ(scope.pending(), 0);
    } // the scene ends
    EXPECT_EQ(destroyed, 1);
    loop.step();
    EXPECT_FALSE(inner);
    EXPECT_EQ(ui::TaskScope::current(), &scope);
}

namespace {

struct Switch {
    std::unique_ptr<ui::TaskScope> login = std::make_unique<ui::TaskScope>();
    std::unique_ptr<ui::TaskScope> game;
};

ui::Task switchScenes(Switch& sw, bool& after)
{
    co_await ui::NextFrame{};
    sw.game = std::make_unique<ui::TaskScope>();
    sw.game->makeCurrent();
    sw.login.reset(); // ends the scene this task belongs to
    after = true;
    co_await ui::NextFrame{}; // cancelled: never comes back
    after = false;
}

} // namespace

TEST_F(Frames, TaskThatSwitchesScenesLeavesTheNewSceneCurrent)
{
    Switch sw;
    sw.login->makeCurrent();
    bool after = false;
    switchScenes(sw, after);
    loop.step();
    EXPECT_TRUE(after);
    // Login was current when the step began; putting it back after the resumption would leave a
    // destroyed scope current.
    EXPECT_EQ(ui::TaskScope::current(), sw.game.get());
    jhtest::processEvents(1);
    loop.step();
    EXPECT_TRUE(after);
    // Takes over before sw goes out of scope and destroys the game scope.
    scope.makeCurrent();
}
