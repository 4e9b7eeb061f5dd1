// Pictures of the map view as a player sees it: a drawn area with the own
// room marked in the middle, and the character directory. The pictures go to
// $JH_SCREENSHOT_DIR when set (for looking at them), else to a temporary folder.
#include "common/SceneFixture.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "world/Map.h"
#include "world/MapFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Fourteen rooms from -2 to 2 on both axes with five characters, the number the directory test
// counts. The inner key differs from the file name, and the city message uses the file name.
const char* kTown = R"({"map": {"扬州": {"Room": {
    "0,0": {"n": "中央广场", "npc": {"xunbu": "巡捕", "liumang": "小流氓"}},
    "-1,0": {"n": "西大街"}, "-2,0": {"n": "西门"}, "1,0": {"n": "东大街", "npc": {"xiaoer": "店小二"}},
    "2,0": {"n": "东门"}, "0,-1": {"n": "北大街"}, "0,-2": {"n": "北门"}, "0,1": {"n": "南大街"},
    "0,2": {"n": "南门"}, "1,-1": {"n": "醉仙楼", "npc": {"laoban": "冼老板"}}, "-1,1": {"n": "钱庄"},
    "1,1": {"n": "客栈"}, "-1,-1": {"n": "武馆", "npc": {"jiaotou": "武馆教头"}}, "2,-1": {"n": "马厩"}},
  "Line": ["0,0|-1,0", "-1,0|-2,0", "0,0|1,0", "1,0|2,0", "0,0|0,-1", "0,-1|0,-2", "0,0|0,1", "0,1|0,2",
           "1,0|1,-1", "-1,0|-1,1", "0,1|1,1", "0,0|-1,-1", "1,-1|2,-1", "2,0|2,-1", "0,-1|1,-1"]}}})";

class MapPicture : public jhtest::SceneFixture {
protected:
    // The stepped clock starts from zero for each test.
    MapPicture() { now = 0; }

    void SetUp() override
    {
        SceneFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for here before the scene is used.
        if (HasFatalFailure())
            return;
        const QString& data = dataDir;
        QDir().mkpath(data + "/resources/maps");
        QFile f(data + "/resources/maps/yangzhou");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mapfile::Encode(QString::fromUtf8(kTown)));
        // Closing flushes the text to disk before a city message makes the map read it.
        f.close();
        map = own<Map>(InIt::map_main);
        outDir = qEnvironmentVariable("JH_SCREENSHOT_DIR", jhtest::tempDir());
        QDir().mkpath(outDir);
    }
    QImage grab(const QString& name)
    {
        const QImage image = window->grabWindow();
        // A failed save is recorded, but the image is still returned so that the pixel checks can
        // run.
        EXPECT_TRUE(image.save(outDir + "/" + name));
        return image;
    }
    // Scene point to picture pixel (the picture may be at device scale).
    static QColor at(const QImage& image, const QQuickWindow* w, QPointF p)
    {
        // One factor serves both axes. For a window 720 wide grabbed at 1440 pixels it is 2, and
        // scene point 100 becomes pixel 200.
        const double s = double(image.width()) / w->width();
        return image.pixelColor(int(p.x() * s), int(p.y() * s));
    }

    Map* map = nullptr;
    QString outDir;
};

TEST_F(MapPicture, TheOwnRoomIsMarkedInTheMiddleOfTheView)
{
    message(R"({"city": "yangzhou"})");
    message(R"({"where": "1,0"})");
    // The view has to finish scrolling before the grab, or the marked room would not be in the
    // middle yet.
    jhtest::processEvents(Map::kCentreMs + 300);
    const QImage image = grab("map_area.png");
    ASSERT_FALSE(image.isNull());
    const ui::Node view = map->mMap;
    // A tile is 75 high, so 24 above its centre is still about 13 units inside its upper edge.
    const QPointF middle = view.worldPosition() + QPointF(view.size().width() / 2, view.size().height() / 2 - 24);
    // The marked tile is cinnabar; its neighbours are paper.
    const QColor mark = at(image, window, middle);
    // The limits are loose on purpose of telling red from pale paper, not of fixing an exact
    // shade.
    EXPECT_GT(mark.red(), 150);
    EXPECT_LT(mark.green(), 110);
    // The player stands on 1,0, so 0,0 is the unmarked tile to the west; the point lies 20 units
    // in from its corner.
    const QPointF west = map->mMapContent.find("0,0").worldPosition() + QPointF(20, 20);
    EXPECT_GT(at(image, window, west).green(), 200);
}

TEST_F(MapPicture, TheDirectoryListsTheCharactersOfTheArea)
{
    message(R"({"city": "yangzhou"})");
    message(R"({"where": "0,0"})");
    map->mRoomName.click();
    // The same wait covers the opening of the directory, whose width is checked below at its final
    // value.
    jhtest::processEvents(Map::kCentreMs + 300);
    const QImage image = grab("map_directory.png");
    ASSERT_FALSE(image.isNull());
    // Five characters live in four rooms: the square holds two of them, and each gets an entry of
    // its own.
    ASSERT_EQ(map->mNpcContent.childCount(), 5);
    EXPECT_TRUE(map->mNpc.activeInHierarchy());
    EXPECT_EQ(map->mNpc.size().width(), 200);
}

} // namespace
