/*
 * Drives the launch scene against a stub service with made-up answers, or against the development
 * world, and checks how servers and characters are listed, chosen and entered. A choice shows up
 * in the logininit nodes, in Data::me and in the stored settings and files. These are shared and
 * outlast a single scene, so the service address and stored values are put in place before a scene
 * is built. Server lists come from Servers() and reach the scene through ServeList().
 */
#include "LaunchWorld.h"

#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "launch/LocalFiles.h"
#include "launch/screen.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAccessible>
#include <QColor>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Given to the made-up servers in turn by index modulo 4: server 3 gets "x" and server 4 starts
// again with "1".
const char* const kStates[] = {"1", "0", "2", "x"};

// Index i yields the name 区i, an address ending in i + 1 and port 2000 + i. Server 1 is the
// exception in form: its port is the text "2001" instead of a number, so that both forms are read.
// Servers(3) thus has ports 2000, "2001" and 2002.
Json Servers(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"name", "区" + std::to_string(i)},
                        {"ip", "127.0.0." + std::to_string(i + 1)},
                        {"port", i == 1 ? Json("2001") : Json(2000 + i)},
                        {"state", kStates[i % 4]}});
    return list;
}

// A stub service answering the scene's start-up calls.
void ServeList(jhtest::Stub& stub, const Json& servers)
{
    // Turned into text once and copied into the handler, which runs after this function has
    // returned and must not refer to the caller's temporary list.
    const std::string body = servers.dump();
    stub.http().Get("/vorn/serverall.php", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    stub.http().Get("/vorn/validation.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"validation":true})", "application/json");
    });
    // The stub starts here, so a test that needs further handlers, such as login.php, registers
    // them before calling ServeList().
    stub.start();
}

int Buttons(const ui::Node& content)
{
    return content.childCount();
}

} // namespace

TEST(Servers, ListColoursAndLastServer)
{
    struct Case {
        int servers, last, chosen;
    };
    // The stored index is kept when it is inside the list (3 of 5). It falls back to 0 when it is
    // one past the end (3 of 3) or negative (-2). The case of 0 is the plain one.
    for (const Case c : {Case{5, 3, 3}, Case{3, 3, 0}, Case{3, 0, 0}, Case{3, -2, 0}}) {
        jhtest::Stub stub;
        ServeList(stub, Servers(c.servers));
        jhtest::UseService(stub.host());
        GameDataManager::SetInt(QStringLiteral("LastServer"), c.last);
        // 99 lies outside both list sizes used here, so the index checked below must have been
        // written by this scene and not left over from an earlier one.
        Data::me.Last_Logind_Server = 99;
        jhtest::Scene scene;
        ASSERT_TRUE(scene.ok());
        ASSERT_TRUE(scene.until([&] { return Buttons(logininit::server_but1) == c.servers; }));
        EXPECT_EQ(Data::me.Last_Logind_Server, c.chosen) << c.servers << " servers, LastServer " << c.last;
        EXPECT_EQ(Data::me.Server_ip, QStringLiteral("127.0.0.%1").arg(c.chosen + 1));
        EXPECT_EQ(logininit::login_server.text(), QStringLiteral("区%1").arg(c.chosen));
        EXPECT_TRUE(logininit::login.activeSelf()) << "the automatic choice switches no panel";
    }
    // The state colours of the buttons, in the service's order.
    const QColor expected[] = {QColor(11, 219, 1), QColor(148, 150, 147), QColor(195, 22, 32), QColor(255, 255, 255)};
    // The last case had three servers with the states "1", "0" and "2", so these rows cover the
    // first three colours.
    const QList<ui::Node> rows = logininit::server_but1.children();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].find("state").get("color").value<QColor>(), expected[i]) << i;
    // A state outside the known ones falls back to white.
    EXPECT_EQ(screen::Get_State_Color(QStringLiteral("9")), QColor(255, 255, 255));
}

