/*
 * Checks how a city name becomes a path under the maps folder, how a stored map file is read back,
 * and how its JSON turns into areas, rooms and an extent. The file tests write encoded text to a
 * temporary folder and look at the status that comes back, so a missing file and a damaged one
 * stay apart. The model tests parse JSON directly and need no files.
 */
#include "world/MapFile.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void writeMap(const QString& path, const QString& text)
{
    // The folder is made first because QFile creates a file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mapfile::Encode(text));
}

TEST(MapFile, NamesThatWouldLeaveTheMapsFolderAreRefused)
{
    // The last name is built from a QChar because a plain literal would end at the NUL.
    const QString bad[] = {"", ".", "..", "../chat.json", "a/b", "a\\b", "/etc/passwd", "x..y", QStringLiteral("a\nb"), QString(QChar(0)) + "x"};
    for (const QString& city : bad)
        EXPECT_FALSE(mapfile::PathFor("/data", city).has_value()) << city.toStdString();
    EXPECT_EQ(mapfile::PathFor("/data", QStringLiteral("扬州")).value(), QStringLiteral("/data/resources/maps/扬州"));
    // A single dot inside a name is allowed; two in a row are refused, as in "x..y".
    EXPECT_EQ(mapfile::PathFor("/data", "yangzhou.map").value(), "/data/resources/maps/yangzhou.map");
}

TEST(MapFile, ReadsDecodesAndReportsMissingOrBrokenFiles)
{
    const QString dir = jhtest::tempDir();
    writeMap(dir + "/ok", QStringLiteral(R"({"map":{"扬州":{"Room":{"0,0":{"n":"广场"}},"Line":[]}}})"));
    writeMap(dir + "/nomap", R"({"rooms":{}})");
    writeMap(dir + "/garbage", "{not json");

    const mapfile::Result ok = mapfile::Read(dir + "/ok");
    ASSERT_EQ(ok.status, mapfile::Status::Ok);
    EXPECT_EQ(ok.map["扬州"]["Room"]["0,0"]["n"], "广场");
    EXPECT_EQ(mapfile::Read(dir + "/missing").status, mapfile::Status::Missing);
    EXPECT_EQ(mapfile::Read(dir + "/nomap").status, mapfile::Status::Broken);
    EXPECT_EQ(mapfile::Read(dir + "/garbage").status, mapfile::Status::Broken);
    EXPECT_EQ(mapfile::Read(dir).status, mapfile::Status::Missing); // a folder is not a map
}

TEST(MapModel, SeveralMapsShareOneExtentAndKeepTheirRooms)
{
    const Json map = Json::parse(R"({
        "west": {"Room": {"-2,1": {"n": "A", "npc": {"li": "李四"}}, "-1,1": {"n": "B"}}, "Line": ["-2,1|-1,1"]},
        "east": {"Room": {"3,4": {"n": "C", "npc": {"wang": "王五", "zhao": "赵六"}}, "bad": {"n": "X"}}, "Line": ["3,4|3,4"]}
    })");
    const MapModel model = MapModel::FromJson(map);
    ASSERT_EQ(model.areas.size(), 2u);
    EXPECT_EQ(model.areas[0].name, "west");
    EXPECT_EQ(model.areas[1].rooms.size(), 1u); // "bad" skipped
    EXPECT_EQ(model.areas[1].lines, Json::parse(R"(["3,4|3,4"])"));
    // The extent spans both areas: x runs from -2 in the west to 3 in the east, y from 1 to 4. The
    // minimum y stays 1, so the low side is not pulled to zero.
    EXPECT_EQ(model.extent.minX, -2);
    EXPECT_EQ(model.extent.minY, 1);
    EXPECT_EQ(model.extent.maxX, 3);
    EXPECT_EQ(model.extent.maxY, 4);
    const MapRoom& c = model.areas[1].rooms[0];
    EXPECT_EQ(c.coord, "3,4");
    ASSERT_EQ(c.npc.size(), 2u);
    EXPECT_EQ(c.npc[1].first, "zhao");
    EXPECT_EQ(c.npc[1].second, QStringLiteral("赵六"));
}

TEST(MapModel, RoomsAllWestOfZeroStillReachColumnZero)
{
    const MapModel model = MapModel::FromJson(Json::parse(R"({"m": {"Room": {"-5,-3": {"n": "A"}, "-4,-2": {"n": "B"}}}})"));
    EXPECT_EQ(model.extent.minX, -5);
    EXPECT_EQ(model.extent.maxX, 0);
    // Columns -5 to 0 make 6 and rows -3 to 0 make 4, although the rooms fill just two of each.
    EXPECT_EQ(model.extent.Width(), 6);
    EXPECT_EQ(model.extent.Height(), 4);
}

} // namespace
