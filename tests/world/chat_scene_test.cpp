// The chat window on the real game scene: the ticker, rows by channel,
// separators, one-line texts, the badge, the channels and what they send.
#include "WorldScene.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Runs the chat window of the loaded scene from both ends: chat messages go in as server JSON, and
// the ticker, rows, badge and outgoing commands are read back. rows() lists what the chat list
// shows, separators included, so the expected sizes count both kinds of row. Tests that check
// commands call connect() first, and sent() returns just the lines since its last call. SetUp
// leaves the channel at "all", the separator clock at 0 and the player's uid at u100, and many
// expected numbers start from these.
class ChatScene : public WorldScene {
protected:
    ui::Node channel(const char* code) { return InIt::Find_obj(QString::fromLatin1(code), InIt::liaotian_buts); }
    QList<ui::Node> rows() { return shown(InIt::liaotian); }
    // extra is spliced in right after the content field, inside the chat object, so it must begin
    // with a comma to keep the JSON valid. time goes in as a bare number of seconds.
    void chat(const std::string& ch, std::int64_t time, const std::string& extra = {})
    {
        message(R"({"chat": {"ch": ")" + ch + R"(", "time": )" + std::to_string(time)
                + R"(, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "你好")"
                + extra + "}}");
    }
    bool isSeparator(const ui::Node& n) { return !n.find("bubble") && n.text().contains(':') && !n.text().contains("【"); }
};

TEST_F(ChatScene, TickerShowsEveryMessageWithItsChannelLabel)
{
    // For "es" the label comes from server, not from pd_name: 【二区】 is expected, not 【跨服】.
    message(R"({"chat": {"ch": "es", "server": "二区", "pd_name": "跨服", "name": "李四", "content": "来战", "time": 1}})");
    EXPECT_EQ(InIt::chat.text(), QStringLiteral("【二区】李四:来战"));
    // A system line leaves the sender out: the name "x" must not appear between the label and the
    // colon.
    message(R"({"chat": {"ch": "system", "pd_name": "系统", "name": "x", "content": "维护", "time": 1}})");
    EXPECT_EQ(InIt::chat.text(), QStringLiteral("【系统】:维护"));
    EXPECT_TRUE(rows().isEmpty()) << "no rows while the window is closed";
    // Several in one frame: the newest is shown.
    Main::ParsingText(R"({"chat": {"ch": "rumor", "pd_name": "谣言", "content": "先", "time": 2}})");
    // Both messages are parsed before the one frame below, so the ticker has to end on the later
    // of them.
    Main::ParsingText(R"({"chat": {"ch": "rumor", "pd_name": "谣言", "content": "后", "time": 3}})");
    frame();
    EXPECT_EQ(InIt::chat.text(), QStringLiteral("【谣言】:后"));
}

TEST_F(ChatScene, RowsOfAnotherChannelAreNotDrawnAndKeepTheSeparatorClock)
{
    InIt::chat_but.click();
    frames(2);
    channel("fam").setOn(true);
    frames(2);
    EXPECT_EQ(Data::chat_type, QStringLiteral("fam"));
    chat("chat", 5000);
    EXPECT_TRUE(rows().isEmpty());
    // A message that is not drawn must leave the clock at 0. Had it moved the clock, the "fam"
    // message with the same time would come without a separator and the list would hold one row
    // instead of two.
    EXPECT_EQ(Data::Data_chat_time, 0);
    chat("fam", 5000);
    EXPECT_EQ(rows().size(), 2); // separator and bubble
    // The clock holds the message time moved to UTC+8: 28800 is 8 × 3600, so 5000 is kept as
    // 33800.
    EXPECT_EQ(Data::Data_chat_time, 5000 + 28800);
}

