// The map against the development world: the world's published map file in
// the client's maps folder, a new character entering 扬州, the own room
// marked, and a tap on a far room walking there step by step, the world
// moving the player after each command.
#include "SandboxWorld.h"

#include "protocol/KeyTable.h"
#include "protocol/MudSocket.h"
#include "world/FindPath.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>

namespace {

class MapWorld : public SandboxWorld {
protected:
    // A new account and character, as the launch scene leaves them in the record.
    void account() { SandboxWorld::account(QStringLiteral("walker"), QStringLiteral("13800000002")); }

    // With the world's map file in place, as the resource download stores it:
    // the account, the game started and the new character named.
    void enterAsNewCharacter()
    {
        const QString maps = Settings::DataDir() + "/resources/maps";
        ASSERT_TRUE(QDir().mkpath(maps));
        ASSERT_TRUE(QFile::copy(worldDir + "/published/maps/yangzhou", maps + "/yangzhou"));
        account();
        startGame();
        ASSERT_NO_FATAL_FAILURE(nameCharacter(QStringLiteral("段誉")));
    }

};

TEST_F(MapWorld, TapAFarRoomAndArriveThere)
{
    ASSERT_NO_FATAL_FAILURE(enterAsNewCharacter());

    const ui::Node square = [&] {
        playUntil([this] { return map->zho.valid(); });
        return map->zho;
    }();
    ASSERT_TRUE(square.valid()) << "the own room is marked once the world says where the player is";
    EXPECT_EQ(Data::me.City, "yangzhou");
    EXPECT_EQ(square.name(), Data::me.Where.Coord());

    // The farthest room by route, among the drawn ones.
    const MapLinks links(Data::me.Exit);
    ui::Node far;
    int steps = 0;
    for (const ui::Node& room : map->mMapContent.children()) {
        Mud_Vector2 at;
        at.Set_Coord(room.name());
        const int n = int(FindPath::Commands(Data::me.Where, at, links).size());
        if (!room.name().contains('|') && n > steps) {
            steps = n;
            far = room;
        }
    }
    ASSERT_GE(steps, 3);
    Mud_Vector2 target;
    target.Set_Coord(far.name());
    far.click();
    ASSERT_TRUE(playUntil([&] { return Data::me.Where == target && map->zho == far && !map->Walking(); }, 20000))
        << "at " << Data::me.Where.Coord().toStdString() << ", bound for " << far.name().toStdString();
    EXPECT_EQ(far.pictureName(), "_oomself");
    EXPECT_EQ(square.pictureName(), "_oom_u");

    jhtest::processEvents(Map::kCentreMs + 300);
    const QString out = qEnvironmentVariable("JH_SCREENSHOT_DIR", jhtest::tempDir());
    QDir().mkpath(out);
    EXPECT_TRUE(window->grabWindow().save(out + "/map_world.png"));
}

// The world stops and comes back on the same port: the client logs in again
// and the map is centred on the own room, wherever the player had dragged it.
TEST_F(MapWorld, AfterTheWorldRestartsTheMapIsCentredOnTheOwnRoom)
{
    ASSERT_NO_FATAL_FAILURE(enterAsNewCharacter());
    ASSERT_TRUE(playUntil([this] { return map->zho.valid(); }));

    auto centred = [this] {
        const ui::Node room = map->zho;
        const ui::Node view = InIt::map_main;
        const QPointF r = room.worldPosition() + QPointF(room.size().width() / 2, room.size().height() / 2);
        const QPointF v = view.worldPosition() + QPointF(view.size().width() / 2, view.size().height() / 2);
        return room.valid() && std::abs(r.x() - v.x()) < 2 && std::abs(r.y() - v.y()) < 2;
    };
    ASSERT_TRUE(playUntil(centred, Map::kCentreMs + 2000));
    ui::Node viewport = InIt::map_main.find("Viewport");
    viewport.set("contentX", viewport.get("contentX").toDouble() + 260);
    viewport.set("contentY", viewport.get("contentY").toDouble() - 120);
    ASSERT_FALSE(centred());

    const int port = sandbox->gamePort();
    sandbox.reset();
    ASSERT_TRUE(playUntil([] { return Data::socket && !Data::socket->Up(); }));
    sandbox = std::make_unique<jhtest::SandboxProcess>(worldDir, QStringList{"--token", Settings::LoginToken(), "--game",
                                                                            QString::number(port)});
    ASSERT_TRUE(sandbox->ok()) << sandbox->log().toStdString();
    ASSERT_TRUE(playUntil([] { return Data::socket && Data::socket->Up(); }, 20000));
    EXPECT_TRUE(playUntil(centred, 10000)) << "the own room is in the middle again after re-entry";
    if (const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        window->grabWindow().save(dir + "/reentry_after_restart.png");
    }
}

} // namespace
