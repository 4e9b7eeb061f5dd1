// The reconnect panel while the connection is down: shown after a drop with
// the attempts and the countdown, a tap tries at once, and it hides when the
// connection is back.
#include "WorldScene.h"

#include "world/Reconnect.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

class ReconnectScene : public WorldScene {
protected:
    bool until(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            jhtest::processEvents(10);
            frames(1);
        }
        return done();
    }
};

TEST_F(ReconnectScene, ShownWhileDownTriesAtOnceAndHidesWhenBack)
{
    Reconnect panel(InIt::reconnect);
    connect();
    frames(3);
    EXPECT_FALSE(InIt::reconnect.activeSelf()) << "nothing while the connection is up";

    link.Server().Drop();
    ASSERT_TRUE(until([] { return InIt::reconnect.activeSelf(); }, 3000));
    const QString text = InIt::reconnect.find("text").text();
    EXPECT_TRUE(text.contains(QStringLiteral("连接已断开"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("秒后再试"))) << text.toStdString();
    if (const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        window->grabWindow().save(dir + "/reconnect.png");
    }

    // The pause after a drop is 1 s; the button does not wait it out.
    QElapsedTimer tapped;
    tapped.start();
    InIt::reconnect.find("Button").click();
    ASSERT_TRUE(until([] { return !InIt::reconnect.activeSelf(); }, 3000));
    EXPECT_LT(tapped.elapsed(), 800);
    EXPECT_TRUE(link.Socket()->Up());
    link.Server().Accept();
}

} // namespace
