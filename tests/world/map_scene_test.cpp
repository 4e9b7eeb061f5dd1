// The map view on the real game scene: "city" and "where" messages through
// the dispatcher, room and line placement, the directory, and walking over a
// real connection to a loopback server on a stepped frame clock.
#include "common/SceneFixture.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "core/Settings.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"
#include "protocol/ProtocolSupport.h"
#include "ui/FrameLoop.h"
#include "world/Map.h"
#include "world/MapFile.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two maps in one file: the first only adds to the extent and the directory.
const char* kYangzhou = R"({"map": {
  "东郊": {"Room": {"5,5": {"n": "茶亭", "npc": {"xiaoer": "店小二"}}}, "Line": ["5,5|6,5"]},
  "扬州": {"Room": {
      "0,0": {"n": "中央广场", "npc": {"wang": "王五"}}, "1,0": {"n": "东大街"}, "0,1": {"n": "南大街"},
      "1,1": {"n": "客栈"}, "-1,-1": {"n": "西北角"}, "2,0": {"n": "东门"}},
    "Line": ["0,0|1,0", "0,0|0,1", "1,0|1,1", "0,1|1,1", "0,0|-1,-1", "0,0|1,0", "0,0|2,0",
             "0,0|9,9", "bad", "0,0|0,0", "1,1|0,0"]}
}})";

// A street going east and a lane going south from the square.
const char* kStreet = R"({"map": {"街": {"Room": {
    "0,0": {"n": "广场"}, "1,0": {"n": "一"}, "2,0": {"n": "二"}, "3,0": {"n": "三"}, "4,0": {"n": "四"},
    "0,1": {"n": "甲"}, "0,2": {"n": "乙"}, "0,3": {"n": "丙"}},
  "Line": ["0,0|1,0", "1,0|2,0", "2,0|3,0", "3,0|4,0", "0,0|0,1", "0,1|0,2", "0,2|0,3"]}}})";

// Looked up as a substring in the output lines by outputCount, so the tests see a failed map load
// by this text.
const QString kNoMapFile = QStringLiteral("没有寻找到该地图文件！");

// One frame per message, 10 ms frames: the walking pace is read off the clock.
class MapScene : public jhtest::SceneFixture {
protected:
    // The walking tests count on these values: with 10 ms frames a step due at 330 falls exactly
    // on a frame, and the times in their expected lists are multiples of 10.
    MapScene()
    {
        messageFrames = 1;
        frameMs = 10;
        now = 0;
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the flag has to
        // be asked here before the setup goes on.
        if (HasFatalFailure())
            return;
        writeFile("resources/maps/yangzhou", kYangzhou);
        writeFile("resources/maps/street", kStreet);
        map = install(InIt::Script_Map, InIt::map_main);
    }