TEST_F(ChatScene, SeparatorAfterMoreThan300Seconds)
{
    InIt::chat_but.click();
    frames(2);
    chat("chat", 100000);
    ASSERT_EQ(rows().size(), 2);
    // 100000 + 28800 = 128800 seconds, which is one day (86400) and 42400 seconds more, or
    // 11:46:40 on the second of January.
    EXPECT_EQ(rows()[0].text(), QStringLiteral("1970-01-02 11:46:40")) << "UTC+8";
    // Exactly 300 seconds after the message before it. The limit itself still counts as the same
    // stretch of talk, so one bubble is added.
    chat("chat", 100300);
    EXPECT_EQ(rows().size(), 3) << "300 seconds: no separator";
    // 100601 - 100300 = 301, one past the limit: a separator and a bubble take the list from 3
    // rows to 5.
    chat("chat", 100601);
    EXPECT_EQ(rows().size(), 5) << "301 seconds: a separator";
}

TEST_F(ChatScene, BubblesAndOneLineTexts)
{
    connect();
    InIt::chat_but.click();
    frames(2);
    message(R"({"chat": {"ch": "chat", "time": 10, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "title": "大侠", "content": "<#FF0000>好</color>"}})");
    // The uid equals Data::me.UID from SetUp, which makes this the player's own bubble. The title
    // "0" stands for no title, so the title node must be hidden.
    message(R"({"chat": {"ch": "chat", "time": 11, "pd_name": "闲聊", "name": "我", "uid": "u100", "sex": "女性", "icon": "2", "title": "0", "content": "嗯"}})");
    message(R"({"chat": {"ch": "chat", "time": 12, "pd_name": "闲聊", "name": "王五", "uid": "u9", "sex": "男性", "icon": "0", "content": "无头像"}})");
    // This one has a usable icon and still becomes a single line, so the channel decides here, not
    // the icon.
    message(R"({"chat": {"ch": "rumor", "time": 13, "pd_name": "谣言", "name": "某人", "uid": "u9", "sex": "男性", "icon": "4", "content": "听说"}})");
    const QList<ui::Node> r = rows();
    // Four messages give five rows: the first is far from the clock's 0 and brings a separator,
    // and the others follow within 3 seconds. Hence r[1] is the first bubble.
    ASSERT_EQ(r.size(), 5);
    const ui::Node other = r[1];
    EXPECT_EQ(other.find("ye/pd").text(), QStringLiteral("【闲聊】"));
    EXPECT_EQ(other.find("ye/name").text(), QStringLiteral("张三"));
    EXPECT_TRUE(other.find("ye/title").activeSelf());
    EXPECT_TRUE(other.find("bubble/Text").text().contains(QStringLiteral("好")));
    EXPECT_EQ(other.find("head/head").pictureName(), QStringLiteral("3"));
    const ui::Node mine = r[2];
    EXPECT_TRUE(mine.get("mine").toBool()) << "the player's own bubble";
    EXPECT_FALSE(mine.find("ye/title").activeSelf());
    EXPECT_FALSE(r[3].find("bubble")) << "icon \"0\": one line";
    EXPECT_EQ(r[3].text(), QStringLiteral("【闲聊】:无头像"));
    EXPECT_EQ(r[4].text(), QStringLiteral("【谣言】:听说"));
    // A tap on the sender's head selects that player by the uid carried in the message.
    other.find("head/head").click();
    EXPECT_EQ(sent(), QStringList{"select u7"});
}

TEST_F(ChatScene, ABurstKeepsTheNewestRowsAndAChannelSwitchDropsRowsNotShownYet)
{
    InIt::chat_but.click();
    frames(2);
    // 150 messages in one frame: only the newest rows are made, in order.
    for (int i = 0; i < 150; ++i)
        Main::ParsingText(R"({"chat": {"ch": "chat", "time": 10, "pd_name": "闲聊", "name": "张三", "uid": "u7", "sex": "男性", "icon": "3", "content": "第)"
                          + std::to_string(i) + "条\"}}");
    frames(3);
    const QList<ui::Node> r = rows();
    ASSERT_EQ(r.size(), Interface::kChatRows);
    EXPECT_EQ(r.back().find("bubble/Text").text(), QStringLiteral("第149条"));
    // Rows 50 to 149 are the last hundred bubbles. The separator made for the first message counts
    // as a row too and has been pushed out with the oldest.
    EXPECT_EQ(r.front().find("bubble/Text").text(), QStringLiteral("第50条"));
    // rows() sees what is shown, while childCount() also counts hidden children, so rows that were
    // merely hidden would fail here.
    EXPECT_EQ(InIt::liaotian.childCount(), Interface::kChatRows) << "rows pushed out are gone";

    // A row waiting for the end of the frame, then the switch to another
    // channel in the same frame: the row goes with the others.
    face->ChatAn(Json::parse(R"({"ch": "chat", "time": 20, "name": "张三", "sex": "男性", "icon": "3", "content": "晚到"})"),
                 InIt::liaotian_text);
    // ChatAn was called directly and no frame has run since, so its row is still pending. If the
    // switch cleared just the rows already in the list, the late one would turn up under "fam".
    channel("fam").setOn(true);
    frames(3);
    EXPECT_TRUE(rows().isEmpty()) << "the fam channel has no messages";
}

