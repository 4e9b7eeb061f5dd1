// Two players of the development world in one test: the game scene plays A,
// a text client plays B. A asks B to be friends, B accepts, they talk; A's
// unread marker survives a restart of A's client; A claims a system mail and
// finds the item in the backpack state, also after logging in again.
#include "world/SandboxWorld.h"

#include "LineClient.h"
#include "social/Chat_Slid.h"
#include "social/Friend.h"
#include "social/Mail.h"

namespace {

class SocialWorld : public SandboxWorld {
protected:
    // A new account whose one character is named by a text client first.
    struct Role {
        QString uid, key, phone, user;
    };
    Role made(const QString& user, const QString& phone, const std::string& name)
    {
        account(user, phone);
        Role r{Data::me.UID, Data::me.Key, phone, user};
        LineClient naming(sandbox->gamePort(), r.uid.toStdString(), r.key.toStdString(),
                          Settings::LoginToken().toStdString(), name);
        EXPECT_TRUE(naming.Playing()) << name;
        return r;
    }

    // A's client: the scene's panels and the connection, as at scene start.
    void play(const Role& a)
    {
        Data::me = Player(QStringLiteral("127.0.0.1"), sandbox->gamePort(), a.user, a.key);
        Data::me.UID = a.uid;
        Data::me.Phone = a.phone;
        friends = install(InIt::Script_Friend);
        mail = install(InIt::Script_Mail);
        main = std::make_unique<Main>();
        main->Start();
        ASSERT_TRUE(playUntil([this] { return !face->Room().mRoomName.text().isEmpty(); }));
    }

    // A's client quits and starts again: a new scene, the same data folder.
    void restartClient(const Role& a)
    {
        endPanels();
        Main::CloseSocket();
        main.reset();
        ASSERT_NO_FATAL_FAILURE(reload());
        map = install(InIt::Script_Map, InIt::map_main);
        face = install(InIt::script_interface);
        MainControls::Button_enenv(); // as the game scene's start does
        play(a);
    }

    ui::Node row(const QString& id) { return InIt::Find_obj(id, InIt::friends_list); }
    static ui::Node labelled(const ui::Node& list, const QString& label)
    {
        for (const ui::Node& b : shown(list))
            if (b.text() == label)
                return b;
        return {};
    }

    Friend* friends = nullptr;
    Mail* mail = nullptr;
};

} // namespace

