// The friends tab on the real game scene: rows, the action pair, the private
// chat with its time-stamps, markers, applications and the unread file.
#include "SocialScene.h"

#include "social/Chat.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

constexpr std::int64_t kT0 = 1714539900; // 2024-05-01 05:05 UTC

// Each test starts connected, with 10001 online and 10002 offline in the friends list.
class FriendScene : public SocialScene {
protected:
    void SetUp() override
    {
        SocialScene::SetUp();
        connect();
        message(R"({"friend": {"data": {
            "10001": {"name": "张三", "online": 1, "gender": "男性", "icon": "3"},
            "10002": {"name": "李四", "online": 1000, "gender": "女性", "icon": "2"}}}})");
        // Reading sent() also empties it, so each later check sees only the commands sent since
        // the one before.
        sent();
    }
    ui::Node row(const char* id) { return InIt::Find_obj(QString::fromLatin1(id), InIt::friends_list); }
    QList<ui::Node> lines() { return shown(InIt::friends_message); }
    // A time-stamp row and a message row sit in the same list; only a message row has a bubble.
    static bool isStamp(const ui::Node& n) { return !n.find("bubble"); }
    // A message object as the server sends it.
    static std::string sms(const std::string& from, const std::string& to, std::int64_t time, const std::string& text)
    {
        // The text goes into the JSON unescaped, so a quote, backslash or line break in it has to
        // be escaped by the caller.
        return R"({"m_id": ")" + from + R"(", "y_id": ")" + to + R"(", "time": )" + std::to_string(time)
            + R"(, "msg": ")" + text + R"("})";
    }
    // All the messages arrive in one packet, in the order given, which is what the stamp and
    // history tests rely on.
    void receive(const std::vector<std::string>& messages)
    {
        std::string list;
        for (const std::string& m : messages)
            list += (list.empty() ? "" : ",") + m;
        message(R"({"friend": {"sms": [)" + list + "]}}");
    }
    // Opens the chat through the row's action pair.
    void openChat(const char* id)
    {
        // The tab is opened only when it is not already showing, so reopening a chat does not set
        // off the tab's own handling again.
        if (!InIt::friends.activeInHierarchy())
            openTab("friend");
        row(id).click();
        frames(2);
        // The action pair is added to the panel last, which is how the tests find it. A failed
        // assertion here leaves only this helper, not the test.
        ui::Node pair = InIt::friends.lastChild();
        ASSERT_TRUE(pair.find("chat").valid());
        pair.find("chat").click();
        frames(2);
    }
};

} // namespace

TEST_F(FriendScene, RowsShowOnlineStateHeadAndUnreadMarkers)
{
    const QList<ui::Node> rows = shown(InIt::friends_list);
    ASSERT_EQ(names(rows), (QStringList{"10001", "10002"}));
    EXPECT_EQ(rows[0].find("name").text(), QStringLiteral("张三"));
    EXPECT_TRUE(rows[0].find("title").text().contains(QStringLiteral("(在线)")));
    EXPECT_TRUE(rows[1].find("title").text().contains(QStringLiteral("(离线"))) << rows[1].find("title").text().toStdString();
    EXPECT_EQ(rows[0].find("head").pictureName(), QStringLiteral("3"));
    EXPECT_TRUE(Data::me.Is_friends);

    // An update merges: keys it does not name keep their values; the row is reused.
    message(R"({"friend": {"data": {"10002": {"online": 1}}}})");
    EXPECT_EQ(shown(InIt::friends_list).size(), 2);
    EXPECT_EQ(row("10002").find("name").text(), QStringLiteral("李四"));
    EXPECT_TRUE(row("10002").find("title").text().contains(QStringLiteral("(在线)")));

    // The unread file outlives a login: its rows show their marker again.
    Friend::Set_Unread("10002");
    // The update names only 10001, yet the marker expected back is on 10002, so markers must be
    // refreshed beyond the rows a message names.
    message(R"({"friend": {"data": {"10001": {"online": 1}}}})");
    EXPECT_FALSE(on(row("10001").find("a")));
    EXPECT_TRUE(on(row("10002").find("a")));
}