    // Puts a map under the data folder in the encoded form, creating missing folders. The file is
    // closed when f goes out of scope, so a message sent after the call reads the whole text. A
    // failed open leaves this helper through ASSERT_TRUE, but the calling test goes on.
    void writeFile(const QString& relative, const char* text)
    {
        const QString path = dataDir + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mapfile::Encode(QString::fromUtf8(text)));
    }

    // Connected, on the street map, standing on the square.
    void onTheSquare()
    {
        // The city comes before the position, so that the room named by "where" is already on the
        // map when it is to be marked. No further position is sent, so for the map the player
        // stays at 0,0 however many steps a walk sends.
        connect();
        message(R"({"city": "street"})");
        message(R"({"where": "0,0"})");
    }

    // Lines the server received up to and including the marker line.
    QStringList readUntil(const QString& marker)
    {
        QStringList lines;
        for (;;) {
            const std::string line = link.Server().ReadLine();
            // An empty read ends the loop, so a marker that does not arrive gives the lines
            // collected so far and the comparison in the test fails. Otherwise the marker is the
            // last element, which timed needs to close its last group.
            if (line.empty())
                break;
            lines << QString::fromStdString(line).trimmed();
            if (lines.back() == marker)
                break;
        }
        return lines;
    }

    // Steps frames to `until`, sending "#<time>" after each one, so that the
    // stream tells in which frame each command left.
    void stepWithMarkers(std::int64_t until)
    {
        // This first marker carries the unchanged clock, so a command sent by a click just before
        // the call gets the time of that click. A click at 400 followed by this call gives
        // "south", "#400", which timed reads as south at 400.
        Main::Send("#" + QString::number(now));
        // Runs until the clock reaches the limit. When it is there already, no frame runs and the
        // marker above is the whole output.
        while (now < until) {
            frames(1);
            Main::Send("#" + QString::number(now));
        }
    }
    // The commands received up to a fresh marker (markers left out).
    QStringList sent()
    {
        // The marker goes down the same connection after the commands, so once it is read back
        // they have all arrived. Reading uses the lines up: a second call returns what was sent
        // since the first.
        Main::Send("#sent");
        QStringList commands;
        for (const QString& line : readUntil("#sent"))
            if (!line.startsWith('#'))
                commands << line;
        return commands;
    }
    // Commands with the time of the frame that sent them.
    static std::vector<std::pair<QString, int>> timed(const QStringList& lines)
    {
        // Commands wait in pending until the next marker gives them their time. From "#0", "east",
        // "#10", "south", "west", "#20" come east at 10, south at 20 and west at 20. Commands
        // after the last marker are dropped, so the input should end with one.
        std::vector<std::pair<QString, int>> out;
        std::vector<QString> pending;
        for (const QString& l : lines) {
            if (!l.startsWith('#')) {
                pending.push_back(l);
                continue;
            }
            for (const QString& c : pending)
                out.emplace_back(c, l.mid(1).toInt());
            pending.clear();
        }
        return out;
    }

    // The parent of both the room buttons and the lines, which is why the child counts in the
    // tests add the two.
    ui::Node surface() const { return map->mMapContent; }
    // Room buttons bear their coordinate as name. A room without a node gives an invalid node,
    // which tests as false.
    ui::Node room(const QString& coord) const { return InIt::Find_obj(coord, surface()); }
    // Returns every direct child of that name, since a link listed twice gives two lines of the
    // same name and a lookup of a single node could not show it.
    QList<ui::Node> named(const QString& name) const
    {
        QList<ui::Node> out;
        for (const ui::Node& n : surface().children())
            if (n.name() == name)
                out << n;
        return out;
    }
    // Adds one for each output line that contains the text, so a message printed twice counts as
    // two.
    int outputCount(const QString& text) const
    {
        int count = 0;
        for (const ui::Node& line : InIt::xin.children())
            count += line.text().contains(text);
        return count;
    }

    // Set by SetUp for each test, and not to be used once endPanels has run.
    Map* map = nullptr;
};

TEST_F(MapScene, DrawsTheLastMapOverTheExtentOfAll)
{
    message(R"({"city": "yangzhou"})");
    EXPECT_EQ(Data::me.City, "yangzhou");
    // The exits are the raw links of the second map, all eleven, with the duplicate and the broken
    // ones still in and the link of the first map left out.
    EXPECT_EQ(Data::me.Exit.size(), 11u);
    EXPECT_EQ(Data::me.Exit[0], "0,0|1,0");
    // x and y from -1 to 5.
    EXPECT_EQ(surface().size(), QSizeF(7 * 220 - 50, 7 * 125 - 50));
    EXPECT_FALSE(room("5,5")) << "rooms of the first map are not drawn";
    // Cells are 220 by 125 and hold a 170 by 75 tile, which leaves gaps of 50. The smallest x and
    // y lie at the origin, so 1,0 is at ((1 + 1) * 220, (0 + 1) * 125) = (440, 125).
    const struct { const char* coord; QPointF at; const char* name; } rooms[] = {
        {"-1,-1", {0, 0}, "西北角"}, {"0,0", {220, 125}, "中央广场"}, {"1,0", {440, 125}, "东大街"},
        {"0,1", {220, 250}, "南大街"}, {"2,0", {660, 125}, "东门"},
    };
    for (const auto& r : rooms) {
        const ui::Node b = room(r.coord);
        ASSERT_TRUE(b) << r.coord;
        EXPECT_EQ(b.position(), r.at) << r.coord;
        EXPECT_EQ(b.text(), QString::fromUtf8(r.name));
    }
    // The directory lists the characters of both maps.
    const QList<ui::Node> entries = map->mNpcContent.children();
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].find("name").text(), QStringLiteral("店小二"));
    EXPECT_EQ(entries[0].find("place").text(), QStringLiteral("茶亭"));
    EXPECT_EQ(entries[1].find("name").text(), QStringLiteral("王五"));
}

