// From the launch scene to the first room of the game scene, in process: the
// development world as a child process, the app's scene switcher headless.
#include "LaunchWorld.h"

#include "app/SceneSwitcher.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "world/MainControls.h"
#include "world/Map.h"
#include "ui/FrameLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QFile>
#include <QThread>

#include <cmath>
#include <iostream>

namespace {

using jhtest::Launch;
using jhtest::WaitForEvents;

// The own room sits in the middle of the map view.
void ExpectCentred(const char* when)
{
    const ui::Node room = InIt::Script_Map->zho;
    const ui::Node view = InIt::map_main;
    const QPointF roomCentre = room.worldPosition() + QPointF(room.size().width() / 2, room.size().height() / 2);
    const QPointF viewCentre = view.worldPosition() + QPointF(view.size().width() / 2, view.size().height() / 2);
    EXPECT_LT(std::abs(roomCentre.x() - viewCentre.x()), 2) << when;
    EXPECT_LT(std::abs(roomCentre.y() - viewCentre.y()), 2) << when;
}

} // namespace

TEST(EndToEnd, RegisterCreateAndEnterTheFirstRoom)
{
    jhtest::World world;
    ASSERT_NO_FATAL_FAILURE(jhtest::UseWorld(world));
    app::SceneSwitcher switcher;
    ASSERT_NO_FATAL_FAILURE(jhtest::OpenLaunch(switcher));
    EXPECT_EQ(Data::me.Server_port, world.gamePort());
    // The map files arrive with the resource check, as a player sees them come.
    ASSERT_TRUE(WaitForEvents([] { return QFile::exists(Settings::DataDir() + "/resources/maps/yangzhou"); }, 15000))
        << world.log().toStdString();

    // Register with the code the world "sent".
    ASSERT_NO_FATAL_FAILURE(jhtest::RegisterInApp(switcher, world, "wanderer", "long-road-9", "13955556666"));
    ASSERT_TRUE(WaitForEvents([] { return logininit::login.activeSelf() && logininit::login_user.text() == "wanderer"; }));

    // Log in, create a character, enter with it.
    logininit::login_into.click();
    ui::Node roles = Launch(switcher, "roles");
    ASSERT_TRUE(WaitForEvents([&] { return roles.activeSelf(); }));
    roles.find("create").click();
    Launch(switcher, "judge/yes").click();
    ui::Node rows = roles.find("list/Viewport/Content");
    ASSERT_TRUE(WaitForEvents([&] { return rows.childCount() == 1; }));

    rows.child(0).click();
    ASSERT_TRUE(WaitForEvents([&] { return switcher.kind() == app::SceneSwitcher::Kind::Game; }, 15000));
    EXPECT_EQ(Data::me.Id, QStringLiteral("wanderer"));
    EXPECT_FALSE(Data::me.UID.isEmpty());
    EXPECT_EQ(Data::me.Key.size(), 32);
    // The phone bound at registration came with the new character: no reminder.
    EXPECT_EQ(Data::me.Phone, QStringLiteral("13955556666"));

    // A new character is born through the new-character screen: sex, face,
    // name, then into the world's first room. The typewriter runs fast here.
    InIt::Set_Reg_Text_Sleep([](int) { QThread::msleep(2); });
    ASSERT_TRUE(WaitForEvents([] { return Data::socket != nullptr; }));
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_gender.activeSelf(); }, 15000));
    InIt::register_gender.find(QStringLiteral("men")).click();
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_head.activeSelf(); }, 15000));
    ui::Node faces = InIt::register_head.find(QStringLiteral("Viewport/Content"));
    ASSERT_GT(faces.childCount(), 0);
    faces.child(faces.childCount() - 1).click();
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_name.activeSelf(); }));
    InIt::register_name.find(QStringLiteral("ran")).click();
    EXPECT_FALSE(InIt::register_name.find(QStringLiteral("input")).text().isEmpty());
    InIt::register_name.find(QStringLiteral("Button")).click();
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_into.activeSelf(); }, 15000));
    InIt::register_into.click();
    EXPECT_FALSE(InIt::register_.activeSelf());
    auto inRoom = [] { return InIt::room_rich.valid() && !InIt::room_rich.text().trimmed().isEmpty(); };
    ASSERT_TRUE(WaitForEvents(inRoom, 15000))
        << world.log().toStdString();
    EXPECT_NE(Data::socket, nullptr);
    for (const ui::Node& line : InIt::xin.children())
        EXPECT_FALSE(line.text().contains(QStringLiteral("尚未绑定手机"))) << line.text().toStdString();
    ASSERT_TRUE(WaitForEvents([] { return InIt::Script_Map && InIt::Script_Map->zho.valid(); }))
        << "map " << (InIt::Script_Map != nullptr) << " city " << Data::me.City.toStdString() << " where "
        << Data::me.Where.Coord().toStdString() << " map file "
        << QFile::exists(Settings::DataDir() + "/resources/maps/yangzhou") << " rooms "
        << InIt::Script_Map->mMapContent.childCount();
    WaitForEvents([] { return false; }, Map::kCentreMs + 300);
    ExpectCentred("first entry");

    // Log out and in again: the named character goes straight to its room,
    // with the map centred on it.
    MainControls::LogOut();
    ASSERT_TRUE(WaitForEvents([&] { return switcher.kind() == app::SceneSwitcher::Kind::Launch && logininit::login_into.valid(); }));
    logininit::login_user.setText("wanderer");
    logininit::login_pass.setText("long-road-9");
    logininit::login_into.click();
    ui::Node again = Launch(switcher, "roles/list/Viewport/Content");
    ASSERT_TRUE(WaitForEvents([&] { return again.childCount() == 1 && again.child(0).activeSelf(); }));
    QElapsedTimer tapToRoom;
    tapToRoom.start();
    again.child(0).click();
    ASSERT_TRUE(WaitForEvents([&] { return switcher.kind() == app::SceneSwitcher::Kind::Game && inRoom(); }, 15000));
    std::cout << "[ figure ] tap on a character to the first room: " << tapToRoom.elapsed() << " ms\n";
    ASSERT_TRUE(WaitForEvents([] { return InIt::Script_Map && InIt::Script_Map->zho.valid(); }));
    WaitForEvents([] { return false; }, Map::kCentreMs + 300);
    ExpectCentred("re-entry");
    if (const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR"); !dir.isEmpty())
        switcher.view()->grabWindow().save(dir + "/reentry.png");
}