TEST(Servers, RecentButtonUsesTheServiceAddress)
{
    jhtest::Stub stub;
    ServeList(stub, Servers(3));
    jhtest::UseService(stub.host());
    // Stored with an old address, and a server the service no longer lists.
    launch::files::WriteNow(QStringLiteral("serverlist"),
                            QStringLiteral(R"([{"name":"区1","ip":"10.9.9.9","port":1},{"name":"旧区","ip":"10.1.1.1","port":1}])"));
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ASSERT_TRUE(scene.until([&] { return Buttons(logininit::server_but1) == 3; }));
    // Two servers are stored but one button appears: 旧区 is not in the service's list and is left
    // out, while 区1 is kept.
    ASSERT_EQ(Buttons(logininit::server_but), 1);
    ui::Node recent = logininit::server_but.child(0);
    EXPECT_EQ(recent.text(), QStringLiteral("区1"));
    scene.find("login/server").click();
    ASSERT_TRUE(logininit::server.activeSelf());
    recent.click();
    EXPECT_EQ(Data::me.Server_ip, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(Data::me.Server_port, 2001) << "a numeric text port is read as a number";
    EXPECT_EQ(Data::me.Last_Logind_Server, 1);
    EXPECT_EQ(scene.ctl().Script_Screen->Server_State, QStringLiteral("0"));
    EXPECT_FALSE(logininit::server.activeSelf());
    EXPECT_TRUE(logininit::login.activeSelf());
}

TEST(Servers, ServiceClosedAndUnreachable)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/validation.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"validation":false,"error":"停服维护中"})", "application/json");
    });
    // No handler for the server list is registered on this stub, so a request for it gets an error
    // status from httplib and no list.
    stub.start();
    jhtest::UseService(stub.host());
    {
        jhtest::Scene scene;
        ASSERT_TRUE(scene.until([] { return logininit::ye.activeSelf(); }));
        EXPECT_EQ(logininit::ye_text.text(), QStringLiteral("停服维护中"));
        EXPECT_TRUE(logininit::yang.activeSelf());
        EXPECT_FALSE(logininit::AnimText.activeSelf());
        EXPECT_TRUE(Data::me.Server_ip == Settings::ServerIp()) << "no list: the default server stays";
    }
    // A loopback port on which no service is expected to listen, so the connection itself fails,
    // unlike the first half, where the service answers and says it is closed.
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    {
        jhtest::Scene scene;
        ASSERT_TRUE(scene.until([] { return logininit::ye.activeSelf(); }));
        EXPECT_EQ(logininit::ye_text.text(), QStringLiteral("访问错误，请退出游戏稍后再尝试连接！"));
        // No server was listed, so no state was taken over either.
        EXPECT_TRUE(scene.ctl().Script_Screen->Server_State.isEmpty());
    }
}

