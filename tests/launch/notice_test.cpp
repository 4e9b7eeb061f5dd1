#include "LaunchWorld.h"

#include "core/GameDataManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

TEST(Notice, ShownOncePerVersion)
{
    launchtest::Stub stub;
    std::atomic<int> version{3};
    stub.http().Get("/vorn/notice.php", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(Json{{"vers", version.load()}, {"text", "第" + std::to_string(version) + "号告示"}}.dump(),
                        "application/json");
    });
    stub.start();
    launchtest::UseService(stub.host());
    auto shown = [](launchtest::Scene& scene) {
        scene.until([] { return false; }, 300);
        ui::Node panel = scene.find("notice");
        return panel.activeSelf() ? panel.find("xin/Viewport/Content").text() : QString();
    };
    {
        launchtest::Scene scene;
        EXPECT_EQ(shown(scene), QStringLiteral("第3号告示"));
        EXPECT_EQ(GameDataManager::GetInt("notice_vers"), 3);
        scene.find("notice/close").click();
        EXPECT_FALSE(scene.find("notice").activeSelf());
    }
    {
        launchtest::Scene scene;
        EXPECT_EQ(shown(scene), QString()) << "the same version is not shown again";
    }
    version = 4;
    {
        launchtest::Scene scene;
        EXPECT_EQ(shown(scene), QStringLiteral("第4号告示"));
    }
}
