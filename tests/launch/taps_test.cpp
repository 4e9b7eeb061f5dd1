// A tap on the launch scene belongs to the topmost control under it: closing
// the announcement never reaches the log-in form below.
#include "LaunchWorld.h"

#include "common/TapPairs.h"

#include <gtest/gtest.h>
#include <httplib.h>

TEST(LaunchTaps, TheUpperControlTakesTheTapAndTheLowerNeverClicks)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/notice.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"vers": 9, "text": "新服开启，欢迎各位侠客。"})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([&] { return scene.find("notice").activeSelf(); }));
    const ui::Node login = scene.find("login");

    const jhtest::TapResult notice = jhtest::TapCovered(scene.window(), scene.find("notice/close"), login);
    ASSERT_TRUE(notice.covered);
    EXPECT_EQ(notice.upperClicks, 1);
    EXPECT_EQ(notice.lowerClicks, 0) << notice.lower.toStdString() << " under the announcement's close";
    scene.frame();
    EXPECT_FALSE(scene.find("notice").activeSelf());
    EXPECT_FALSE(scene.find("server").activeSelf()) << "the server list stays shut";
}