TEST(Characters, ListCreationAndEntry)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    // An account made through the forms, then its characters.
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() > 0; }));
    ASSERT_TRUE(jhtest::Register(scene, world, "roles1", "secret1", "13922223333"));

    scene.find("login/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.ctl().mUser.activeSelf(); }));
    EXPECT_EQ(scene.ctl().mUserContent.childCount(), 0);

    // Creation goes through the confirmation dialog.
    scene.ctl().mUserCreate.click();
    EXPECT_TRUE(scene.ctl().mJudge.activeSelf());
    EXPECT_EQ(scene.ctl().mJudgeText.text(), QStringLiteral("是否创建新的角色？"));
    // Refusing closes the dialog and adds no row; the same button is then pressed again to go
    // through with it.
    scene.ctl().mJudgeNo.click();
    EXPECT_FALSE(scene.ctl().mJudge.activeSelf());
    EXPECT_EQ(scene.ctl().mUserContent.childCount(), 0);
    scene.ctl().mUserCreate.click();
    scene.ctl().mJudgeYes.click();
    EXPECT_FALSE(scene.ctl().mJudge.activeSelf());
    // The dialog closes at once, but the row comes with the service's answer and has to be waited
    // for.
    ASSERT_TRUE(scene.until([&] { return scene.ctl().mUserContent.childCount() == 1; }));
    ui::Node created = scene.ctl().mUserContent.child(0);
    EXPECT_EQ(created.find("name/name").text(), QStringLiteral("无名小卒"));
    EXPECT_FALSE(created.find("shift").get("enabled").toBool()) << "an unnamed character cannot be moved";
    EXPECT_EQ(scene.lastRice(), QStringLiteral("角色创建成功！"));

    // Logging in again lists it by its uid, with the same name rule.
    scene.ctl().mUserClose.click();
    EXPECT_TRUE(logininit::login.activeSelf());
    scene.find("login/into").click();
    ASSERT_TRUE(scene.until([&] { return scene.ctl().mUser.activeSelf(); }));
    ASSERT_EQ(scene.ctl().mUserContent.childCount(), 1);
    ui::Node row = scene.ctl().mUserContent.child(0);
    // The row's name is expected to be the character's uid, and is compared with Data::me.UID
    // after entering. An empty name or a plain "item" would mean the uid was not put on the row.
    EXPECT_FALSE(row.name().isEmpty());
    EXPECT_NE(row.name(), QStringLiteral("item"));
    EXPECT_EQ(row.find("name/name").text(), QStringLiteral("无名小卒"));

    // Entering: the record is filled and the stores are written before the switch.
    QString serversAtSwitch;
    auto switches = std::make_unique<jhtest::Switches>();
    // Read inside the callback, at the moment of the switch. Reading the file after the wait would
    // not show whether it was written before the switch or later.
    switches->onSwitch = [&] { serversAtSwitch = launch::files::Read(QStringLiteral("serverlist")); };
    row.click();
    EXPECT_TRUE(logininit::loading.activeSelf());
    ASSERT_TRUE(scene.until([&] { return switches->count() == 1; }, 15000));
    // The counter is dropped as soon as the switch has been seen; its callback holds a reference
    // to serversAtSwitch.
    switches.reset();
    EXPECT_EQ(logininit::loading_percentage.text(), QStringLiteral("100%"));
    EXPECT_EQ(Data::me.UID, row.name());
    EXPECT_EQ(Data::me.Key.size(), 32);
    EXPECT_EQ(Data::me.Phone, QStringLiteral("13922223333"));
    EXPECT_EQ(Data::me.Id, QStringLiteral("roles1"));
    EXPECT_EQ(Data::me.Server_port, world.gamePort());
    EXPECT_TRUE(serversAtSwitch.contains(QStringLiteral("江湖一区")));
    EXPECT_EQ(GameDataManager::GetString(QStringLiteral("user")), QStringLiteral("roles1"));
    EXPECT_EQ(GameDataManager::GetInt(QStringLiteral("LastServer")), 0);
    // The user list is written through the frame queue.
    EXPECT_TRUE(launch::files::Read(QStringLiteral("userlist")).isEmpty());
    // Runs the queued write on the spot. Before this the file reads as empty; after it, it holds
    // the account with an empty value, not the password used to register.
    InIt::actionlist.Drain();
    EXPECT_EQ(launch::files::UserList(), Json::parse(R"({"roles1":""})"));
}