TEST_F(MapScene, PlacesLinesByDirectionAndSkipsBrokenOnes)
{
    message(R"({"city": "yangzhou"})");
    // A line fills the gap in front of a room and is 3 thick, hence the 1.5 that centres it. Going
    // south from 0,0 the gap runs from y 200 to 250 and the middle of the tile is x 305, so the
    // line starts at (303.5, 200). A diagonal crosses a 50 by 50 gap and is 50 times the root of 2
    // long, about 70.71. The link to 2,0 gets the usual 50 in front of its target, although 270
    // lie between the two tiles.
    const struct { const char* link; QPointF at; QSizeF size; double rotation; } lines[] = {
        {"0,0|0,1", {220 + 85 - 1.5, 250 - 50}, {3, 50}, 0},          // south
        {"1,1|0,0", {440 - 50, 125 + 75 - 1.5}, {70.71068, 3}, -45},   // northwest
        {"0,0|-1,-1", {220 - 50, 75 - 1.5}, {70.71068, 3}, -45},       // northwest
        {"0,1|1,1", {440 - 50, 250 + 37.5 - 1.5}, {50, 3}, 0},         // east
        {"0,0|2,0", {660 - 50, 125 + 37.5 - 1.5}, {50, 3}, 0},         // not neighbours: fixed length
    };
    for (const auto& l : lines) {
        const QList<ui::Node> found = named(l.link);
        // The names picked for the table occur once in the map; 0,0|1,0 is listed twice and is
        // checked further down.
        ASSERT_EQ(found.size(), 1) << l.link;
        EXPECT_EQ(found[0].position(), l.at) << l.link;
        EXPECT_EQ(found[0].size(), l.size) << l.link;
        EXPECT_NEAR(found[0].rotation(), l.rotation, 1e-6) << l.link;
    }
    EXPECT_EQ(named("0,0|1,0").size(), 2) << "a link listed twice is drawn twice";
    EXPECT_EQ(named("0,0|0,0").size(), 1) << "a link to the room itself keeps its line where it was";
    EXPECT_TRUE(named("0,0|9,9").isEmpty());
    EXPECT_TRUE(named("bad").isEmpty());
    // Six rooms and nine lines: of the eleven links, the one to the absent room 9,9 and the one
    // that is no coordinate pair draw nothing.
    EXPECT_EQ(surface().childCount(), 6 + 9);
}

TEST_F(MapScene, RoomsAllWestOfZeroWidenTheSurfaceToColumnZero)
{
    writeFile("resources/maps/west", R"({"map": {"w": {"Room": {"-4,0": {"n": "A"}, "-3,0": {"n": "B"}}, "Line": ["-4,0|-3,0"]}}})");
    message(R"({"city": "west"})");
    // The extent reaches from -4 to 0, which is five columns and 1050 wide, although the last room
    // ends at 390. The single row has no gap below it and is 75 high.
    EXPECT_EQ(surface().size(), QSizeF(5 * 220 - 50, 75));
    EXPECT_EQ(room("-3,0").position(), QPointF(220, 0));
}

TEST_F(MapScene, TheSameCityTwiceDoesNotRedraw)
{
    message(R"({"city": "yangzhou"})");
    const ui::Node square = room("0,0");
    const int children = surface().childCount();
    // With the file gone, a second load could not go unnoticed: it would empty the surface and
    // print the message counted below.
    ASSERT_TRUE(QFile::remove(dataDir + "/resources/maps/yangzhou"));
    message(R"({"city": "yangzhou"})");
    EXPECT_EQ(room("0,0"), square);
    EXPECT_EQ(surface().childCount(), children);
    EXPECT_EQ(outputCount(kNoMapFile), 0);
}

TEST_F(MapScene, ANewCityReturnsTheOldMapToThePools)
{
    message(R"({"city": "yangzhou"})");
    const QList<ui::Node> first = surface().children();
    message(R"({"city": "street"})");
    // Eight rooms and seven links of the street map.
    EXPECT_EQ(surface().childCount(), 8 + 7);
    EXPECT_FALSE(room("-1,-1"));
    EXPECT_TRUE(map->mNpcContent.children().isEmpty());
    // The street has no characters, so both directory entries of the first map are back in their
    // pool.
    EXPECT_EQ(map->Npc_Pool->Pool.childCount(), 2);
    // The six buttons of the first map are reused; the two lines it had more wait, unturned.
    int reused = 0;
    // The old handles are still good for comparing, as their nodes went through the pools; a node
    // in use again has the surface as its parent.
    for (const ui::Node& n : first)
        reused += n.parent() == surface();
    // The new map needs eight buttons and takes the six there were; it needs seven lines and takes
    // them from the nine.
    EXPECT_EQ(reused, 6 + 7);
    ASSERT_EQ(map->Map_Xian_Pool->Pool.childCount(), 2);
    // Two of the old lines were turned by 45 degrees. A spare that kept its angle would come out
    // slanted when next used for a straight link.
    for (const ui::Node& spare : map->Map_Xian_Pool->Pool.children())
        EXPECT_EQ(spare.rotation(), 0);
}