TEST_F(SocialWorld, TwoPlayersBefriendTalkKeepTheirMarkersAndClaimMail)
{
    const Role b = made(QStringLiteral("bella"), QStringLiteral("13900000002"), "白露");
    const Role a = made(QStringLiteral("alice"), QStringLiteral("13900000001"), "阿花");
    LineClient bob(sandbox->gamePort(), b.uid.toStdString(), b.key.toStdString(), Settings::LoginToken().toStdString(),
                   "白露");
    ASSERT_TRUE(bob.Playing());
    ASSERT_NO_FATAL_FAILURE(play(a));

    // A opens the social panel (which asks for the friend list), looks at B
    // and taps "加为好友".
    InIt::mMainSheJiao.click();
    ASSERT_TRUE(playUntil([] { return Data::me.Is_friends; }));
    Main::Send(QStringLiteral("select ") + b.uid);
    ASSERT_TRUE(playUntil([] { return InIt::player.activeSelf(); }));
    ui::Node add = labelled(InIt::player_buts, QStringLiteral("加为好友"));
    ASSERT_TRUE(add.valid());
    add.click();
    auto apply = bob.Message("friend", "apply");
    ASSERT_TRUE(apply);
    EXPECT_EQ((*apply)["friend"]["apply"][a.uid.toStdString()]["name"], "阿花");
    bob.Send("friends -add -yes " + a.uid.toStdString());
    ASSERT_TRUE(playUntil([&] { return row(b.uid).valid(); }));
    EXPECT_TRUE(row(b.uid).find("title").text().contains(QStringLiteral("在线")));

    // A opens the chat and writes; B sees it live.
    InIt::contact.setActive(true);
    InIt::contact_buts.find("friend").setOn(true);
    frames(2);
    row(b.uid).click();
    frames(2);
    InIt::friends.lastChild().find("chat").click();
    ASSERT_TRUE(playUntil([] { return InIt::friends_exit.activeSelf(); }));
    InIt::friends_exit.find("InputField").setText(QStringLiteral("你好<sprite name=1>"));
    InIt::friends_exit.find("que").click();
    auto heard = bob.Message("friend", "sms");
    ASSERT_TRUE(heard);
    EXPECT_EQ((*heard)["friend"]["sms"][0]["msg"], "你好<sprite name=1>");
    EXPECT_EQ((*heard)["friend"]["sms"][0]["m_id"], a.uid.toStdString());
    ASSERT_TRUE(playUntil([] { return shown(InIt::friends_message).size() == 2; })) << "stamp and own bubble";

    // B answers while A's chat is open: a bubble, no marker.
    bob.Send("friends -sms " + a.uid.toStdString() + " 你好呀");
    ASSERT_TRUE(playUntil([] { return shown(InIt::friends_message).size() == 3; }));
    EXPECT_FALSE(row(b.uid).find("a").activeSelf());

    // A closes the panel; B writes again: markers, and the unread file.
    InIt::contact.find("close").click();
    frames(2);
    bob.Send("friends -sms " + a.uid.toStdString() + " 人呢？");
    ASSERT_TRUE(playUntil([&] { return row(b.uid).find("a").activeSelf(); }));
    EXPECT_TRUE(InIt::mMainSheJiao.find("a").activeSelf());
    EXPECT_TRUE(Friend::Is_Read(b.uid));

    // A's client restarts: the friend list comes back with B's marker.
    ASSERT_NO_FATAL_FAILURE(restartClient(a));
    EXPECT_FALSE(row(b.uid).valid());
    InIt::mMainSheJiao.click();
    ASSERT_TRUE(playUntil([&] { return row(b.uid).valid(); }));
    EXPECT_TRUE(row(b.uid).find("a").activeSelf()) << "the unread marker outlived the client";

    // A system mail with an item: claimed once, the item in the backpack.
    Main::Send(QStringLiteral("testmail"));
    ASSERT_TRUE(playUntil([] { return !Data::me.Message_system.empty(); }));
    InIt::contact.setActive(true);
    InIt::contact_buts.find("mail").setOn(true);
    frames(2);
    InIt::mail_buts.find("system").setOn(true);
    frames(2);
    ASSERT_EQ(shown(InIt::mail_list).size(), 1);
    EXPECT_TRUE(shown(InIt::mail_list)[0].find("Background/b").activeSelf());
    EXPECT_EQ(texts(shown(InIt::mail_xin_list)), (QStringList{"金创药*5", "银两+2500", "潜能+300", "经验+2年"}));
    const std::int64_t carried = Data::me.Item_count("jinchuang");
    EXPECT_GT(carried, 0) << "the starting pack holds some";
    InIt::mail_xin_receive.click();
    ASSERT_TRUE(playUntil([&] { return Data::me.Item_count("jinchuang") == carried + 5; }));
    ASSERT_TRUE(playUntil([] { return InIt::mail_xin_receive.text() == QStringLiteral("已领取"); }));
    EXPECT_FALSE(InIt::mail_xin_receive.get("enabled").toBool());
    EXPECT_FALSE(shown(InIt::mail_list)[0].find("Background/b").activeSelf());

    // Logging in again: the world's backpack kept the claimed pieces.
    ASSERT_NO_FATAL_FAILURE(restartClient(a));
    ASSERT_TRUE(playUntil([] { return !Data::me.Backpack.empty(); }));
    EXPECT_EQ(Data::me.Item_count("jinchuang"), carried + 5);
}