TEST(Characters, ServerEnteredTwiceIsStoredOnce)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/login.php", [](const httplib::Request&, httplib::Response& res) {
        // "data" as a text holding the array, as the service may send it.
        res.set_content(R"({"validation":true,"phone":"0","data":"[{\"name\":\"\",\"uid\":\"7\",\"loginkey\":\"k7\"},{\"name\":\"张三\",\"uid\":\"8\",\"loginkey\":\"k8\"}]"})",
                        "application/json");
    });
    // Two servers are enough: the test enters the same one in both rounds and looks for a second
    // copy in the store.
    ServeList(stub, Servers(2));
    jhtest::UseService(stub.host());
    // Lives across both rounds, so the count adds up: 1 after the first entry, 2 after the second.
    // That is why it is compared with round.
    jhtest::Switches switches;
    for (int round = 1; round <= 2; ++round) {
        jhtest::Scene scene;
        ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() == 2; }));
        // The last argument matches the number of characters the stub sends, here two.
        ASSERT_TRUE(scene.logIn("twice", "secret1", 2));
        ui::Node unnamed = scene.ctl().mUserContent.find("7");
        ui::Node named = scene.ctl().mUserContent.find("8");
        EXPECT_EQ(unnamed.find("name/name").text(), QStringLiteral("无名小卒"));
        EXPECT_FALSE(unnamed.find("shift").get("enabled").toBool());
        EXPECT_EQ(named.find("name/name").text(), QStringLiteral("张三"));
        EXPECT_TRUE(named.find("shift").get("enabled").toBool());
        named.click();
        ASSERT_TRUE(scene.until([&] { return switches.count() == round; }, 15000));
        EXPECT_EQ(Data::me.UID, QStringLiteral("8"));
        EXPECT_EQ(Data::me.Key, QStringLiteral("k8"));
        // Lets the writes queued by this entry land before the next round builds its scene.
        InIt::actionlist.Drain();
    }
    // An entry that was simply appended would give two equal records after two rounds. One record,
    // with the port kept as a number, is expected.
    const Json stored = launch::files::ServerList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], Json::parse(R"({"name":"区0","ip":"127.0.0.1","port":2000})"));
}

// A list of 10,000 servers costs what is shown: rows are made a screenful
// at a time as the list scrolls, in order.
TEST(Servers, LongListMakesRowsAsItScrolls)
{
    jhtest::Stub stub;
    ServeList(stub, Servers(10000));
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ASSERT_TRUE(scene.until([] { return Buttons(logininit::server_but1) > 0; }));
    scene.frame();
    // Fewer than 100 of the 10,000 rows may exist before any scrolling.
    EXPECT_LT(Buttons(logininit::server_but1), 100) << "only what is near the view";
    EXPECT_EQ(Data::me.Server_name, QStringLiteral("区0")) << "the first server is chosen as before";
    logininit::server.setActive(true);
    QQuickItem* flick = logininit::server.find(QStringLiteral("buts1/Viewport")).item();
    ASSERT_NE(flick, nullptr);
    int rounds = 0;
    // Capped at 200 rounds, so a list that stops growing ends in the assertion below instead of
    // hanging the test.
    while (Buttons(logininit::server_but1) < 500 && ++rounds < 200) {
        // Content height minus view height is the lowest scroll position: content of 5000 in a
        // view of 1000 gives 4000. It is worked out anew each round because fresh rows make the
        // content longer.
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        scene.frame();
    }
    const int rows = Buttons(logininit::server_but1);
    ASSERT_GE(rows, 500);
    // The loop is last entered with at most 499 rows, so staying under 600 means that one step
    // adds about a screenful and not the whole rest.
    EXPECT_LT(rows, 600);
    // A sample of rows, 0, 97, 194 and so on, is enough to show that later batches continue the
    // order.
    for (int i = 0; i < rows; i += 97)
        EXPECT_EQ(logininit::server_but1.child(i).text(), QStringLiteral("区%1").arg(i));
    // Row 499 exists because at least 500 rows were asserted. It was made while scrolling and must
    // still lead to its own server, with port 2499.
    logininit::server_but1.child(499).click();
    EXPECT_EQ(Data::me.Server_name, QStringLiteral("区499"));
    EXPECT_EQ(Data::me.Server_port, 2000 + 499);
}