TEST_F(ChatScene, SavedMessagesAreReplayedWhenTheWindowOpens)
{
    chat("chat", 10);
    chat("fam", 20);
    InIt::chat_but.click();
    frames(3);
    // One separator and two bubbles: the times 10 and 20 are close together, and "all" takes both
    // channels.
    EXPECT_EQ(rows().size(), 3);
    channel("fam").setOn(true);
    frames(3);
    // The separator clock outlives the switch. Put back to 0, it would make the replayed message
    // bring a separator and the count would be 2.
    EXPECT_EQ(rows().size(), 1) << "the fam message, no separator within 300 seconds";
}

TEST_F(ChatScene, BadgeCountsMessagesWhileScrolledUp)
{
    InIt::chat_but.click();
    frames(2);
    // Enough rows to overflow the view; without that there would be nothing to scroll and no way
    // to be away from the newest row.
    for (int i = 0; i < 40; ++i)
        chat("chat", 1000 + i);
    frames(20);
    EXPECT_FALSE(InIt::liaotian_io.activeSelf());
    // Position 1 is the top of the list and 0 the bottom, where the newest row is. Messages are
    // counted while the view is away from the bottom.
    InIt::liaotian_xin.setVerticalPosition(1); // the oldest rows
    frames(1);
    chat("chat", 2000);
    chat("chat", 2001);
    EXPECT_TRUE(InIt::liaotian_io.activeSelf());
    EXPECT_EQ(InIt::liaotian_io.find("count").text(), QStringLiteral("2"));
    InIt::liaotian_io.click();
    frames(2);
    EXPECT_FALSE(InIt::liaotian_io.activeSelf());
    EXPECT_DOUBLE_EQ(InIt::liaotian_xin.verticalPosition(), 0.0);
}

TEST_F(ChatScene, MessagesOfAnotherChannelRaiseNoBadge)
{
    InIt::chat_but.click();
    frames(2);
    channel("fam").setOn(true);
    frames(2);
    for (int i = 0; i < 40; ++i)
        chat("fam", 1000 + i);
    frames(20);
    InIt::liaotian_xin.setVerticalPosition(1);
    frames(1);
    chat("chat", 2000); // not drawn on the "fam" channel
    EXPECT_FALSE(InIt::liaotian_io.activeSelf());
    chat("fam", 2001);
    EXPECT_TRUE(InIt::liaotian_io.activeSelf());
    // The count is 1 and not 2: the "chat" message was left out of the count, not just kept from
    // raising the badge.
    EXPECT_EQ(InIt::liaotian_io.find("count").text(), QStringLiteral("1"));
}

