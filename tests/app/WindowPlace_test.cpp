// Where the window opens: landscape on a wide screen, phone-shaped on a
// portrait one, and where it was last time, kept on the screen.
#include "app/WindowPlace.h"
#include "common/TestSupport.h"
#include "core/Settings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One screen and one remembered place go in, one rectangle comes out. An empty saved stands for a
// run with nothing remembered, so the default is worked out from available alone.
struct Case {
    const char* what;
    QRect available;
    std::optional<QRect> saved;
    QRect expected;
};

TEST(WindowPlace, OpensInAShapeThatSuitsTheScreenOrWhereItWas)
{
    // Centring starts from the corner of the available area, so the panel gives y = 32 + (1048 -
    // 720) / 2 = 196. Where 1280x720 does not fit, 20 is kept free on both sides: 1024 - 40 = 984
    // wide, and 984 * 9 / 16 = 553.5 is cut to 553. The lost window is shifted just far enough, to
    // x = 1920 - 1280 = 640.
    const Case cases[] = {
        {"a desktop screen: landscape, centred", {0, 0, 1920, 1080}, std::nullopt, {320, 180, 1280, 720}},
        {"a desktop with a panel on top", {0, 32, 1920, 1048}, std::nullopt, {320, 196, 1280, 720}},
        {"a small laptop: the same shape, smaller", {0, 0, 1024, 600}, std::nullopt, {20, 23, 984, 553}},
        {"a portrait screen: the phone shape", {0, 0, 1080, 1920}, std::nullopt, {180, 320, 720, 1280}},
        {"a short portrait screen: the phone shape, smaller", {0, 0, 800, 1280}, std::nullopt, {51, 20, 697, 1240}},
        {"the place it had", {0, 0, 1920, 1080}, QRect(100, 50, 1000, 600), {100, 50, 1000, 600}},
        {"phone-shaped before, phone-shaped again", {0, 0, 1920, 1080}, QRect(600, 40, 540, 960), {600, 40, 540, 960}},
        {"on a second screen", {1920, 0, 1920, 1080}, QRect(2000, 100, 1280, 720), {2000, 100, 1280, 720}},
        {"left on a screen that is gone: moved back on", {0, 0, 1920, 1080}, QRect(3000, 900, 1280, 720), {640, 360, 1280, 720}},
        {"larger than the screen now: cut to it", {0, 0, 1366, 768}, QRect(0, 0, 1920, 1080), {0, 0, 1366, 768}},
        {"a saved size too small to use: the default", {0, 0, 1920, 1080}, QRect(10, 10, 20, 20), {320, 180, 1280, 720}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::openingGeometry(c.available, c.saved), c.expected) << c.what;
}

TEST(WindowPlace, TheGeometryIsKeptInTheDataFolderAcrossRuns)
{
    Settings::SetDataDir(jhtest::tempDir());
    EXPECT_FALSE(app::savedWindowGeometry().has_value()) << "a first run has none";
    app::saveWindowGeometry(QRect(120, 80, 1280, 720));
    EXPECT_TRUE(QFile::exists(Settings::DataDir() + "/window.ini"));
    // Comparing the optional itself makes an empty one fail the check instead of being
    // dereferenced.
    EXPECT_EQ(app::savedWindowGeometry(), QRect(120, 80, 1280, 720));
    app::saveWindowGeometry(QRect(0, 0, 600, 1000));
    EXPECT_EQ(app::savedWindowGeometry(), QRect(0, 0, 600, 1000)) << "the last one wins";

    // Overwrites the file the save just wrote, so the 600x1000 rectangle cannot be what is read
    // back. It is closed before the read because closing flushes the buffered text.
    QFile broken(Settings::DataDir() + "/window.ini");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("[window]\ngeometry=not a rectangle\n");
    broken.close();
    EXPECT_FALSE(app::savedWindowGeometry().has_value()) << "a broken file is ignored";
}

} // namespace