TEST_F(MapScene, AMissingMapFileClearsTheMapAndSaysSoOnce)
{
    message(R"({"city": "yangzhou"})");
    message(R"({"city": "nowhere"})");
    frames(1);
    // The name is stored even though the load failed, so the repeated message below counts as the
    // same city and prints nothing more.
    EXPECT_EQ(Data::me.City, "nowhere");
    EXPECT_EQ(surface().childCount(), 0);
    EXPECT_EQ(outputCount(kNoMapFile), 1);
    message(R"({"city": "nowhere"})");
    frames(1);
    EXPECT_EQ(outputCount(kNoMapFile), 1);
}

TEST_F(MapScene, ACityNameThatLeavesTheMapsFolderReadsNothing)
{
    // Real map files outside the maps folder, where a hostile name points.
    writeFile("resources/outside", kStreet);
    writeFile("elsewhere/abs", kStreet);
    // Besides names that lead to the two files just written, ".." and the empty name give a folder
    // rather than a file when joined to the maps folder.
    const std::string hostile[] = {"../outside", "..", "maps/../../outside", (dataDir + "/elsewhere/abs").toStdString(), ""};
    int expected = 0;
    for (const std::string& city : hostile) {
        // The street map is loaded again before each name. That gives the surface nodes to lose,
        // so a count of zero shows that the map was cleared, and it makes the next name a change
        // of city.
        message(Json{{"city", "street"}}.dump());
        message(Json{{"city", city}}.dump());
        frames(1);
        EXPECT_EQ(surface().childCount(), 0) << city;
        EXPECT_EQ(outputCount(kNoMapFile), ++expected) << city;
    }
}

TEST_F(MapScene, WhereMarksTheRoomAndCentresIt)
{
    message(R"({"city": "yangzhou"})");
    // Puts a button into the action row first; without it the check for an empty row would pass
    // even if a move left the row alone.
    ui::clone(map->mRoomBut, map->mRoomButs);
    message(R"({"where": "0,0"})");
    EXPECT_EQ(Data::me.Where, Mud_Vector2(0, 0));
    EXPECT_EQ(map->mRoomButs.childCount(), 0) << "a move empties the room action row";
    EXPECT_NE(room("0,0").pictureName(), "_oomself") << "marked one frame later";
    frames(1);
    EXPECT_EQ(room("0,0").pictureName(), "_oomself");
    // zho holds the button that bears the mark, which is how the next move finds the one to give
    // its plain picture back.
    EXPECT_EQ(map->zho, room("0,0"));

    const ui::Node view = map->mMap.find("Viewport");
    // The centring is an animation in real time, not on the stepped clock, so events are processed
    // for its length and some slack before the offsets are read.
    jhtest::processEvents(Map::kCentreMs + 250);
    // (220, 125) to the middle of the view, for a 170 x 75 room.
    const double viewW = view.size().width(), viewH = view.size().height();
    EXPECT_EQ(view.get("contentX").toDouble(), std::round(220 - (viewW - 170) / 2.0));
    EXPECT_EQ(view.get("contentY").toDouble(), std::round(125 - (viewH - 75) / 2.0));

    message(R"({"where": "1,0"})");
    frames(1);
    // Moving the mark has two halves: the old room goes back to the plain picture and the new one
    // gets its own.
    EXPECT_EQ(room("0,0").pictureName(), "_oom_u");
    EXPECT_EQ(room("1,0").pictureName(), "_oomself");

    // A room not on the map: the marker goes, the view stays.
    jhtest::processEvents(Map::kCentreMs + 250);
    // Read after the animation has ended; an offset taken on the way would change by itself and
    // spoil the comparison.
    const QPointF before(view.get("contentX").toDouble(), view.get("contentY").toDouble());
    message(R"({"where": "40,40"})");
    frames(1);
    jhtest::processEvents(Map::kCentreMs);
    EXPECT_EQ(room("1,0").pictureName(), "_oom_u");
    EXPECT_EQ(QPointF(view.get("contentX").toDouble(), view.get("contentY").toDouble()), before);
    // The position is stored even when no room stands there.
    EXPECT_EQ(Data::me.Where, Mud_Vector2(40, 40));
}