// Rows show the portrait chosen at creation; an account without characters
// is told what to do.
TEST(Characters, RowsShowTheirPortraitAndAnEmptyListSaysWhatToDo)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/login.php", [](const httplib::Request& req, httplib::Response& res) {
        // The account name decides the answer: "newcomer" has an empty list, any other name gets
        // the three characters below.
        if (req.get_param_value("user") == "newcomer") {
            res.set_content(R"({"validation":true,"phone":"0","data":[]})", "application/json");
            return;
        }
        res.set_content(R"({"validation":true,"phone":"0","data":[
            {"name":"","uid":"7","loginkey":"k7"},
            {"name":"任盈盈","uid":"8","loginkey":"k8","sex":"女性","head":"6"},
            {"name":"令狐冲","uid":"9","loginkey":"k9","sex":"男性","head":"11"}]})",
                        "application/json");
    });
    ServeList(stub, Servers(1));
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() == 1; }));
    ui::Node none = scene.find(QStringLiteral("roles/none"));
    // Checked on its own first, so that a missing node is told apart from a hint that is there but
    // hidden.
    ASSERT_TRUE(none);

    ASSERT_TRUE(scene.logIn("newcomer", "secret1", 0));
    ASSERT_TRUE(scene.until([&] { return none.activeSelf(); }));
    EXPECT_TRUE(none.text().contains(QStringLiteral("创建角色"))) << none.text().toStdString();
    if (const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR"); !dir.isEmpty())
        EXPECT_TRUE(scene.save(dir + "/roles_empty.png"));

    // A second log-in in the same scene: the three rows must replace the empty list and the hint
    // must go away again.
    ASSERT_TRUE(scene.logIn("veteran", "secret1", 3));
    EXPECT_FALSE(none.activeSelf());
    const struct {
        const char* uid;
        const char* source; // "" = the placeholder
    } rows[] = {{"7", ""}, {"8", "image://atlas/women/6"}, {"9", "image://atlas/men/11"}};
    // The picture comes from sex and head together: 女性 with "6" gives women/6, 男性 with "11" gives
    // men/11. Character 7 has neither field and keeps an empty source.
    for (const auto& r : rows) {
        ui::Node head = scene.ctl().mUserContent.find(r.uid).find("head");
        ASSERT_TRUE(head) << r.uid;
        EXPECT_EQ(head.get("source").toUrl().toString(), QString::fromLatin1(r.source)) << r.uid;
    }
    if (const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR"); !dir.isEmpty())
        EXPECT_TRUE(scene.save(dir + "/roles_portraits.png"));
}

// Character rows and the buttons in them tell a screen reader whose they
// are, in the phone layout and the wide one.
TEST(Characters, RowsAreNamedForScreenReaders)
{
    jhtest::Stub stub;
    ServeList(stub, Servers(1));
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.until([] { return logininit::server_but1.childCount() == 1; }));
    // The list is handed to the controller directly, without a log-in, as this stub has no
    // login.php handler. One character is unnamed, so the naming is tried without a name to go by
    // as well.
    scene.ctl().ShowCharacters(Json::parse(R"([{"name":"","uid":"7","loginkey":"k7"},
        {"name":"任盈盈","uid":"8","loginkey":"k8","sex":"女性","head":"6"}])"),
                               QStringLiteral("0"));
    // value(0) gives a null pointer when there is no child, which the assertion then reports,
    // where an index would run past the end.
    QQuickItem* root = scene.window()->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    for (const QSize size : {QSize(720, 1280), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        scene.window()->resize(size);
        root->setSize(size);
        scene.frame();
        const ui::Node roles = scene.find(QStringLiteral("roles"));
        ASSERT_TRUE(roles.activeSelf());
        // Both rows must still be there after each change of size.
        EXPECT_EQ(scene.ctl().mUserContent.childCount(), 2);
        // Collects the controls under the panel that have no accessible name, so a failure lists
        // them in its message.
        const QStringList missing = jhtest::unnamedControls(roles.item(), QStringLiteral("roles"));
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    }
    // Qt returns null for an item without an accessible interface, hence the assertion before the
    // name is read.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(scene.ctl().mUserContent.find("8").item());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(QAccessible::Name).contains(QStringLiteral("任盈盈")));
    // The row's own button says whose character it moves.
    QAccessibleInterface* shift = QAccessible::queryAccessibleInterface(scene.ctl().mUserContent.find("8/shift").item());
    ASSERT_NE(shift, nullptr);
    // Exact here, while the row's name need only contain the character's: the button's text is the
    // action 转移 followed by the name.
    EXPECT_EQ(shift->text(QAccessible::Name), QStringLiteral("转移任盈盈"));
}
