// The small reusable behaviours on the real game scene: the notice stack fed
// by "write", links of the output window and the room text sent as
// commands, the slide-out command groups, the emoji picker's fitting grid.
// Frames, the task clock and Qt's animations advance together.
#include "WorldScene.h"
#include "common/StepDriver.h"
#include "common/Pictures.h"
#include "common/TapPairs.h"
#include "core/Data.h"
#include "world/Behaviours.h"

namespace {

// Holds the behaviours under test for the lifetime of one loaded scene. They are built on the
// scene's canvas, so they are created after the base SetUp and released before the base TearDown.
class Behaviour : public WorldScene {
protected:
    void SetUp() override
    {
        // Installed before the scene loads and removed after it is gone, so animations started
        // during loading also run on the stepped time.
        driver.install();
        WorldScene::SetUp();
        // This list is static and holds nodes, so it is emptied on both sides of a test; otherwise
        // one test's open groups would show up in the next.
        Data::Lock_list.clear();
        behaviours = std::make_unique<Behaviours>(InIt::mCanvas);
        Main::Pool();
    }
    void TearDown() override
    {
        behaviours.reset();
        Data::Lock_list.clear();
        WorldScene::TearDown();
        driver.uninstall();
    }
    // ms of frames, 25 ms each, with the animations.
    void advance(int ms)
    {
        // A remainder counts as a full step: 350 gives 14 steps, and 90 would give 4, which is 100
        // ms.
        for (int t = 0; t < ms; t += 25) {
            frames(1);
            driver.advanceBy(25);
        }
    }
    QStringList notices() const
    {
        QStringList out;
        // Keeps the child order, which the tests read as oldest first, and skips children that are
        // inactive or are not notices.
        for (const ui::Node& n : InIt::mCanvas.find("Write1").children())
            if (n.name() == "notice" && n.activeSelf())
                out << n.find("Text").text();
        return out;
    }
    ui::Node layout(const char* path) const { return InIt::mLayout.find(path); }

    jhtest::StepDriver driver;
    std::unique_ptr<Behaviours> behaviours;
};

} // namespace

TEST_F(Behaviour, WriteNoticesStackThreeAndFadeAway)
{
    ASSERT_EQ(InIt::Script_Write, behaviours->notices());
    for (const char* text : {"一", "二", "三"})
        message(std::string(R"({"write": ")") + text + R"("})", 1);
    EXPECT_EQ(notices(), (QStringList{"一", "二", "三"}));
    message(R"({"write": "四"})", 1);
    EXPECT_EQ(notices(), (QStringList{"二", "三", "四"})) << "the fourth pushes out the oldest";

    advance(1500);
    ASSERT_FALSE(notices().isEmpty()) << "shown for 1.5 s";
    // back() needs a non-empty list, which the assertion above ensures.
    const ui::Node first = behaviours->notices()->Notices().back();
    // About 1750 ms in, halfway through the fade from 1500 to 2000; the 400 ms after it lead past
    // the end.
    advance(250);
    EXPECT_LT(first.opacity(), 1.0) << "fading";
    advance(400);
    EXPECT_EQ(notices(), QStringList()) << "faded to 0.2 over 0.5 s and gone";

    message(R"({"write": "<b>粗</b><img src=x>"})", 1);
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices()[0].startsWith("<b>粗</b>")) << "the game's markup shows";
    EXPECT_FALSE(notices()[0].contains("<img")) << "anything else is escaped";
}

TEST_F(Behaviour, ALinkInTheOutputWindowIsSentPlainTextIsNot)
{
    connect();
    Main::Writ(QStringLiteral("你可以<link=look>看看</link>四周，或者<link=north>向北</link>走。"));
    frames(2);
    const ui::Node line = InIt::xin.lastChild();
    ASSERT_TRUE(line.text().contains("向北"));
    // The scan below depends on the text's geometry, so the layout is brought up to date first.
    line.rebuildLayout();

    // Scan the line for the link's place and for plain text.
    const QRectF box = jhtest::ShownRect(line);
    QPointF onLink, onPlain;
    // Probes every 4 pixels along a row 12 below the top and keeps the first hit of each kind; a
    // null point means not found yet. The look link matches neither condition, so it is passed
    // over.
    for (qreal x = box.left() + 2; x < box.right(); x += 4) {
        const QPointF at(x, box.top() + 12);
        const QString id = line.linkAt(at);
        if (id == "north" && onLink.isNull())
            onLink = at;
        if (id.isEmpty() && onPlain.isNull() && x > box.left() + 8)
            onPlain = at;
    }
    ASSERT_FALSE(onLink.isNull());
    ASSERT_FALSE(onPlain.isNull());

    jhtest::TapAt(window, onPlain);
    frames(2);
    EXPECT_EQ(sent(), QStringList()) << "plain text sends nothing";
    jhtest::TapAt(window, onLink);
    // Each sent() call returns only what came since the previous one, so these lists hold a single
    // command.
    EXPECT_EQ(sent(), QStringList{"north"});

    // Room text too; a reused output line keeps one action.
    message(R"({"room": {"name": "客栈", "desc": "<link=look 店小二>店小二</link>在招呼客人。"}})");
    // Emits the signal directly, so this part does not depend on where the link is drawn.
    QMetaObject::invokeMethod(InIt::room_rich.item(), "linkActivated", Q_ARG(QString, QStringLiteral("look 店小二")));
    EXPECT_EQ(sent(), QStringList{"look 店小二"});
    for (int i = 0; i < 40; ++i)
        Main::Writ(QString::number(i));
    frames(3);
    QMetaObject::invokeMethod(InIt::xin.lastChild().item(), "linkActivated", Q_ARG(QString, QStringLiteral("hp")));
    // Had reusing a line added a second handler, the command would appear twice here.
    EXPECT_EQ(sent(), QStringList{"hp"});
}