TEST_F(ChatScene, SendFormatOfEveryChannel)
{
    connect();
    InIt::chat_but.click();
    frames(2);
    ui::Node input = InIt::liaotian_InputField;
    // On the "all" channel the text of this label picks the command's prefix, so the test writes
    // the label directly instead of opening the list.
    ui::Node label = InIt::liaotian_Dropdown.find("Label");
    label.setText(QStringLiteral("门派"));
    input.setText(QStringLiteral("师兄好"));
    InIt::liaotian_que.click();
    EXPECT_TRUE(input.text().isEmpty());
    label.setText(QStringLiteral("跨服"));
    // The click before emptied the input, so the line is the bare prefix with its trailing space,
    // "es ".
    InIt::liaotian_que.click(); // an empty input is still sent
    // A label that matches no channel falls back to "chat".
    label.setText(QStringLiteral("别的"));
    input.setText(QStringLiteral("x"));
    InIt::liaotian_que.click();
    EXPECT_EQ(sent(), (QStringList{"fam 师兄好", "es ", "chat x"}));

    channel("tm").setOn(true);
    frames(2);
    EXPECT_FALSE(InIt::liaotian_Dropdown.activeSelf());
    // On a channel of its own the hidden label is ignored: it reads 帮会, yet the line goes out with
    // the channel's code, "tm".
    label.setText(QStringLiteral("帮会"));
    input.setText(QStringLiteral("集合"));
    InIt::liaotian_que.click();
    input.setText(QStringLiteral("回车"));
    // Giving the input focus must not submit it, so 回车 never appears among the sent lines.
    input.find("Text").item()->setFocus(true);
    EXPECT_EQ(sent(), QStringList{"tm 集合"});

    channel("all").setOn(true);
    frames(2);
    EXPECT_TRUE(InIt::liaotian_Dropdown.activeSelf());
    label.setText(QStringLiteral("队伍"));
    input.setText(QStringLiteral("走"));
    InIt::liaotian_que.click();
    EXPECT_EQ(sent(), QStringList{"tm 走"});
}

TEST_F(ChatScene, EnterInTheInputSends)
{
    connect();
    InIt::chat_but.click();
    frames(2);
    InIt::liaotian_InputField.setText(QStringLiteral("hi"));
    // Emits the field's own signal, the path Enter takes, without the send button. The label is
    // left as the scene sets it, which gives "chat".
    QMetaObject::invokeMethod(InIt::liaotian_InputField.item(), "submitted");
    EXPECT_EQ(sent(), QStringList{"chat hi"});
}

TEST_F(ChatScene, SystemChannelHidesTheInputBar)
{
    InIt::chat_but.click();
    frames(2);
    EXPECT_TRUE(InIt::liaotian_exit.activeSelf());
    channel("sys").setOn(true);
    frames(2);
    EXPECT_FALSE(InIt::liaotian_exit.activeSelf());
    channel("chat").setOn(true);
    frames(2);
    EXPECT_TRUE(InIt::liaotian_exit.activeSelf());
}

TEST_F(ChatScene, CloseAndMoveReturnToAllChannels)
{
    InIt::chat_but.click();
    frames(2);
    channel("party").setOn(true);
    frames(2);
    InIt::liaotian_main.find("close").click();
    EXPECT_FALSE(InIt::liaotian_main.activeSelf());
    EXPECT_TRUE(channel("all").isOn());
    // The toggle and Data::chat_type have to go back together, since the type decides which
    // messages are drawn at the next opening.
    EXPECT_EQ(Data::chat_type, QStringLiteral("all"));

    InIt::chat_but.click();
    frames(2);
    channel("fam").setOn(true);
    // Moving to another room closes the window by itself, with no click on the close button.
    message(R"({"where": "0,0"})");
    EXPECT_FALSE(InIt::liaotian_main.activeSelf());
    EXPECT_EQ(Data::chat_type, QStringLiteral("all"));
}

} // namespace

