/*
 * Runs the tween functions on small QML scenes with a hand-stepped animation driver, so results do
 * not depend on real time. The fixture installs the driver before each test and removes it
 * afterwards. Within a test, advanceBy moves the running animations, and callback counters and
 * node properties then show whether a tween ended, was replaced or was stopped.
 */
#include "UiFixture.h"

#include "ui/Tween.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>

namespace {

// Drives Qt's animations by hand instead of the wall clock.
class ManualDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return mTime; }
    void advanceBy(int ms)
    {
        // Works in whole 10 ms steps and drops a remainder: 150 gives 15 steps, 155 the same. The
        // time grows before advance(), which reads it through elapsed().
        for (int i = 0; i < ms / 10; ++i) {
            // Qt registers newly started animations in queued calls.
            QCoreApplication::processEvents();
            mTime += 10;
            advance();
        }
    }

private:
    qint64 mTime = 0;
};

class Tweens : public ::testing::Test {
protected:
    void SetUp() override { driver.install(); }
    void TearDown() override { driver.uninstall(); }
    ManualDriver driver;
};

} // namespace

TEST_F(Tweens, EachKindReachesItsEndAndCompletes)
{
    jhtest::Scene s(R"(Item { Item { objectName: "n"; x: 0; y: 0; width: 100; height: 40 } })");
    ui::Node n = s["n"];
    int done = 0;
    auto count = [&] { ++done; };
    ui::tween::move(n, {50, 60}, 300, count);
    ui::tween::size(n, {0, 40}, 300, count);
    ui::tween::scale(n, 2.0, 300, count);
    ui::tween::alpha(n, 0.2, 500, count);
    ui::tween::rotate(n, 90, 300, count);
    driver.advanceBy(150);
    EXPECT_GT(n.position().x(), 0);
    EXPECT_LT(n.position().x(), 50);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(ui::tween::running(n));
    // Brings the total to 550 ms, past the 500 ms of the alpha tween, the longest of the five.
    driver.advanceBy(400);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(n.position(), QPointF(50, 60));
    EXPECT_EQ(n.size(), QSizeF(0, 40));
    EXPECT_DOUBLE_EQ(n.scale(), 2.0);
    EXPECT_NEAR(n.opacity(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(n.rotation(), 90.0);
    EXPECT_FALSE(ui::tween::running(n));
}

TEST_F(Tweens, ReplacedOrStoppedTweenDoesNotComplete)
{
    jhtest::Scene s(R"(Item { Item { objectName: "n"; width: 10; height: 10 } })");
    ui::Node n = s["n"];
    int first = 0, second = 0, stopped = 0;
    ui::tween::move(n, {100, 0}, 300, [&] { ++first; });
    driver.advanceBy(100);
    ui::tween::move(n, {0, 100}, 300, [&] { ++second; });
    ui::tween::alpha(n, 0, 300, [&] { ++stopped; });
    driver.advanceBy(100);
    // The second move is 100 ms into its 300 here, so the single count expected below comes from
    // the move started afterwards.
    ui::tween::stopAll(n);
    EXPECT_FALSE(ui::tween::running(n));
    ui::tween::move(n, {0, 100}, 100, [&] { ++second; });
    driver.advanceBy(400);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(n.position(), QPointF(0, 100));
}

TEST_F(Tweens, NodeDestroyedMidTweenStopsIt)
{
    jhtest::Scene s(R"(Item { Item { objectName: "n"; width: 10; height: 10 } })");
    ui::Node n = s["n"];
    int done = 0;
    ui::tween::Handle h = ui::tween::scale(n, 3, 300, [&] { ++done; });
    driver.advanceBy(100);
    n.destroy();
    // Deferred deletions are not delivered by a plain processEvents() at this level, so they are
    // sent explicitly to make the node really go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(h.isNull());
    driver.advanceBy(400);
    EXPECT_EQ(done, 0);
}

TEST_F(Tweens, MoveWorldTargetsSceneCoordinates)
{
    jhtest::Scene s(R"(Item { Item { x: 100; y: 100; Item { objectName: "n" } } })");
    ui::Node n = s.node().child(0).find("n");
    // The parent sits at 100,100, so the world target 150,130 means a local position of 50,30.
    ui::tween::moveWorld(n, {150, 130}, 100);
    driver.advanceBy(200);
    EXPECT_EQ(n.worldPosition(), QPointF(150, 130));
}
