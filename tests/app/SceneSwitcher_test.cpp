// One window, two scenes: the game scene fills the registry and drains the
// frame queues; switching away empties the registry and stops the drains;
// switching back and forth leaves nothing behind.
#include "app/GameScene.h"
#include "app/SceneSwitcher.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "launch/LaunchHooks.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <gtest/gtest.h>

using app::SceneSwitcher;

namespace {

// Drives real scene switches in one window and watches the global state in InIt and Data that
// outlives a scene: node handles, script pointers, the two action queues and the socket. open()
// switches before it returns, while showGame(), showLaunch() and a load's activate() take effect
// only when the event loop turns, so tests of those wait with waitFor(). Each test points the
// server address at a closed local port first, since a game scene tries to connect when it starts.
struct SwitcherTest : ::testing::Test {
    void SetUp() override
    {
        Settings::SetDataDir(jhtest::tempDir());
        // A port nobody answers on: the game scene's connection fails at once.
        QTcpServer probe;
        // Port 0 lets the system pick a free port; its number has to be read before close(), which
        // gives it up.
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
        probe.close();
        Data::me.Server_ip = QStringLiteral("127.0.0.1");
        Data::me.Server_port = closedPort;
    }
    // Runs the event loop until cond holds (at most 3 s).
    template <class F>
    static bool waitFor(F cond)
    {
        for (int i = 0; i < 300 && !cond(); ++i)
            jhtest::processEvents(10);
        // Asked once more after the loop, so a condition that came true in the last round still
        // counts.
        return cond();
    }
    quint16 closedPort = 0;
};

} // namespace

TEST_F(SwitcherTest, GameSceneFillsTheRegistryAndDrainsBothQueues)
{
    SceneSwitcher switcher;
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
    EXPECT_TRUE(InIt::mudmain.valid());
    EXPECT_TRUE(InIt::liaotian_InputField.valid());
    EXPECT_NE(InIt::Script_Map, nullptr);
    EXPECT_NE(InIt::Script_Main, nullptr);
    auto* game = static_cast<app::GameScene*>(switcher.scene());
    // Starting the scene queues actions too; the order check needs them queued and run beforehand.
    ASSERT_TRUE(waitFor([&] { return game->started(); }));
    // The start's own work first: a frame's drain ends at its time budget.
    while (InIt::actionlist.Size() > 0)
        ui::FrameLoop::instance().step();

    // The first action notes 1 and queues the 3 on actionlist1, the second notes 2. One step()
    // must run actionlist to its end and then actionlist1; the other way round the 3 would be
    // missing after this step.
    std::vector<int> order;
    InIt::actionlist.Add([&] {
        order.push_back(1);
        InIt::actionlist1.Add([&] { order.push_back(3); });
    });
    InIt::actionlist.Add([&] { order.push_back(2); });
    ui::FrameLoop::instance().step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ui::FrameLoop::instance().targetFrameRate(), 40);
}

TEST_F(SwitcherTest, LeavingTheGameSceneEmptiesTheRegistryAndStopsDraining)
{
    SceneSwitcher switcher;
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Launch));
    EXPECT_FALSE(InIt::mudmain.valid());
    EXPECT_FALSE(InIt::cameras.valid());
    EXPECT_EQ(InIt::Script_Map, nullptr);
    EXPECT_EQ(InIt::Script_Main, nullptr);
    EXPECT_TRUE(switcher.scene()->root().find(QStringLiteral("Canvas")).valid());

    // Work queued while no game scene exists waits for the next one.
    bool ran = false;
    // The queue belongs to InIt and not to the scene, so the action survives until the next game
    // scene drains it.
    InIt::actionlist.Add([&] { ran = true; });
    ui::FrameLoop::instance().step();
    EXPECT_FALSE(ran);
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
    // Left-overs of the first scene go before it; a drain ends at its time budget.
    for (int frame = 0; frame < 100 && !ran; ++frame)
        ui::FrameLoop::instance().step();
    EXPECT_TRUE(ran);
}

TEST_F(SwitcherTest, ASwitchAskedFromInsideTheSceneHappensAfterwards)
{
    SceneSwitcher switcher;
    switcher.installHooks();
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Launch));
    ASSERT_TRUE(launch::Hooks::LoadGameScene);
    std::unique_ptr<launch::SceneLoad> load = launch::Hooks::LoadGameScene();
    ASSERT_TRUE(load);
    EXPECT_TRUE(waitFor([&] { return load->progress() >= 1.0; }));
    // Only requests the switch. Opening at once would destroy the launch scene while its own code
    // is still on the call stack.
    load->activate();
    EXPECT_EQ(switcher.kind(), SceneSwitcher::Kind::Launch) << "the caller still runs in the launch scene";
    ASSERT_TRUE(waitFor([&] { return switcher.kind() == SceneSwitcher::Kind::Game; }));
    EXPECT_TRUE(InIt::mudmain.valid());

    // Two requests before the loop turns: the last one wins, once.
    int opened = 0;
    // Connected after the first switch has finished, so only scenes opened by the three requests
    // below are counted.
    QObject::connect(&switcher, &SceneSwitcher::sceneOpened, [&] { ++opened; });
    switcher.showLaunch();
    switcher.showGame();
    switcher.showLaunch();
    ASSERT_TRUE(waitFor([&] { return opened > 0; }));
    // A wrongly kept second request would open its scene in this time and raise the count above 1.
    jhtest::processEvents(50);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(switcher.kind(), SceneSwitcher::Kind::Launch);
}

TEST_F(SwitcherTest, SwitchingBackAndForthLeavesOneSceneInTheWindow)
{
    SceneSwitcher switcher;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
        jhtest::processEvents(20);
        ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Launch));
        jhtest::processEvents(20);
    }
    // After six switches only the current scene's item may be left; scenes that were not removed
    // would add to the count.
    EXPECT_EQ(switcher.view()->contentItem()->childItems().size(), 1);
}

TEST_F(SwitcherTest, LoggingOutReturnsToTheLaunchScene)
{
    SceneSwitcher switcher;
    switcher.installHooks();
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
    auto* game = static_cast<app::GameScene*>(switcher.scene());
    ASSERT_TRUE(waitFor([&] { return game->started(); }));
    ui::Node exit = InIt::theset.find(QStringLiteral("exit"));
    ASSERT_TRUE(exit.valid());
    exit.click();
    // The click returns before the switch, so the checks on the socket and the registry have to
    // wait for the launch scene.
    ASSERT_TRUE(waitFor([&] { return switcher.kind() == SceneSwitcher::Kind::Launch; }));
    EXPECT_EQ(Data::socket, nullptr);
    EXPECT_FALSE(InIt::mudmain.valid());
}

TEST_F(SwitcherTest, TheSettingsPanelOpensPhoneBindingAndTopUp)
{
    SceneSwitcher switcher;
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
    const ui::Node canvas = switcher.scene()->root().find(QStringLiteral("Canvas"));
    // "0" is the value for which the panel reports that no phone is bound; it is set before the
    // click because opening fills in the status.
    Data::me.Phone = QStringLiteral("0");
    InIt::theset.find(QStringLiteral("phone")).click();
    EXPECT_TRUE(canvas.find(QStringLiteral("phone")).activeSelf());
    EXPECT_EQ(canvas.find(QStringLiteral("phone/status")).text(), QStringLiteral("你目前尚未绑定手机"));
    InIt::theset.find(QStringLiteral("pay")).click();
    EXPECT_TRUE(canvas.find(QStringLiteral("pay")).activeSelf());
    EXPECT_EQ(canvas.find(QStringLiteral("pay/input")).text(), QStringLiteral("6"));
}