namespace {

TEST_F(ChatScene, TextTheConnectionCannotCarryIsRefusedWithTheCharactersNamed)
{
    struct Case {
        const char* typed;
        const char* sent;    // "" when refused
        const char* refused; // the characters the notice names
    };
    const Case cases[] = {
        {"侠客行", "chat 侠客行", ""},
        {"好😀", "chat 好<sprite name=2>", ""},              // a face the game has: its own emoji
        {"☹️难", "chat <sprite name=7>难", ""},              // with its presentation selector
        {"侠😀🐉𠀀", "", "🐉 𠀀"},                          // one without a match refuses the line
        {"안녕", "", "안 녕"},
        {"[微笑]和😭", "chat <sprite name=1>和<sprite name=29>", ""},
    };
    connect();
    InIt::chat_but.click();
    frames(2);
    ui::Node input = InIt::liaotian_InputField;
    // The clock below reads this local by reference, so it has to be taken out again before the
    // test ends.
    std::int64_t seconds = 100; // the notices' repeat guard sees each case in its own second
    Main::SetClock([&] { return seconds; });
    for (const Case& c : cases) {
        seconds += 5;
        // The last notice stays in this field, so it is emptied to keep one case from passing on
        // the notice of the case before.
        Data::Data_rice_text.clear();
        input.setText(QString::fromUtf8(c.typed));
        InIt::liaotian_que.click();
        frames(2);
        const QStringList lines = sent();
        // Tests the first character: "" begins with the terminator and marks a case that must be
        // refused.
        if (*c.sent) {
            EXPECT_EQ(lines, QStringList{QString::fromUtf8(c.sent)}) << c.typed;
            EXPECT_TRUE(input.text().isEmpty()) << c.typed;
            EXPECT_TRUE(Data::Data_rice_text.isEmpty()) << c.typed;
        } else {
            EXPECT_TRUE(lines.isEmpty()) << c.typed;
            EXPECT_EQ(input.text(), QString::fromUtf8(c.typed)) << "kept to be mended";
            // Just the end is compared, as the notice opens with fixed wording. In 侠😀🐉𠀀 the face
            // has a match, so the notice names the other two alone, parted by a space.
            EXPECT_TRUE(Data::Data_rice_text.endsWith(QString::fromUtf8(c.refused))) << Data::Data_rice_text.toStdString();
        }
    }
    Main::SetClock({});
}

TEST_F(ChatScene, EmojiPickerWritesReadableLabelsSendsTagsAndDeletesThemWhole)
{
    connect();
    InIt::Sprit_ui();
    InIt::chat_but.click();
    frames(2);
    InIt::liaotian_exit.find("emoji").click();
    ASSERT_TRUE(InIt::emojis_main.activeSelf());
    // Every emoji is whole in the view (no row cut off) and the picker
    // leaves the input bar free.
    InIt::emojis.rebuildLayout();
    frames(1);
    auto rect = [](const ui::Node& n) { return QRectF(n.worldPosition(), n.size()); };
    const QRectF view = rect(InIt::emojis_main.find("Viewport"));
    // contains() needs the whole rectangle inside the viewport, so an emoji cut by the edge fails.
    for (const char* name : {"1", "7", "36", "40"})
        EXPECT_TRUE(view.contains(rect(InIt::emojis.find(name)))) << name;
    EXPECT_FALSE(rect(InIt::emojis_main).intersects(rect(InIt::liaotian_exit)));

    ui::Node input = InIt::liaotian_InputField;
    input.setText(QStringLiteral("看"));
    InIt::emojis.find("1").click();
    InIt::emojis.find("29").click();
    EXPECT_EQ(input.text(), QStringLiteral("看[微笑][大哭]"));

    // Backspace at the end takes "[大哭]" whole, then "[微笑]".
    QQuickItem* text = input.find("Text").item();
    text->forceActiveFocus();
    text->setProperty("cursorPosition", input.text().size());
    // The key goes straight to the inner text item and acts at its cursor or selection, which the
    // test sets beforehand.
    auto backspace = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(text, &press);
    };
    backspace();
    EXPECT_EQ(input.text(), QStringLiteral("看[微笑]"));
    InIt::emojis.find("2").click();
    InIt::liaotian_que.click();
    EXPECT_EQ(sent(), QStringList{"chat 看<sprite name=1><sprite name=2>"});

    // A deletion inside a label, and a selection across one, take it whole too.
    input.setText(QStringLiteral("a[微笑]b"));
    // Position 3 lies between 微 and 笑. A plain backspace would leave "a[笑]b"; the label has to go
    // as one piece.
    text->setProperty("cursorPosition", 3);
    backspace();
    EXPECT_EQ(input.text(), QStringLiteral("ab"));
    input.setText(QStringLiteral("[微笑]x[大笑]"));
    // Positions 2 to 6 cover 笑]x[ and so cut into both labels. Each is taken whole along with the
    // x between them, and nothing is left.
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, 2), Q_ARG(int, 6));
    backspace();
    EXPECT_EQ(input.text(), QStringLiteral(""));
    // Brackets that name no emoji are plain text.
    input.setText(QStringLiteral("[注意]"));
    backspace();
    EXPECT_EQ(input.text(), QStringLiteral("[注意"));
}

} // namespace
