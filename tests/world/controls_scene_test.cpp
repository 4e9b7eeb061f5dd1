// The fixed controls of the game screen on the real game scene: what each
// sends, shows and hides.
#include "WorldScene.h"

#include "protocol/MudSocket.h"
#include "protocol/ProtocolSupport.h"
#include "protocol/codec/Gbk.h"
#include "social/Friend.h"
#include "world/Platform.h"

#include <QKeyEvent>
#include <QCoreApplication>

#include <atomic>
#include <thread>

namespace {

// Clicks the fixed controls of the loaded scene and checks the commands that reach the loopback
// server, the panels shown or hidden and the player's record. Commands are compared as ordered
// lists, and sent() hands over what came since its last call, so a control that should send
// nothing is caught by the next comparison. Panels outside these controls are reached through
// callbacks in MainControls::panels. Those callbacks, the script pointers and the platform backend
// are global, and the tests that set them put them back before their locals go. The stepper and
// random name tests need no scene.
class ControlsScene : public WorldScene {
protected:
    // Key events are delivered to the field's inner "Text" item directly, so the test does not
    // depend on which item has focus.
    void key(const ui::Node& input, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(input.find("Text").item(), &press);
    }
};

TEST(Stepper, Table)
{
    // "zs" adds 10 and "fs" takes 10 away, never below 1: 25 gives 15, while 10 and 11 both give
    // 1. An empty field counts as 0, so "zs" makes it 10. Text that is no number gives 1 with
    // either button, and "min" gives 1 whatever the field holds.
    struct Case {
        const char* button;
        const char* field;
        const char* next;
    } cases[] = {
        {"zs", "", "10"}, {"zs", "5", "15"},  {"zs", "abc", "1"}, {"zs", "-3", "7"},
        {"fs", "", "1"},  {"fs", "25", "15"}, {"fs", "10", "1"},  {"fs", "11", "1"}, {"fs", "x1", "1"},
        {"min", "", "1"}, {"min", "40", "1"}, {"min", "?", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainControls::Stepper(QString::fromLatin1(c.button), QString::fromLatin1(c.field)),
                  QString::fromLatin1(c.next))
            << c.button << " on \"" << c.field << "\"";
}

TEST(RandomName, LengthsFollowTheSurnameAndTheThirdDraw)
{
    // The length is the surname, one character, and one more when the third draw is 4 or higher:
    // {0, 3} gives 1 + 1 = 2, {0, 4} gives 3, and {35, 4} gives 2 + 1 + 1 = 4.
    struct Case {
        int surname; // index: 0 赵 (one character), 33 长孙 (two)
        int third;   // 0..9: 4 or more adds a character
        int length;
    } cases[] = {{0, 3, 2}, {0, 4, 3}, {0, 9, 3}, {33, 0, 3}, {35, 4, 4}};
    for (const Case& c : cases) {
        // The scripted draws are handed out in call order, so the test relies on the surname being
        // drawn first and the deciding number third.
        std::vector<int> draws{c.surname, 1, c.third, 2};
        std::size_t next = 0;
        const QString name = MainControls::RandomName([&](int n) {
            // n is the exclusive upper bound asked for. The check fails if a scripted value could
            // not have come from a real draw, for instance after the order of the draws changed.
            EXPECT_LT(draws[next], n);
            return draws[next++];
        });
        EXPECT_EQ(name.size(), c.length) << name.toStdString();
    }
    // The same function with its own random source; 2 is the shortest name (1 + 1) and 4 the
    // longest (2 + 2).
    for (int i = 0; i < 200; ++i) {
        const int n = int(MainControls::RandomName().size());
        EXPECT_TRUE(n >= 2 && n <= 4) << n;
    }
}

TEST_F(ControlsScene, QuantityStepperRewritesTheField)
{
    ui::Node field = InIt::popup_shop.find("InputField");
    field.setText(QString());
    InIt::popup_shop.find("zs").click();
    EXPECT_EQ(field.text(), QStringLiteral("10"));
    InIt::popup_shop.find("zs").click();
    // The field goes 10, 20 and back to 10, so each click works on the text the previous one
    // wrote.
    InIt::popup_shop.find("fs").click();
    EXPECT_EQ(field.text(), QStringLiteral("10"));
    InIt::popup_shop.find("min").click();
    EXPECT_EQ(field.text(), QStringLiteral("1"));
}

TEST_F(ControlsScene, MainBarAndQuickTravelSendTheirCommands)
{
    connect();
    InIt::mMainTask.click();
    InIt::mudmain.find("botton/recall").click();
    InIt::mudmain.find("botton/family").click();
    InIt::mShop.click();
    InIt::cameras.find("Canvas/mudmain/Layout/rich/pve").click();
    InIt::mMainBeibao.click();
    // Neither Score nor Skills is loaded yet, so this one click asks for both. Once they are
    // filled below, the same click sends nothing.
    InIt::hp_head_head.click();
    EXPECT_EQ(sent(), (QStringList{"quest", "recall back", "recall family", "shop", "pve -list", "pack", "score", "skills"}));

    // A "banghui" of "0" means the player is in no guild: the callback gets false and no command
    // is sent.
    Data::me.Score = Json{{"banghui", "0"}};
    Data::me.Skills = Json{{"a", Json::object()}};
    // Starts as the opposite of what the first click must report, so a callback that never ran
    // would show.
    bool guildShown = true;
    MainControls::panels.Guild = [&](bool inGuild) { guildShown = inGuild; };
    InIt::mMainBanghui.find("a").setActive(true);
    InIt::mMainBanghui.click();
    EXPECT_FALSE(guildShown);
    EXPECT_FALSE(InIt::mMainBanghui.find("a").activeSelf());
    InIt::hp_head_head.click();
    // With a guild name the callback gets true and the guild's data is requested as well.
    Data::me.Score["banghui"] = "青龙帮";
    InIt::mMainBanghui.click();
    EXPECT_TRUE(guildShown);
    EXPECT_EQ(sent(), QStringList{"banghui -a"});
    // The callback refers to the local guildShown, so it must not stay behind in the global
    // panels.
    MainControls::panels = {};

    InIt::mMainSheJiao.click();
    // The first click asked for the team and the friends. With the friends marked as loaded, the
    // second asks for the team alone.
    Data::me.Is_friends = true;
    InIt::mMainSheJiao.click();
    EXPECT_EQ(sent(), (QStringList{"team", "friends", "team"}));
    EXPECT_TRUE(InIt::team.activeSelf());

    InIt::mMainSet.click();
    EXPECT_TRUE(InIt::theset.activeSelf());
    InIt::theset.find("fight").click();
    InIt::theset.find("exchange").click();
    InIt::theset.find("close").click();
    EXPECT_FALSE(InIt::theset.activeSelf());
    EXPECT_EQ(sent(), (QStringList{"set", "gift"}));
}

TEST_F(ControlsScene, CommandEntrySendsAndRemembersTheLastCommands)
{
    connect();
    InIt::cmds.click();
    EXPECT_TRUE(InIt::popup.activeSelf());
    EXPECT_TRUE(InIt::popup_exit.activeSelf());
    EXPECT_EQ(InIt::popup_title.text(), QStringLiteral("输入指令"));
    EXPECT_EQ(InIt::popup_text.text(), QStringLiteral("请输入要执行指令："));
    ui::Node field = InIt::popup_exit.find("InputField");
    EXPECT_EQ(field.find("Placeholder").text(), QStringLiteral("输入指令"));

    field.setText(QStringLiteral("look"));
    InIt::popup_exit.find("que").click();
    EXPECT_FALSE(InIt::popup.activeSelf());
    EXPECT_TRUE(field.text().isEmpty());
    InIt::cmds.click();
    field.setText(QStringLiteral("say 你好"));
    QMetaObject::invokeMethod(field.item(), "submitted"); // Enter
    EXPECT_EQ(sent(), (QStringList{"look", "say 你好"}));

    // The history outlives the closing of the popup. Up goes from the newest entry to the oldest
    // and stops there; Down comes back, and one step past the newest empties the field.
    InIt::cmds.click();
    key(field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("say 你好"));
    key(field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("look"));
    key(field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("look")) << "stays at the oldest";
    key(field, Qt::Key_Down);
    EXPECT_EQ(field.text(), QStringLiteral("say 你好"));
    key(field, Qt::Key_Down);
    EXPECT_TRUE(field.text().isEmpty());
}

TEST_F(ControlsScene, RoomDescriptionToggleAndMapLock)
{
    ASSERT_TRUE(InIt::desc_main.activeSelf());
    InIt::xinbut.click();
    EXPECT_FALSE(InIt::desc_main.activeSelf());
    InIt::xinbut.click();
    EXPECT_TRUE(InIt::desc_main.activeSelf());

    ui::Node view = InIt::map_main.find("Viewport");
    ASSERT_TRUE(view.get("interactive").toBool());
    InIt::map_model.click();
    // The label names what the next tap will do, so it reads 解锁 while the map is locked and cannot
    // be dragged.
    EXPECT_EQ(InIt::map_model.find("text").text(), QStringLiteral("解锁"));
    EXPECT_FALSE(view.get("interactive").toBool());
    EXPECT_TRUE(InIt::map_model.find("Image").activeSelf());
    InIt::map_model.click();
    EXPECT_EQ(InIt::map_model.find("text").text(), QStringLiteral("锁定"));
    EXPECT_TRUE(view.get("interactive").toBool());
}

// A fixed control keeps clear of text and rooms it does not own.
TEST_F(ControlsScene, FixedControlsCoverNoContent)
{
    auto rect = [](const ui::Node& n) { return QRectF(n.worldPosition(), n.size()); };
    const ui::Node roomName = InIt::mudmain.find("Layout/rich/room_name");
    const struct {
        const char* what;
        ui::Node control;
        ui::Node content;
    } pairs[] = {
        {"令 over the output lines", InIt::cmds, InIt::xin_main},
        {"锁定 over the map", InIt::map_model, InIt::map_main},
        {"锁定 over the room's name", InIt::map_model, roomName},
        {"商城 over the room's name", InIt::mudmain.find("Layout/rich/shop"), roomName},
    };
    // Positions and sizes are read after the layout has had frames to settle.
    frames(2);
    for (const auto& p : pairs) {
        // A node that was not found could yield an empty rectangle, and an empty QRectF intersects
        // nothing, so the overlap check would pass without having compared anything.
        ASSERT_TRUE(p.control && p.content) << p.what;
        const QRectF c = rect(p.control), t = rect(p.content);
        EXPECT_FALSE(c.intersects(t)) << p.what << ": control " << c.x() << "," << c.y() << " " << c.width() << "x"
                                      << c.height() << ", content " << t.x() << "," << t.y() << " " << t.width()
                                      << "x" << t.height();
    }
}

TEST_F(ControlsScene, ChallengeTopButtonSendsTheRankingOnce)
{
    connect();
    InIt::pve.setActive(true);
    // The top button acts on whether this panel is shown: hidden, it asks for "pve -list"; shown,
    // it opens the ranking with "pve -top".
    InIt::pve_pve.setActive(false);
    ui::Node topBut = InIt::pve.find("top_but");
    ui::Node zhanli = InIt::pve_top.find("buts/zhanli");
    ui::Node exp = InIt::pve_top.find("buts/exp");
    topBut.click();
    EXPECT_EQ(sent(), QStringList{"pve -list"});

    InIt::pve_pve.setActive(true);
    exp.setOn(true);
    EXPECT_EQ(sent(), QStringList{"stats score"});
    // The click also switches the zhanli tab on, and that tab sends the same command when the
    // player switches it. One line is expected, not two.
    topBut.click();
    EXPECT_EQ(sent(), QStringList{"pve -top"}) << "the program's switch-on sends nothing";
    exp.setOn(true);
    zhanli.setOn(true);
    EXPECT_EQ(sent(), (QStringList{"stats score", "pve -top"}));

    InIt::pve_me.find("refresh").click();
    InIt::pve_me.find("num/refresh").click();
    InIt::pve_me.find("yuanbao/receive").click();
    InIt::team.find("shenqing").click();
    InIt::team.find("create").click();
    // "team with" carries the player's own uid, u100 from SetUp.
    EXPECT_EQ(sent(), (QStringList{"pve -list", "pve -cz", "pve -gift", "team sq_list", "team with u100"}));
}

TEST_F(ControlsScene, ContactTabsAndClose)
{
    connect();
    InIt::contact.setActive(true);
    ui::Node tabs = InIt::contact_buts;
    // Every tab and the close button end an open private chat.
    Friend friends;
    // A global pointer to a local object, so it is set back to null before friends goes out of
    // scope.
    InIt::Script_Friend = &friends;
    int friendCleared = 0;
    // The id is filled again before each of the four actions, because the one before has emptied
    // it. countCleared then adds 1 if it is empty, which makes 4 when the mail, friend and team
    // tabs and the close button all end the chat.
    const auto chatOpen = [&] { friends.friend_id = QStringLiteral("u200"); };
    const auto countCleared = [&] { friendCleared += friends.friend_id.isEmpty(); };
    tabs.find("mail/a").setActive(true);
    chatOpen();
    tabs.find("mail").setOn(true);
    countCleared();
    EXPECT_TRUE(InIt::mail.activeSelf());
    EXPECT_FALSE(InIt::team.activeSelf());
    EXPECT_FALSE(tabs.find("mail/a").activeSelf());
    chatOpen();
    tabs.find("friend").setOn(true);
    countCleared();
    EXPECT_TRUE(InIt::friends.activeSelf());
    EXPECT_FALSE(InIt::mail.activeSelf());
    EXPECT_FALSE(InIt::friends_message_main.activeSelf());
    chatOpen();
    tabs.find("team").setOn(true);
    countCleared();
    EXPECT_TRUE(InIt::team.activeSelf());
    EXPECT_FALSE(InIt::friends.activeSelf());
    EXPECT_EQ(sent(), QStringList{"team"});
    chatOpen();
    InIt::contact.find("close").click();
    countCleared();
    EXPECT_FALSE(InIt::contact.activeSelf());
    EXPECT_EQ(friendCleared, 4);
    InIt::Script_Friend = nullptr;
}

TEST_F(ControlsScene, NewCharacterButtonsSendTheNameRecord)
{
    connect();
    // Replaces the pause between typed characters with nothing, so the birth text does not run at
    // reading speed. The empty function at the end puts the pause back.
    InIt::Set_Reg_Text_Sleep([](int) {});
    InIt::register_.setActive(true);
    InIt::register_gender.setActive(true);
    InIt::register_gender.find("men").click();
    EXPECT_EQ(Data::Data_gender, QStringLiteral("男"));
    EXPECT_FALSE(InIt::register_gender.activeSelf());
    EXPECT_EQ(Data::Data_regs, 1);
    ASSERT_TRUE(jhtest::WaitFor([this] {
        frames(1); // the typed characters arrive as frame actions
        return Data::Data_str.isEmpty();
    }));
    EXPECT_TRUE(InIt::register_text.text().contains(QStringLiteral("这是一个男婴,接生的稳婆说道。")));

    ui::Node input = InIt::register_name.find("input");
    InIt::register_name.find("ran").click();
    EXPECT_GE(input.text().size(), 2);
    Data::Data_head = QStringLiteral("12");
    InIt::register_name.setActive(true);
    ui::Node tip = InIt::register_name.find("tip");

    // What the server would refuse is refused here, with the reason under
    // the entry and the typed name kept to be mended.
    struct Refused {
        const char* name;
        const char* tip;
    };
    // The "|" is refused because it separates the fields of the record sent below. The last name
    // has 13 characters, one over the limit.
    const Refused refused[] = {
        {"", "请先取一个名字。"},
        {"   ", "请先取一个名字。"},
        {"令狐|冲", "名字里不能有“|”。"},
        {"令狐\n冲", "名字里不能有换行或控制字符。"},
        {"侠😀", "无法发送这些字符：😀"},
        {"一二三四五六七八九十壹贰叁", "名字太长了，最多12个字。"},
    };
    for (const Refused& r : refused) {
        input.setText(QString::fromUtf8(r.name));
        InIt::register_name.find("Button").click();
        EXPECT_EQ(tip.text(), QString::fromUtf8(r.tip)) << r.name;
        EXPECT_EQ(input.text(), QString::fromUtf8(r.name));
    }
    // Checked once after the loop, so it covers all the refused names together.
    EXPECT_TRUE(sent().isEmpty());

    // The server's own answer shows under the entry while it is open; the name stays.
    input.setText(QStringLiteral("一二三四五六七八九十壹贰"));
    InIt::register_name.find("Button").click();
    EXPECT_TRUE(tip.text().isEmpty());
    // Name, gender and head joined by "|". The gender goes out as 男性 although Data_gender holds 男.
    EXPECT_EQ(sent(), QStringList{"一二三四五六七八九十壹贰|男性|12"});
    message("这个名字已经有人用了，请换一个。\r", 3);
    // The carriage return that ended the server's line has been stripped from the tip.
    EXPECT_EQ(tip.text(), QStringLiteral("这个名字已经有人用了，请换一个。"));
    EXPECT_EQ(input.text(), QStringLiteral("一二三四五六七八九十壹贰"));

    // The spaces around the name are trimmed both in Data_name and in the line sent.
    input.setText(QStringLiteral(" 令狐冲 "));
    InIt::register_name.find("Button").click();
    EXPECT_EQ(Data::Data_name, QStringLiteral("令狐冲"));
    EXPECT_EQ(sent(), QStringList{"令狐冲|男性|12"});
    InIt::register_into.click();
    EXPECT_FALSE(InIt::register_.activeSelf());
    InIt::Set_Reg_Text_Sleep({});
}

// A platform on which joining the group always fails. It keeps the key it was asked for, so the
// test can tell that the right group was tried.
class RefusingPlatform : public Platform::Backend {
public:
    void hidesplash() override {}
    bool joinQQGroup(const QString& key) override
    {
        asked = key;
        return false;
    }
    void installAPK(const QString&) override {}
    void Web_Url(const QString&) override {}
    QString asked;
};

TEST_F(ControlsScene, FailedGroupJoinTellsThePlayerTheGroupNumber)
{
    auto backend = std::make_unique<RefusingPlatform>();
    // Ownership moves to Platform in the next line. This plain pointer is for reading asked and
    // must not be used after SetCurrent(nullptr).
    RefusingPlatform* p = backend.get();
    Platform::SetCurrent(std::move(backend));
    InIt::theset.find("qq").click();
    EXPECT_EQ(p->asked, Settings::GroupKey());
    EXPECT_EQ(Data::Data_rice_text, QStringLiteral("跳转失败！请手动加群！"));
    frames(2);
    ASSERT_GT(InIt::xin.childCount(), 0);
    EXPECT_EQ(InIt::xin.lastChild().text(), QStringLiteral("QQ群号:861204739"));
    Platform::SetCurrent(nullptr);
}

TEST_F(ControlsScene, LogOutDropsTheRecordAndTheConnection)
{
    connect();
    Data::me.Score = Json{{"id", "hero"}};
    bool login = false;
    MainControls::panels.Login_Scene = [&] { login = true; };
    InIt::theset.find("exit").click();
    EXPECT_TRUE(login);
    EXPECT_EQ(Data::socket, nullptr);
    // Clearing Data::socket alone would not be enough; the link itself has to be down.
    EXPECT_FALSE(link.Socket()->Up()) << "the connection is closed";
    EXPECT_TRUE(Data::me.Score.empty());
    EXPECT_TRUE(Data::me.UID.isEmpty());
    MainControls::panels = {};
}

// The connection's thread answers the log-in questions from the record: the
// record goes only once that thread has stopped, so no answer is made from a
// record being torn down (an empty account, or worse).
TEST_F(ControlsScene, LogOutWhileTheServerKeepsAskingForTheAccount)
{
    jhtest::Server server;
    // The account is filled in before the socket exists, because the connection's thread may read
    // it as soon as the server asks.
    Data::me.UID = QStringLiteral("u1");
    Data::me.Key = QStringLiteral("k1");
    Main::CloseSocket();
    auto socket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), server.Port()); // the real first stage
    server.Accept();
    Data::socket = socket.get();
    const std::string ask = codec::ToGbk("验证账号：") + "\r\n";
    server.Write(ask);
    // Waits for one complete answer, which shows that the connection's thread is running before
    // the flood of questions begins.
    ASSERT_EQ(server.ReadLine(), "u1|k1\n");
    std::atomic<bool> stop{false};
    std::thread asker([&] {
        try {
            // Keeps the client answering while the log-out runs. A write fails once the client has
            // closed, and the exception ends the loop.
            while (!stop.load())
                server.Write(ask);
        } catch (const std::exception&) { // the client has gone
        }
    });
    // Gives the questions time to pile up, so that the log-out falls among answers still being
    // made.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MainControls::panels.Login_Scene = [] {};
    InIt::theset.find("exit").click();
    stop.store(true);
    asker.join();
    MainControls::panels = {};
    EXPECT_EQ(Data::socket, nullptr);
    EXPECT_TRUE(Data::me.UID.isEmpty());
    // Reads what was answered until ReadLine returns an empty string. A line such as "|" would
    // mean the record was cleared while the thread was still answering from it.
    for (std::string line = server.ReadLine(); !line.empty(); line = server.ReadLine())
        ASSERT_EQ(line, "u1|k1\n") << "every answer names the account";
}

TEST_F(ControlsScene, CloseButtonsHideTheirPanels)
{
    struct Case {
        ui::Node panel;
        const char* close;
    } cases[] = {
        {InIt::cmd_input, "close"}, {InIt::task, "close"}, {InIt::cmds_to, "popup/close"},
        {InIt::ye2, "ye2/close"},  {InIt::popup2, "popup_2/close"}, {InIt::emojis_main, "close"},
    };
    for (Case& c : cases) {
        // Shown first, so that being hidden afterwards can be put down to the close button.
        c.panel.setActive(true);
        ui::Node close = c.panel.find(QString::fromLatin1(c.close));
        ASSERT_TRUE(close) << c.panel.name().toStdString() << "/" << c.close;
        close.click();
        EXPECT_FALSE(c.panel.activeSelf()) << c.panel.name().toStdString();
    }
    // The loop has left the picker hidden, so the first click opens it and the second, on the same
    // button, closes it.
    InIt::liaotian_exit.find("emoji").click();
    EXPECT_TRUE(InIt::emojis_main.activeSelf());
    InIt::liaotian_exit.find("emoji").click();
    EXPECT_FALSE(InIt::emojis_main.activeSelf());
}

} // namespace