TEST_F(MapScene, AResizedViewKeepsThePlayersRoomInItsMiddleAtOnce)
{
    message(R"({"city": "yangzhou"})");
    message(R"({"where": "1,0"})");
    frames(1);
    jhtest::processEvents(Map::kCentreMs + 250);
    const ui::Node view = map->mMap.find("Viewport");
    const ui::Node marked = room("1,0");
    // Works the offsets out from the sizes at the time of the call, so the same lambda serves for
    // both window shapes.
    auto centred = [&] {
        return QPointF(std::round(marked.position().x() - (view.size().width() - marked.size().width()) / 2.0),
                       std::round(marked.position().y() - (view.size().height() - marked.size().height()) / 2.0));
    };
    // Portrait to landscape and back, as a turned phone; no animation time passes.
    for (const QSize size : {QSize(1280, 720), QSize(720, 1280)}) {
        // No events are processed between the resize and the check, so the view has to be centred
        // by the change of size itself and not by an animation.
        window->resize(size);
        root->setSize(size);
        const QSizeF viewSize = view.size();
        EXPECT_EQ(QPointF(view.get("contentX").toDouble(), view.get("contentY").toDouble()), centred())
            << size.width() << "x" << size.height() << ", view " << viewSize.width() << "x" << viewSize.height();
    }
}

// The middle one of the three moves names a room that is not on the map. It must neither keep the
// mark from the last move nor leave it on an earlier room.
TEST_F(MapScene, OfSeveralMovesInOneFrameTheLastIsMarkedAndCentred)
{
    message(R"({"city": "yangzhou"})");
    message(R"({"where": "0,0"})");
    frames(1);
    jhtest::processEvents(Map::kCentreMs + 250);
    message(R"({"where": "1,0"})");
    message(R"({"where": "40,40"})");
    message(R"({"where": "0,1"})");
    // The stored position is the newest at once, ahead of the marking, which needs another frame.
    EXPECT_EQ(Data::me.Where, Mud_Vector2(0, 1));
    frames(1);
    EXPECT_EQ(room("0,0").pictureName(), "_oom_u");
    // Asks just that the mark is not here, as the plain picture would also be right for a room
    // passed over.
    EXPECT_NE(room("1,0").pictureName(), "_oomself");
    EXPECT_EQ(room("0,1").pictureName(), "_oomself");
    EXPECT_EQ(map->zho, room("0,1"));
    const ui::Node view = map->mMap.find("Viewport");
    jhtest::processEvents(Map::kCentreMs + 250);
    const ui::Node marked = room("0,1");
    EXPECT_EQ(view.get("contentX").toDouble(),
              std::round(marked.position().x() - (view.size().width() - marked.size().width()) / 2.0));
    EXPECT_EQ(view.get("contentY").toDouble(),
              std::round(marked.position().y() - (view.size().height() - marked.size().height()) / 2.0));
    // The next frame's move is marked on its own.
    message(R"({"where": "1,0"})");
    frames(1);
    EXPECT_EQ(room("0,1").pictureName(), "_oom_u");
    EXPECT_EQ(room("1,0").pictureName(), "_oomself");
}

TEST_F(MapScene, TheDirectoryOpensFromTheRoomTitle)
{
    // No city has been loaded yet, so the directory has no entries and shows its note.
    map->mRoomName.click();
    EXPECT_TRUE(map->mNpc.activeSelf());
    EXPECT_TRUE(map->mNpcNone.activeSelf()) << "empty directory note";
    // Time for the opening animation to bring the panel to its full width.
    jhtest::processEvents(450);
    EXPECT_EQ(map->mNpc.size().width(), 200);

    // Hidden by hand, so that the next click finds a closed directory and opens it anew, this time
    // with entries.
    map->mNpc.setActive(false);
    message(R"({"city": "yangzhou"})");
    map->mRoomName.click();
    EXPECT_FALSE(map->mNpcNone.activeSelf());
}