TEST_F(Behaviour, OpeningOneCommandGroupClosesTheOtherAndItsButtonsSend)
{
    connect();
    const ui::Node cmds = layout("cmds_group"), jianghu = layout("jianghu_group");
    ASSERT_FALSE(cmds.activeSelf());
    layout("cmds").click();
    advance(350);
    EXPECT_TRUE(cmds.activeSelf());
    EXPECT_EQ(cmds.size().width(), 105);
    EXPECT_EQ(Data::Lock_list, QList<ui::Node>{cmds});

    // One click starts both slides. After 100 ms the old group is still partly open, and 350 ms in
    // all covers the 0.3 s slide.
    layout("jianghu").click();
    advance(100);
    EXPECT_GT(cmds.size().width(), 0);
    EXPECT_LT(cmds.size().width(), 105) << "sliding shut";
    advance(250);
    EXPECT_FALSE(cmds.activeSelf());
    EXPECT_TRUE(jianghu.activeSelf());
    EXPECT_EQ(Data::Lock_list, QList<ui::Node>{jianghu});

    // A tap at the button's place on screen, unlike click(), also requires the button to be
    // reachable in the opened group.
    jhtest::TapAt(window, jhtest::ShownRect(jianghu.find("help")).center());
    EXPECT_EQ(sent(), QStringList{"help"});
    layout("jianghu").click();
    advance(350);
    EXPECT_FALSE(jianghu.activeSelf()) << "its own button closes it";
    EXPECT_EQ(jianghu.size().width(), 0);
}

TEST_F(Behaviour, TheEmojiGridFitsItsViewAfterASecond)
{
    InIt::Start(); // the picker's pictures
    const ui::Node grid = InIt::emojis;
    advance(900);
    EXPECT_EQ(behaviours->emojiGrid()->number, 0);
    // Takes the total from 900 to 1050 ms, across the one-second mark at which the grid is
    // adjusted.
    advance(150);
    EXPECT_EQ(behaviours->emojiGrid()->number, 1);
    const qreal w = InIt::emojis_main.find("Viewport").size().width() - 10;
    // Seven cells and six gaps fill the row: 7a plus 6 times a * 0.5 / 6 is 7.5a, which equals w.
    // With a viewport 310 wide, w is 300, a cell 40 and a gap about 3.33.
    const qreal a = w / 7.5;
    EXPECT_NEAR(grid.get("cellWidth").toReal(), a, 0.01);
    EXPECT_NEAR(grid.get("cellHeight").toReal(), a, 0.01);
    EXPECT_NEAR(grid.get("columnSpacing").toReal(), a * 0.5 / 6, 0.01);
    advance(3000);
    EXPECT_EQ(behaviours->emojiGrid()->number, 1) << "wide enough: adjusted once";
    // Positions have to reflect the new cell size before the last cell's right edge is compared.
    grid.rebuildLayout();
    EXPECT_LE(grid.lastChild().position().x() + a, w + 0.5) << "seven cells fit a row";
}

namespace {

class BehaviourScreenshot : public Behaviour {
protected:
    void shoot(const char* name, std::initializer_list<ui::Node> panels)
    {
        const QImage picture = window->grabWindow();
        // On a mismatch this assertion leaves only the helper; the calling test goes on.
        ASSERT_EQ(picture.size(), QSize(720, 1280));
        jhtest::expectPainted(picture, name, panels);
    }
};

} // namespace

TEST_F(BehaviourScreenshot, AnOpenCommandGroupAndTheNoticeStack)
{
    message(R"({"room": {"name": "扬州-中央广场", "desc": "这里是扬州城的中心，<link=look shibei>石碑</link>前人来人往。"}})");
    Main::Writ(QStringLiteral("你可以<link=look>看看</link>四周，或者<link=north>向北</link>走。"));
    layout("cmds").click();
    advance(350);
    // Sent once the group is fully open, so the slide uses up none of the notices' 1.5 s and they
    // are not yet fading in the picture.
    for (const char* text : {"你获得了一百两银子。", "你的内力增加了。", "<#B5482F>你被人盯上了！</color>"})
        message(std::string(R"({"write": ")") + text + R"("})", 1);
    shoot("slide_group_notices", {layout("cmds_group"), InIt::mCanvas.find("Write1")});
}

// Three frames 0.1 s apart of a group sliding shut.
TEST_F(BehaviourScreenshot, AGroupSlidingShutFrameByFrame)
{
    layout("jianghu").click();
    advance(350);
    const ui::Node group = layout("jianghu_group");
    ASSERT_EQ(group.size().width(), 105);
    layout("jianghu").click();
    qreal last = group.size().width();
    int wait = 50; // 0.05, 0.15 and 0.25 s into the 0.3 s slide
    for (const char* name : {"fold_0", "fold_1", "fold_2"}) {
        // std::exchange hands out 50 the first time and leaves 100 for the later rounds.
        advance(std::exchange(wait, 100));
        shoot(name, {InIt::mLayout});
        EXPECT_TRUE(group.activeSelf()) << name;
        // Compared with the previous picture's width, starting from the full 105, so the group has
        // to narrow in each one.
        EXPECT_LT(group.size().width(), last) << name;
        last = group.size().width();
    }
    EXPECT_GT(last, 0) << "still on its way";
}
