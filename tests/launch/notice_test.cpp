/*
 * Raises the version number served by a stub from 3 to 4 and opens a fresh scene for each check.
 * Version 3 is shown and closed, the next scene keeps it hidden, and version 4 is shown again.
 * What links the scenes is the stored "notice_vers" setting.
 */
#include "LaunchWorld.h"

#include "core/GameDataManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

TEST(Notice, ShownOncePerVersion)
{
    std::atomic<int> version{3}; // before the service that reads it, so that it outlives it
    jhtest::Stub stub;
    stub.http().Get("/vorn/notice.php", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(Json{{"vers", version.load()}, {"text", "第" + std::to_string(version) + "号告示"}}.dump(),
                        "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    auto shown = [](jhtest::Scene& scene) {
        // The condition is never met, so until() just runs the scene up to its limit of 300 and
        // gives the notice time to arrive. An empty result stands for a hidden panel.
        scene.until([] { return false; }, 300);
        ui::Node panel = scene.find("notice");
        return panel.activeSelf() ? panel.find("xin/Viewport/Content").text() : QString();
    };
    {
        jhtest::Scene scene;
        EXPECT_EQ(shown(scene), QStringLiteral("第3号告示"));
        EXPECT_EQ(GameDataManager::GetInt("notice_vers"), 3);
        scene.find("notice/close").click();
        EXPECT_FALSE(scene.find("notice").activeSelf());
    }
    {
        jhtest::Scene scene;
        EXPECT_EQ(shown(scene), QString()) << "the same version is not shown again";
    }
    version = 4;
    {
        jhtest::Scene scene;
        EXPECT_EQ(shown(scene), QStringLiteral("第4号告示"));
    }
}