TEST_F(MapScene, AWalkSendsOneCommandEvery330Milliseconds)
{
    onTheSquare();
    // Set back before the click, so that the times in the expected list count from the tap.
    now = 0;
    room("4,0").click();
    EXPECT_TRUE(map->Walking());
    // The last of the four steps leaves at 990 and holds the walk for another 330. The frame at
    // 1310 is thus the last one still walking and the frame at 1320 ends it.
    stepWithMarkers(1310);
    EXPECT_TRUE(map->Walking());
    stepWithMarkers(1320);
    EXPECT_FALSE(map->Walking()) << "the walk ends 0.33 s after its last command";
    EXPECT_TRUE(map->mPathSend.isEmpty());
    const auto sent = timed(readUntil("#1320"));
    const std::vector<std::pair<QString, int>> expected = {{"east", 0}, {"east", 330}, {"east", 660}, {"east", 990}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MapScene, TurningTheWindowMidWalkLosesNothing)
{
    onTheSquare();
    now = 0;
    InIt::theset.setActive(true); // an open panel
    room("4,0").click();
    // Portrait, landscape and back while the walk goes on.
    const QSize sizes[] = {{1920, 1080}, {720, 1280}, {1280, 720}, {720, 1280}};
    // Grows by 330 a round, so the four rounds end at 330, 660, 990 and 1320 and the later resizes
    // come right where a step is due.
    std::int64_t until = 0;
    for (const QSize& size : sizes) {
        window->resize(size);
        root->setSize(size);
        stepWithMarkers(until += 330);
        EXPECT_TRUE(InIt::theset.activeSelf()) << size.width() << "x" << size.height();
    }
    stepWithMarkers(1320);
    EXPECT_FALSE(map->Walking());
    const auto sent = timed(readUntil("#1320"));
    const std::vector<std::pair<QString, int>> expected = {{"east", 0}, {"east", 330}, {"east", 660}, {"east", 990}};
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(InIt::theset.activeSelf());
    EXPECT_EQ(room("0,0").pictureName(), QStringLiteral("_oomself")) << "the mark stays on the player's room";
}

TEST_F(MapScene, ATapMidWalkSendsNothingMoreOfTheFirstRoute)
{
    onTheSquare();
    now = 0;
    room("4,0").click();
    // By now two steps have left, at 0 and 330, and the third would be due at 660.
    stepWithMarkers(400);
    map->mNpc.setActive(false);
    room("0,3").click(); // at 400: the second route starts at once
    stepWithMarkers(2000);
    const auto sent = timed(readUntil("#2000"));
    // The second route starts from 0,0, since the server has confirmed no move, and so takes three
    // steps south. Its pace counts from the tap: 400, 730, 1060. An east at 660 would mean that
    // the first route was still running.
    const std::vector<std::pair<QString, int>> expected = {
        {"east", 0}, {"east", 330}, {"south", 400}, {"south", 730}, {"south", 1060}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MapScene, RecallAndKeysStopTheWalk)
{
    onTheSquare();
    now = 0;
    room("4,0").click();
    stepWithMarkers(100);
    // Stepping on to 700 passes 330 and 660, where the dropped route would have sent its next
    // steps.
    map->Clear_Send();
    EXPECT_FALSE(map->Walking());
    stepWithMarkers(700);

    room("4,0").click(); // at 700
    stepWithMarkers(800);
    // The keypad modifier is what tells this key from the digit sent after it; both have the same
    // key code and text.
    QKeyEvent keypad2(QEvent::KeyPress, Qt::Key_2, Qt::KeypadModifier, QStringLiteral("2"));
    QCoreApplication::sendEvent(window, &keypad2);
    QKeyEvent plain2(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    QCoreApplication::sendEvent(window, &plain2); // a digit, not a direction
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &left);
    stepWithMarkers(2000);
    const auto sent = timed(readUntil("#2000"));
    // The second walk sends its first step at 700 and would send the next at 1030. The keys at 800
    // end it and send their own directions at once, both before the marker that repeats 800.
    const std::vector<std::pair<QString, int>> expected = {
        {"east", 0}, {"east", 700}, {"south", 800}, {"west", 800}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MapScene, KeysTypedIntoATextFieldDoNotWalk)
{
    connect();
    QQmlComponent c(&jhtest::engine());
    c.setData("import QtQuick\nTextInput { width: 200; height: 40 }", QUrl(QStringLiteral("qrc:/maptest/Input.qml")));
    auto* input = qobject_cast<QQuickItem*>(c.create());
    ASSERT_NE(input, nullptr);
    input->setParentItem(root);
    window->requestActivate();
    input->forceActiveFocus();
    jhtest::processEvents(50);
    // Fatal, because without the focus in the field the keys would reach the map and the rest
    // would test something else.
    ASSERT_EQ(QGuiApplication::focusObject(), input);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &up);
    QKeyEvent keypad8(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, QStringLiteral("8"));
    QCoreApplication::sendEvent(window, &keypad8);
    // The keypad digit was typed as text, although on the map it is a direction key.
    EXPECT_EQ(input->property("text").toString(), "8");
    input->setFocus(false);
    root->forceActiveFocus();
    QCoreApplication::sendEvent(window, &up);
    // Up was sent twice, but the one command comes from the second time, after the field had lost
    // the focus.
    EXPECT_EQ(sent(), QStringList{"north"});
    // The created item belongs to the caller; setParentItem places it in the scene without taking
    // ownership.
    delete input;
}

TEST_F(MapScene, ThePanelMayGoWhileItsTasksWait)
{
    onTheSquare();
    now = 0;
    room("4,0").click();
    // Goes to the parser directly instead of through message, so that the test alone decides how
    // many frames pass before the panel ends.
    Main::ParsingText(R"({"where": "1,0"})");
    frames(1); // the marking waits for the next frame
    endPanels(); // the map panel goes, its pointer cleared
    // Long enough for the marking and for the steps due at 330, 660 and 990, which must all come
    // to nothing without the panel.
    stepWithMarkers(1000);
    EXPECT_EQ(sent(), QStringList{"east"}) << "only what left before the panel went";
}

TEST_F(MapScene, NoRouteSendsNothing)
{
    onTheSquare();
    // The start is the goal, so the route is empty and no walk begins.
    room("0,0").click(); // the own room
    EXPECT_FALSE(map->Walking());
    message(R"({"where": "9,9"})"); // off the links
    room("4,0").click();
    EXPECT_FALSE(map->Walking());
    // More than two step intervals, so a walk begun by mistake would show. The clock was not set
    // back here, so the limit is relative to it.
    stepWithMarkers(now + 700);
    const auto sent = timed(readUntil("#" + QString::number(now)));
    EXPECT_TRUE(sent.empty());
}

TEST_F(MapScene, ATapOnARoomTileWalksThere)
{
    onTheSquare();
    frames(1);
    jhtest::processEvents(Map::kCentreMs + 250);
    const ui::Node target = room("1,0");
    // The middle of a 170 by 75 tile. It is taken after the centring has ended, as the tile moves
    // in the window until then.
    const QPointF at = target.worldPosition() + QPointF(85, 37);
    // A point outside the 720 wide window would make the tap miss, so the test stops here rather
    // than blame the walk.
    ASSERT_GT(at.x(), 0);
    ASSERT_LT(at.x(), 720);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(target.get("down").toBool()) << "the pressed tile shows it";
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_FALSE(target.get("down").toBool());
    // The walk starts on the release, and the clock does not move until frames run, so this is the
    // time expected for the command.
    const std::int64_t tapped = now;
    stepWithMarkers(tapped + 400);
    const auto sent = timed(readUntil("#" + QString::number(now)));
    const std::vector<std::pair<QString, int>> expected = {{"east", int(tapped)}};
    EXPECT_EQ(sent, expected);
}

TEST_F(MapScene, ADirectoryEntryWalksToItsRoom)
{
    connect();
    // The link is written from 1,0 to 0,0 but walked the other way, so the route has to use links
    // in both directions.
    writeFile("resources/maps/npc", R"({"map": {"m": {"Room": {"0,0": {"n": "A"}, "1,0": {"n": "B", "npc": {"li": "李四"}}},
        "Line": ["1,0|0,0"]}}})");
    message(R"({"city": "npc"})");
    message(R"({"where": "0,0"})");
    ASSERT_EQ(map->mNpcContent.childCount(), 1);
    now = 0;
    map->mNpcContent.child(0).click();
    stepWithMarkers(400);
    const auto sent = timed(readUntil("#400"));
    const std::vector<std::pair<QString, int>> expected = {{"east", 0}};
    EXPECT_EQ(sent, expected);
}


