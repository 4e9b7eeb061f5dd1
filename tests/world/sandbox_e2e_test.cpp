// The game scene against the development world: the sandbox runs as a child
// process on free ports, an account and a character are made over its HTTP
// API, and the client plays by tapping the scene's own nodes.
#include "SandboxWorld.h"

#include "common/TapPairs.h"
#include "protocol/KeyTable.h"
#include "world/Behaviours.h"

namespace {

class SandboxGame : public SandboxWorld {
protected:
    // A new account with one character; fills the record as the launch scene does.
    void account() { SandboxWorld::account(QStringLiteral("hero"), QStringLiteral("13800000001")); }

    // Into the world with the new account's character, named through the
    // new-character panel's button.
    void enter(const QString& gender, const QString& head, const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(account());
        startGame(); // the test's handler stands in for the new-character screen's own
        ASSERT_NO_FATAL_FAILURE(nameCharacter(name, gender, head));
    }

    // The shown button of list with this label (invalid when none).
    static ui::Node button(const ui::Node& list, const QString& label)
    {
        for (const ui::Node& b : shown(list))
            if (b.text() == label)
                return b;
        return {};
    }
    static ui::Node roomButton(const QString& name) { return button(InIt::rw, name); }
};

TEST_F(SandboxGame, FirstRoomCharacterLookAndAnswer)
{
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("男"), QStringLiteral("3"), QStringLiteral("令狐冲")));
    ASSERT_TRUE(playUntil([this] {
        return roomButton(QStringLiteral("说书人")).valid() && !face->Room().mRoomName.text().isEmpty();
    }))
        << "room list: " << texts(shown(InIt::rw)).join(',').toStdString();
    EXPECT_TRUE(face->Room().mRoomName.text().contains(QStringLiteral("<u>扬州</u>-中央广场")));
    EXPECT_TRUE(face->Room().mRoomRich.text().contains(QStringLiteral("青石铺地")));
    EXPECT_FALSE(shown(face->Room().mRoomButs).isEmpty()) << "the room's action buttons";
    EXPECT_TRUE(roomButton(QStringLiteral("石碑")).valid()) << "the room's objects";

    roomButton(QStringLiteral("说书人")).click();
    ASSERT_TRUE(playUntil([] { return InIt::popup.activeSelf(); }));
    EXPECT_EQ(InIt::popup_title.text(), QStringLiteral("说书人"));
    EXPECT_EQ(shown(InIt::popup_buts).size(), 8);

    ui::Node look = button(InIt::popup_buts, QStringLiteral("查看"));
    ASSERT_TRUE(look.valid());
    look.click();
    ASSERT_TRUE(playUntil([] { return InIt::player.activeSelf(); }));
    EXPECT_FALSE(InIt::popup.activeSelf());
    EXPECT_EQ(InIt::player_name.text(), QStringLiteral("说书人"));
    EXPECT_DOUBLE_EQ(InIt::player_qi.find("Slider").value(), 320.0 / 400.0);
    EXPECT_EQ(InIt::player_neili.find("Slider/value").text(), QStringLiteral("150/300"));

    ui::Node talk = button(InIt::player_buts, QStringLiteral("交谈"));
    ASSERT_TRUE(talk.valid());
    talk.click();
    EXPECT_FALSE(InIt::player.activeSelf());
    ASSERT_TRUE(playUntil([] { return InIt::popup.activeSelf(); }));
    EXPECT_TRUE(InIt::popup_text.text().contains(QStringLiteral("说书人一拍醒木")));
}

TEST_F(SandboxGame, ChatThroughTheWindowComesBackAsOwnBubble)
{
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("女"), QStringLiteral("2"), QStringLiteral("任盈盈")));
    ASSERT_TRUE(playUntil([this] { return roomButton(QStringLiteral("说书人")).valid(); }));

    InIt::chat_but.click();
    InIt::Find_obj(QStringLiteral("fam"), InIt::liaotian_buts).setOn(true);
    InIt::liaotian_InputField.setText(QStringLiteral("师兄们好"));
    InIt::liaotian_que.click();
    ui::Node row;
    ASSERT_TRUE(playUntil([&row] {
        for (const ui::Node& r : InIt::liaotian.children())
            if (r.find("bubble/Text").text() == QStringLiteral("师兄们好"))
                row = r;
        return row.valid();
    }));
    EXPECT_TRUE(row.get("mine").toBool());
    EXPECT_EQ(row.find("ye/name").text(), QStringLiteral("任盈盈"));
    EXPECT_TRUE(InIt::chat.text().endsWith(QStringLiteral("任盈盈:师兄们好")));
}

// The newest output line holding text (invalid when none).
ui::Node outputLine(const QString& text)
{
    const QList<ui::Node> lines = InIt::xin.children();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (it->activeSelf() && it->text().contains(text))
            return *it;
    return {};
}

// A point of line on the link with this id, scanning its rows; null when none.
QPointF linkPoint(const ui::Node& line, const QString& id)
{
    line.rebuildLayout();
    const QRectF box = jhtest::ShownRect(line);
    for (qreal y = box.top() + 10; y < box.bottom(); y += 16)
        for (qreal x = box.left() + 2; x < box.right(); x += 4)
            if (line.linkAt(QPointF(x, y)) == id)
                return QPointF(x, y);
    return {};
}

// The world's "write" notices reach the notice stack; the links of its
// answers, tapped in the output window, are commands it answers.
TEST_F(SandboxGame, TheArrivalNoticeShowsAndTappedLinksAreAnswered)
{
    own<Behaviours>(InIt::mCanvas);
    ASSERT_NO_FATAL_FAILURE(enter(QStringLiteral("男"), QStringLiteral("1"), QStringLiteral("问路人")));
    const ui::Node stack = InIt::mCanvas.find("Write1");
    ASSERT_TRUE(playUntil([&stack] {
        for (const ui::Node& n : stack.children())
            if (n.activeSelf() && n.find("Text").text().contains(QStringLiteral("扬州城")))
                return true;
        return false;
    })) << "the first arrival's notice";

    ASSERT_TRUE(playUntil([this] { return roomButton(QStringLiteral("说书人")).valid(); }));
    roomButton(QStringLiteral("说书人")).click();
    ASSERT_TRUE(playUntil([] { return InIt::popup.activeSelf(); }));
    ui::Node ask = button(InIt::popup_buts, QStringLiteral("问路"));
    ASSERT_TRUE(ask.valid());
    ask.click();
    ui::Node links;
    ASSERT_TRUE(playUntil([&links] { return (links = outputLine(QStringLiteral("「问路」"))).valid(); }));
    frames(2);
    const QPointF bank = linkPoint(links, QStringLiteral("wenlu shuoshu 1,-1"));
    ASSERT_FALSE(bank.isNull()) << links.text().toStdString();
    jhtest::TapAt(window, bank);

    ui::Node answer;
    ASSERT_TRUE(playUntil([&answer] { return (answer = outputLine(QStringLiteral("先往"))).valid(); }));
    EXPECT_TRUE(answer.text().contains(QStringLiteral("钱庄")));
    frames(2);
    const QPointF step = linkPoint(answer, QStringLiteral("northeast"));
    ASSERT_FALSE(step.isNull()) << answer.text().toStdString();
    jhtest::TapAt(window, step);
    ASSERT_TRUE(playUntil([this] { return face->Room().mRoomName.text().contains(QStringLiteral("钱庄")); }))
        << "the step's link walked there";
}

} // namespace