TEST_F(FriendScene, TheActionPairOpensBesideTheRowAndFoldsOnATapElsewhere)
{
    openTab("friend");
    row("10001").click();
    frames(2);
    ui::Node pair = InIt::friends.lastChild();
    ASSERT_TRUE(pair.find("remove").valid());
    frames(20, 25); // 0.5 s: unfolded
    jhtest::processEvents(400);
    EXPECT_NEAR(pair.size().width(), 260, 1);
    EXPECT_NEAR(pair.size().height(), 60, 1);
    pair.find("remove").click();
    EXPECT_EQ(sent(), QStringList{"friends -del 10001"});

    // A press elsewhere folds it and gives it back to the pool.
    const QPointF far = InIt::friends.mapToNode(InIt::cameras, QPointF(10, 900));
    QMouseEvent press(QEvent::MouseButtonPress, far, far, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    // Folding takes time, and the pair leaves the panel only when it is done.
    jhtest::processEvents(500);
    EXPECT_NE(pair.parent(), InIt::friends) << "back in its pool";

    // The pool gives the same node to the next row, with this row's action only.
    row("10002").click();
    frames(2);
    // It must be the very same node. If the first row's handler were still attached, the click
    // below would send the command for 10001 as well.
    EXPECT_EQ(InIt::friends.lastChild(), pair);
    pair.find("remove").click();
    EXPECT_EQ(sent(), QStringList{"friends -del 10002"});
}

TEST_F(FriendScene, OpeningAChatAsksForHistoryOnceAndWiresItsButtons)
{
    openChat("10001");
    EXPECT_EQ(sent(), QStringList{"friends -all_msg 10001"});
    for (const ui::Node& n : {InIt::friends_exit, InIt::friends_text, InIt::friends_message_main, InIt::friends_remove})
        EXPECT_TRUE(on(n)) << n.name().toStdString();
    EXPECT_EQ(InIt::friends_text.text(), QStringLiteral("你正在和<u>张三</u>聊天中！"));
    InIt::friends_text.click();
    InIt::friends_remove.click();
    InIt::friends_exit.find("InputField").setText(QStringLiteral("你好\n啊"));
    InIt::friends_exit.find("que").click();
    InIt::friends_buts.find("empty").click();
    // The five clicks give four commands because the input field only takes text. The title sends
    // select, and the order of the list is the order of the clicks.
    EXPECT_EQ(sent(), (QStringList{"select 10001", "friends -jilu -clear 10001", "friends -sms 10001 你好 啊",
                                   "friends -jilu -all -del"}))
        << "the typed line break leaves as a blank";
    // Sending empties the field, so a second click would not repeat the text.
    EXPECT_EQ(InIt::friends_exit.find("InputField").text(), QString());

    receive({sms("10001", "u100", kT0, "在吗")});
    // A first message makes two rows: its stamp and its bubble.
    ASSERT_EQ(lines().size(), 2);
    openChat("10001");
    EXPECT_TRUE(sent().isEmpty()) << "the history is held: not asked again";
}

TEST_F(FriendScene, StampsFollowThe300SecondRuleAcrossReopenedChats)
{
    openChat("10001");
    // The gap is measured from the last stamp shown, not from the last message. The first message
    // has no stamp before it and gets one, kT0 + 200 is within 300 s of it, and kT0 + 501 is past
    // it, which gives three messages and two stamps.
    receive({sms("10001", "u100", kT0, "一"), sms("10001", "u100", kT0 + 200, "二"),
             sms("10001", "u100", kT0 + 501, "三")});
    QList<ui::Node> l = lines();
    ASSERT_EQ(l.size(), 5);
    EXPECT_TRUE(isStamp(l[0]));
    EXPECT_EQ(l[0].text(), QStringLiteral("2024-05-01 13:05:00")) << "China time";
    EXPECT_FALSE(isStamp(l[1]));
    EXPECT_FALSE(isStamp(l[2])) << "200 seconds: no stamp";
    EXPECT_TRUE(isStamp(l[3])) << "301 seconds after the last stamp";
    EXPECT_EQ(l[4].find("bubble/Text").text(), QStringLiteral("三"));

    // Reopened: the first message is within 300 s of the last stamp shown.
    openChat("10001");
    l = lines();
    // The stamp of kT0 + 501 still counts after reopening. Measured from the previous message
    // instead, the third would be 301 s on and would bring a fourth row.
    ASSERT_EQ(l.size(), 3) << "no stamp: the last one shown is newer than all three";
    for (const ui::Node& n : l)
        EXPECT_FALSE(isStamp(n));
    // A message more than 300 s after the last stamp shown gets one.
    receive({sms("10001", "u100", kT0 + 802, "四")});
    // kT0 + 802 is 301 s after that stamp, so one stamp and one message join the three rows.
    EXPECT_EQ(lines().size(), 5);
}

TEST_F(FriendScene, OwnEchoesAndFriendsMessagesAreFiledUnderTheFriend)
{
    openChat("10001");
    receive({sms("u100", "10001", kT0, "我说"), sms("10001", "u100", kT0 + 1, "他说")});
    // The own id is u100. The echo is filed under its recipient and the friend's message under its
    // sender, so both sides of the talk share one history in order of arrival.
    ASSERT_EQ(Data::me.Friends_Chat["10001"].size(), 2u);
    EXPECT_EQ(Data::me.Friends_Chat["10001"][0]["y_id"], "10001");
    EXPECT_EQ(Data::me.Friends_Chat["10001"][1]["y_id"], "10001") << "recipient = own id: filed under the sender";
    const QList<ui::Node> l = lines();
    ASSERT_EQ(l.size(), 3);
    // Both entries now carry the same y_id, so it can no longer tell who wrote a message; the
    // row's mine property has to.
    EXPECT_TRUE(l[1].get("mine").toBool());
    // The own name and picture come from Data::me.Score, which the scene's SetUp fills.
    EXPECT_EQ(l[1].find("ye/name").text(), QStringLiteral("我自己"));
    EXPECT_EQ(l[1].find("head/head").pictureName(), QStringLiteral("5"));
    EXPECT_FALSE(l[2].get("mine").toBool());
    EXPECT_EQ(l[2].find("ye/name").text(), QStringLiteral("张三"));
    EXPECT_FALSE(on(row("10001").find("a"))) << "the open chat shows it: no marker";

    // A stranger's message is kept and, once shown, keeps the template's name.
    receive({sms("20002", "u100", kT0 + 2, "陌生人")});
    EXPECT_TRUE(Data::me.Friends_Chat.contains("20002"));
    // Is_Read is true while an id has unread messages and false once its chat has been opened, the
    // reverse of what the name suggests.
    EXPECT_TRUE(Friend::Is_Read("20002"));
}

TEST_F(FriendScene, TheFiftySecondMessageDropsTheFirst)
{
    std::vector<std::string> batch;
    for (int i = 1; i <= 52; ++i)
        batch.push_back(sms("10001", "u100", kT0 + i, "m" + std::to_string(i)));
    receive(batch);
    const Json& history = Data::me.Friends_Chat["10001"];
    // The limit set in SetUp is 50, yet 51 messages stay: the 51st is kept beside the others, and
    // only the 52nd pushes one out, leaving m2 to m52.
    ASSERT_EQ(history.size(), 51u);
    EXPECT_EQ(history.front()["msg"], "m2");
    EXPECT_EQ(history.back()["msg"], "m52");
    // The server can change the limit while the game runs.
    message(R"({"friend": {"max_message": 3}})");
    EXPECT_EQ(friends->max_message(), 3);
}

TEST_F(FriendScene, MessagesForAClosedChatRaiseTheMarkers)
{
    // With the panel closed, nothing can count as seen, so the main button, the tab and the row
    // must all light up.
    InIt::contact.setActive(false);
    receive({sms("10002", "u100", kT0, "嗨")});
    EXPECT_TRUE(on(InIt::mMainSheJiao.find("a")));
    EXPECT_TRUE(on(InIt::contact_buts.find("friend/a")));
    EXPECT_TRUE(on(row("10002").find("a")));
    EXPECT_TRUE(Friend::Is_Read("10002"));

    openTab("friend");
    // Markers clear in two steps: opening the tab puts out the tab's own, and the unread entry
    // stays until that friend's chat is opened.
    EXPECT_FALSE(on(InIt::contact_buts.find("friend/a"))) << "the tab clears its marker";
    openChat("10002");
    EXPECT_FALSE(on(row("10002").find("a")));
    EXPECT_FALSE(Friend::Is_Read("10002")) << "opening the chat reads it";
    // The file is looked at one frame after the change, as the unread set in memory is checked at
    // once.
    frames(1);
    EXPECT_EQ(file("friends"), "[]");
}

TEST_F(FriendScene, SeveralUnreadChangesInOneFrameAreAllKept)
{
    // 30003 is not a friend and has no row, but its id is recorded all the same.
    message(R"({"friend": {"sms_list": ["10001", "10002", "30003"]}})");
    EXPECT_TRUE(on(InIt::mMainSheJiao.find("a")));
    EXPECT_EQ(file("friends"), R"(["10001","10002","30003"])");
    // A list from the server adds to the unread ids and does not replace them, so an empty one
    // leaves the file as it was.
    message(R"({"friend": {"sms_list": []}})");
    EXPECT_EQ(file("friends"), R"(["10001","10002","30003"])");
}

TEST_F(FriendScene, ACorruptUnreadFileReadsAsEmptyAndIsRewritten)
{
    // The text breaks off inside a string. The part that can be read, 100, must not be taken for
    // an id, and the next new message must find a usable file.
    putFile("friends", "[\"100");
    EXPECT_FALSE(Friend::Is_Read("100"));
    frames(1);
    EXPECT_EQ(file("friends"), "[]");
    receive({sms("10001", "u100", kT0, "x")});
    EXPECT_EQ(file("friends"), R"(["10001"])");
}

TEST_F(FriendScene, ApplicationsMarkTheRequestButtonOnlyWhenUnasked)
{
    InIt::contact.setActive(false);
    const ui::Node request = InIt::friends_buts.find("request");
    // Nobody has asked for the list yet, so it counts as news and raises both markers even with
    // the panel closed.
    message(R"({"friend": {"apply": {"40004": {"name": "王五"}}}})");
    EXPECT_TRUE(on(request.find("a"))) << "unsolicited";
    EXPECT_TRUE(on(InIt::mMainSheJiao.find("a")));
    const ui::Node list = InIt::mCanvas.find("shenqing/list/Viewport/Content");
    ASSERT_EQ(shown(list).size(), 1);

    openTab("friend");
    request.click();
    EXPECT_FALSE(on(request.find("a")));
    EXPECT_TRUE(on(InIt::mCanvas.find("shenqing")));
    EXPECT_EQ(sent(), QStringList{"friends -apply"});
    message(R"({"friend": {"apply": {"40004": {"name": "王五"}, "50005": {"name": "赵六"}}}})");
    EXPECT_FALSE(on(request.find("a"))) << "the answer to the player's own request";
    // A filled answer leaves the flag set, so later lists raise no marker. An empty answer ends
    // that state, as the marker for 70007 shows further down.
    EXPECT_TRUE(friends->Is_Send_Shengqing);

    QList<ui::Node> rows = shown(list);
    // Two rows, not three: the new list replaces the old one, and 40004 is not added twice.
    ASSERT_EQ(rows.size(), 2) << "the list is rebuilt";

    // An empty answer to a request leaves the next list unsolicited.
    request.click();
    message(R"({"friend": {"apply": {}}})");
    message(R"({"friend": {"apply": {"70007": {"name": "钱七"}}}})");
    EXPECT_TRUE(on(request.find("a")));
    // Drops the command sent by the second request click, so the check below sees only the three
    // row clicks.
    sent();
    message(R"({"friend": {"apply": {"40004": {"name": "王五"}, "50005": {"name": "赵六"}}}})");
    rows = shown(list);
    EXPECT_EQ(rows[0].find("name/name").text(), QStringLiteral("王五"));
    rows[0].find("name/name").click();
    rows[0].find("agree").click();
    rows[1].find("refused").click();
    EXPECT_EQ(sent(), (QStringList{"select 40004", "friends -add -yes 40004", "friends -add -no 50005"}));
    frames(1);
    // Either answer takes its row away, seen here one frame later.
    EXPECT_TRUE(shown(list).isEmpty());
}

TEST_F(FriendScene, RemoveSmsForAClosedChatLeavesTheViewAlone)
{
    openChat("10001");
    receive({sms("10001", "u100", kT0, "留着"), sms("10002", "u100", kT0, "别处")});
    // Stamp and bubble of 10001 only; the message for 10002 is stored but not drawn into the open
    // chat.
    ASSERT_EQ(lines().size(), 2);
    message(R"({"friend": {"remove_sms": "10002"}})");
    EXPECT_EQ(lines().size(), 2);
    EXPECT_FALSE(Data::me.Friends_Chat.contains("10002"));
    message(R"({"friend": {"remove_sms": "10001"}})");
    EXPECT_TRUE(lines().isEmpty());
    // The view is filled again first, so that "-all" has something to clear both on screen and in
    // the stored histories.
    receive({sms("10001", "u100", kT0 + 1000, "再来")});
    message(R"({"friend": {"remove_sms": "-all"}})");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(Data::me.Friends_Chat.empty());
}

TEST_F(FriendScene, ARemovedFriendLosesItsRowAndClosesItsChat)
{
    openChat("10002");
    message(R"({"friend": {"remove": "10002"}})");
    // The row may be destroyed or only hidden for reuse; either one passes.
    EXPECT_FALSE(row("10002").valid() && row("10002").activeSelf());
    EXPECT_FALSE(Data::me.Friends.contains("10002"));
    for (const ui::Node& n : {InIt::friends_exit, InIt::friends_text, InIt::friends_message_main, InIt::friends_remove})
        EXPECT_FALSE(on(n));
    // Code that reads friend_id must not take it as a sign that a chat is visible: it outlasts the
    // friend's removal until another tab is opened.
    EXPECT_EQ(friends->friend_id, QStringLiteral("10002")) << "kept, as the chat is only hidden";
    openTab("mail");
    EXPECT_TRUE(friends->friend_id.isEmpty()) << "another tab clears it";
}

TEST_F(FriendScene, ANameWithLineFeedsShowsOnOneLineInTheChatTitle)
{
    // In a raw string the JSON parser is what turns \n into a real line feed. The pair \r\n must
    // become one blank, not two.
    message(R"({"friend": {"data": {"60006": {"name": "长\n名\r\n字", "online": 1}}}})");
    openChat("60006");
    EXPECT_EQ(InIt::friends_text.text(), QStringLiteral("你正在和<u>长 名 字</u>聊天中！"));
}

TEST_F(FriendScene, BubblesStayNarrowOrWrapAtTheLineWidthLess200)
{
    openChat("10001");
    receive({sms("10001", "u100", kT0, "好"),
             sms("10001", "u100", kT0 + 1, std::string(40, 'x') + " " + std::string(30, 'y') + " 很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长的一句话")});
    // The messages are one second apart, so there is a single stamp: row 1 is the short message
    // and row 2 the long one.
    const QList<ui::Node> l = lines();
    ASSERT_EQ(l.size(), 3);
    const qreal w = l[1].size().width();
    const ui::Node narrow = l[1].find("bubble");
    EXPECT_LT(narrow.size().width(), 100) << "one word keeps a narrow bubble";
    const ui::Node wide = l[2].find("bubble");
    EXPECT_DOUBLE_EQ(wide.size().width(), w - Chat::kMargin);
    // The short bubble gives the height of one line, so more than twice that means real wrapping,
    // not just padding.
    EXPECT_GT(wide.size().height(), 2 * narrow.size().height()) << "wrapped over several lines";
    EXPECT_GE(l[2].size().height(), wide.size().height() + l[2].find("ye").size().height()) << "the line grows to fit";
}