// A w x h area, every room linked east and south, a character in every room
// with x % every == 0 (none when every is 0).
std::string gridArea(int w, int h, int every = 0)
{
    // Builds the same layout as the maps above. Rooms are named R and characters C with the
    // coordinate added, so a test can tell from a text which room it belongs to.
    Json rooms = Json::object(), lines = Json::array();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            Json room = {{"n", "R" + at}};
            // The test for zero comes first, as x % 0 is undefined.
            if (every > 0 && x % every == 0)
                room["npc"] = {{"c" + at, "C" + at}};
            rooms[at] = room;
            // Links go east and south alone, and not past the edge, so each pair of neighbours is
            // linked once and named finds exactly one line for it.
            if (x + 1 < w)
                lines.push_back(at + "|" + std::to_string(x + 1) + "," + std::to_string(y));
            if (y + 1 < h)
                lines.push_back(at + "|" + std::to_string(x) + "," + std::to_string(y + 1));
        }
    return Json{{"map", {{"grid", {{"Room", rooms}, {"Line", lines}}}}}}.dump();
}

TEST_F(MapScene, ALargeAreaHasNodesNearTheViewOnlyAndGetsThemAsTheViewMoves)
{
    // 2400 rooms and 4700 links, far more than should have nodes at a time.
    writeFile("resources/maps/grid", gridArea(60, 40).c_str());
    connect();
    message(R"({"city": "grid"})");
    const ui::Node view = map->mMap.find("Viewport");
    // Every room whose tile meets the view (and its margin) is there, in its
    // cell, with its links; far ones are not.
    const auto checkNear = [&](const char* where) {
        // The visible part in surface coordinates, taken anew at each call because the view moves
        // between them.
        const QRectF seen(view.mapToNode(surface(), QPointF(0, 0)), view.size());
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const QString at = QString("%1,%2").arg(x).arg(y);
                const QRectF tile(x * 220, y * 125, 170, 75);
                const ui::Node b = room(at);
                if (tile.intersects(seen)) {
                    ASSERT_TRUE(b) << where << " " << at.toStdString();
                    EXPECT_EQ(b.position(), tile.topLeft()) << at.toStdString();
                    EXPECT_EQ(b.text(), "R" + at);
                    // The link is expected even where the neighbour to the east lies outside the
                    // view, or lines would end short at its edge.
                    if (x + 1 < 60)
                        EXPECT_EQ(named(at + QString("|%1,%2").arg(x + 1).arg(y)).size(), 1) << at.toStdString();
                }
                // Rooms out of view but within three view sizes of it are not checked, which
                // leaves the width of the margin open.
                if (tile.intersects(seen.adjusted(-3 * seen.width(), -3 * seen.height(), 3 * seen.width(), 3 * seen.height())))
                    continue;
                EXPECT_FALSE(b) << where << " far room has a node: " << at.toStdString();
            }
        // Buttons and lines together must stay below 600, a quarter of the number of rooms.
        EXPECT_LT(surface().childCount(), 2400 / 4) << where;
    };
    checkNear("at first");

    // Scrolled far away: the next frame gives that part nodes and takes them back from the first.
    view.set("contentX", 40 * 220.0);
    view.set("contentY", 30 * 125.0);
    frames(1);
    checkNear("scrolled");
    EXPECT_FALSE(room("0,0"));

    // A move to a far room marks it at once and centres it; the rooms near it are there before the view arrives.
    message(R"({"where": "5,3"})", 2);
    ASSERT_TRUE(room("5,3"));
    EXPECT_EQ(room("5,3").pictureName(), "_oomself");
    EXPECT_EQ(map->zho, room("5,3"));
    EXPECT_TRUE(room("6,3") && room("5,4"));
    jhtest::processEvents(Map::kCentreMs + 250);
    frames(1);
    checkNear("centred");

    // A room that got its node as the view came walks on a tap.
    room("7,3").click();
    // From 5,3 to 7,3 takes two steps; right after the tap the list still holds both.
    EXPECT_EQ(map->mPathSend, (QStringList{"east", "east"})) << Data::me.Where.Coord().toStdString();
    frames(1);
    EXPECT_EQ(sent(), QStringList{"east"}) << "the first step at once";
    // Drops the second step, so that the frames run below do not send it.
    map->Clear_Send();
    // The marked room keeps its mark as it leaves the view and comes back.
    view.set("contentX", 50 * 220.0);
    frames(1);
    EXPECT_FALSE(room("8,3"));
    view.set("contentX", 0.0);
    frames(1);
    EXPECT_EQ(room("5,3").pictureName(), "_oomself");
    // Buttons are reused as the view moves, so the mark must follow the room and not the node that
    // once showed it.
    EXPECT_NE(room("4,3").pictureName(), "_oomself");
}

