// The map against the development world: the world's published map file in
// the client's maps folder, a new character entering 扬州, the own room
// marked, and a tap on a far room walking there step by step, the world
// moving the player after each command.
#include "WorldScene.h"
#include "common/SandboxProcess.h"

#include "core/SaveFile.h"
#include "protocol/KeyTable.h"
#include "world/FindPath.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class MapWorld : public WorldScene {
protected:
    void SetUp() override
    {
        WorldScene::SetUp();
        worldDir = jhtest::tempDir();
        sandbox = std::make_unique<jhtest::SandboxProcess>(worldDir, QStringList{"--token", Settings::LoginToken()});
        ASSERT_TRUE(sandbox->ok()) << sandbox->log().toStdString();
        gamePort = sandbox->gamePort();
    }

    void TearDown() override
    {
        KeyTable::ClearHandler("new_register");
        Main::CloseSocket();
        main.reset();
        WorldScene::TearDown();
        sandbox.reset();
    }

    QJsonObject get(const QString& path, const QList<std::pair<QString, QString>>& query)
    {
        return sandbox->get(path, query);
    }

    // A new account and character, as the launch scene leaves them in the record.
    void account()
    {
        const QString user = QStringLiteral("walker"), phone = QStringLiteral("13800000002");
        const QString pass = SaveFile::GenerateMD5(QStringLiteral("secret"));
        const QJsonObject sms = get("/vorn/sms/send.php", {{"phone", phone}});
        const QString code = get("/sandbox/codes", {{"phone", phone}}).value("code").toString();
        const QJsonObject reg = get("/vorn/registered.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"},
                                                             {"phone", phone}, {"key", sms.value("key").toString()},
                                                             {"code", code}});
        ASSERT_TRUE(reg.value("validation").toBool());
        get("/vorn/create_role.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}});
        const QJsonObject login = get("/vorn/login.php", {{"user", user}, {"pass", pass}, {"ip", "127.0.0.1"}});
        const QJsonObject role = login.value("data").toArray().last().toObject();
        Data::me = Player(QStringLiteral("127.0.0.1"), gamePort, user, role.value("loginkey").toString());
        Data::me.UID = role.value("uid").toString();
        Data::me.Phone = phone;
        ASSERT_FALSE(Data::me.UID.isEmpty());
    }

    bool playUntil(const std::function<bool()>& pred, int ms = 10000)
    {
        return ptest::WaitFor([&] {
            frames(1);
            jhtest::processEvents();
            return pred();
        }, ms);
    }

    std::unique_ptr<jhtest::SandboxProcess> sandbox;
    QString worldDir;
    int gamePort = 0;
    std::unique_ptr<Main> main;
};

TEST_F(MapWorld, TapAFarRoomAndArriveThere)
{
    // The map file as the resource download stores it.
    const QString maps = Settings::DataDir() + "/resources/maps";
    ASSERT_TRUE(QDir().mkpath(maps));
    ASSERT_TRUE(QFile::copy(worldDir + "/published/maps/yangzhou", maps + "/yangzhou"));
    account();
    int step = 0;
    KeyTable::SetHandler("new_register", [&step](const Handler::Args& a) { step = int(json::toInt(a.Value()).value_or(0)); });
    main = std::make_unique<Main>();
    main->Start();
    ASSERT_TRUE(playUntil([&step] { return step == 1; }));
    Data::Data_gender = QStringLiteral("男");
    Data::Data_head = QStringLiteral("3");
    InIt::register_name.find("input").setText(QStringLiteral("段誉"));
    InIt::register_name.find("Button").click();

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

} // namespace