TEST_F(MapScene, ALargeDirectoryFillsOverFramesAndAtOnceWhenOpened)
{
    writeFile("resources/maps/crowd", gridArea(30, 30).c_str()); // 900 rooms, no characters
    writeFile("resources/maps/people", gridArea(30, 30, 2).c_str()); // 450 characters
    message(R"({"city": "people"})");
    // The frame run by message fills a part of the directory, so the count lies between none and
    // all.
    const int first = map->mNpcContent.childCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 450);
    frames(10);
    // Every second of 30 columns has characters, 15 in each of 30 rows. Fatal, because the last
    // entry is read next.
    ASSERT_EQ(map->mNpcContent.childCount(), 450);
    EXPECT_EQ(map->mNpcContent.child(449).find("name").text(), "C28,29");
    EXPECT_EQ(map->mNpcContent.child(449).find("place").text(), "R28,29");

    // Another area while the fill runs: only its own entries, and an open
    // directory has all of them at once.
    message(R"({"city": "crowd"})");
    message(R"({"city": "people"})");
    // Opening the directory has to finish the running fill within the click, as no frame passes
    // before the count.
    map->mRoomName.click();
    EXPECT_EQ(map->mNpcContent.childCount(), 450);
    EXPECT_FALSE(map->mNpcNone.activeSelf());
    // Further frames must add nothing: a fill that went on after the click would list characters
    // twice.
    frames(10);
    EXPECT_EQ(map->mNpcContent.childCount(), 450);
    EXPECT_EQ(map->mNpcContent.child(0).name(), "c0,0");
}
} // namespace
