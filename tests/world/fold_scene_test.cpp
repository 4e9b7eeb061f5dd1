// Panels of the real game scene that fold away on a tap elsewhere: the
// character directory (shrinks to nothing), the chat channel list (folds
// up), an event's text and buttons (fold on a release elsewhere) and a
// title's effects text. Real taps through the window; frames, the task clock
// and Qt's animations advance together.
#include "../character/SheetScene.h"
#include "WorldScene.h"
#include "common/Pictures.h"
#include "common/StepDriver.h"
#include "common/TapPairs.h"
#include "core/Data.h"
#include "guild/HuoDong.h"
#include "world/Behaviours.h"

#include <functional>

namespace {

const char* kEvents = R"({"huodong": [
    {"title": "武林大会", "time": "每日 20:00", "text": "天下英雄齐聚扬州，比武争锋。",
     "buts": [{"name": "报名", "cmd": "huodong join 1", "is_close": "0"}]},
    {"title": "<b>押镖</b>", "time": "全天", "text": "护送镖车到洛阳，沿途小心劫匪。",
     "buts": [{"name": "接镖", "cmd": "huodong join 2", "is_close": "1"}]}]})";

const char* kRoom = R"({"room": {"name": "扬州-中央广场", "desc": "这里是扬州城的中心，人来人往。"}})";

const char* kTitles = R"({"titles": [{"title": "少侠", "msg": "攻击+5，防御+3", "use": false},
    {"title": "大侠", "msg": "<#ffcc00>全属性+1</color>", "use": true}]})";

class Fold : public WithSheet<WorldScene> {
protected:
    void SetUp() override
    {
        driver.install();
        WithSheet::SetUp();
        if (HasFatalFailure())
            return;
        huodong = install(InIt::Script_HuoDong, InIt::mCanvas.find(QStringLiteral("HuoDong")));
        behaviours = own<Behaviours>(InIt::mCanvas);
        Main::Pool();
        connect();
    }
    void TearDown() override
    {
        WithSheet::TearDown();
        Data::Lock_list.clear();
        driver.uninstall();
    }
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            frames(1);
            driver.advanceBy(25);
        }
    }
    void tap(const ui::Node& n)
    {
        ASSERT_TRUE(n.activeInHierarchy()) << n.name().toStdString();
        jhtest::TapAt(window, jhtest::ShownRect(n).center());
        frames(1);
    }
    ui::Node eventRow(int i) const { return shown(huodong->mContent).value(i); }
    ui::Node titleRow(int i) const { return shown(score->mTitleList).value(i); }
    void showTitles()
    {
        figure->Open();
        message(kTitles);
    }

    jhtest::StepDriver driver;
    HuoDong* huodong = nullptr;
    Behaviours* behaviours = nullptr;
};

} // namespace

// Each panel opens from its control, stays open for a tap on itself, starts
// folding at a tap elsewhere, is gone when the fold ends and opens again at
// its full size.
TEST_F(Fold, EachPanelStaysForATapOnItselfAndFoldsAwayOnATapElsewhere)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<ui::Node()> opener, panel, inside, elsewhere;
        int foldMs;
        std::function<void()> done;
    };
    const Case cases[] = {
        {"character directory (Disa)", [this] { message(kRoom); },
         [this] { return map->mRoomName; }, [this] { return map->mNpc; }, [this] { return map->mNpc; },
         [] { return InIt::desc_main; }, 300, [] {}},
        {"chat channel list (Droplist)", [] { MainControls::OpenChat(true); },
         [] { return InIt::liaotian_Dropdown; }, [] { return InIt::liaotian_Dropdown.find("Dropdown List"); },
         nullptr, [] { return InIt::liaotian_InputField; }, Droplist::kFoldMs,
         [] { InIt::liaotian_main.setActive(false); }},
        {"event text (HD_Close)", [this] { message(kEvents); },
         [this] { return eventRow(0).find("k"); }, [this] { return eventRow(0).find("msg"); },
         [this] { return eventRow(0).find("msg"); }, [this] { return eventRow(1).find("k"); }, HD_Close::kFoldMs,
         [this] { huodong->mWindow.setActive(false); }},
        {"title effects (Title_msg)", [this] { showTitles(); },
         [this] { return titleRow(0).find("k/name"); }, [this] { return titleRow(0).find("msg"); },
         [this] { return titleRow(0).find("msg"); }, [this] { return titleRow(1).find("k/name"); },
         Title_msg::kFoldMs, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const ui::Node panel = c.panel();
        ASSERT_TRUE(panel.valid());
        ASSERT_FALSE(panel.activeSelf()) << "closed at first";
        tap(c.opener());
        advance(350);
        ASSERT_TRUE(panel.activeInHierarchy());
        const QSizeF open = panel.size();
        ASSERT_GT(open.height(), 0);

        if (c.inside) {
            tap(c.inside());
            advance(700);
            EXPECT_TRUE(panel.activeSelf()) << "a tap on the panel itself keeps it";
            EXPECT_EQ(panel.size(), open);
        }

        // How far a fold has gone after a given time is the frame-by-frame
        // test's; here it must not hide at once.
        tap(c.elsewhere());
        EXPECT_TRUE(panel.activeSelf()) << "folding, not hidden at once";
        advance(c.foldMs + 100);
        EXPECT_FALSE(panel.activeSelf()) << "folded away";

        tap(c.opener());
        advance(350);
        EXPECT_TRUE(panel.activeSelf()) << "opens again";
        EXPECT_EQ(panel.size(), open) << "at its full size";
        tap(c.elsewhere());
        advance(c.foldMs + 200);
        c.done();
    }
}

// The opener of a list is elsewhere too: the tap that folds the list does not
// open it again. A choice closes the list and names the channel sent on.
TEST_F(Fold, TheChannelListFoldsOnItsOwnDropdownAndAChoiceNamesTheChannel)
{
    MainControls::OpenChat(true);
    const ui::Node dropdown = InIt::liaotian_Dropdown;
    const ui::Node list = dropdown.find("Dropdown List");
    tap(dropdown);
    advance(50);
    ASSERT_TRUE(list.activeSelf());
    tap(dropdown);
    advance(Droplist::kFoldMs + 50);
    EXPECT_FALSE(list.activeSelf()) << "folded by its own dropdown";

    tap(dropdown);
    advance(50);
    ASSERT_TRUE(list.activeSelf());
    const ui::Node fam = list.child(1);
    tap(fam);
    advance(Droplist::kFoldMs + 50);
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(dropdown.find("Label").text(), QStringLiteral("门派"));
    InIt::liaotian_InputField.setText(QStringLiteral("有人吗"));
    InIt::liaotian_que.click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("fam 有人吗")});
}

// Opening another event folds the open one; its buttons fade and hide with
// it, and a tap on a button of the open event sends without folding it.
TEST_F(Fold, OneEventOpenAtATimeItsButtonsWithIt)
{
    message(kEvents);
    const ui::Node first = eventRow(0), second = eventRow(1);
    for (const ui::Node& row : {first, second}) {
        EXPECT_FALSE(row.find("msg").activeSelf()) << "titles only at first";
        EXPECT_FALSE(row.find("but").activeSelf());
    }
    tap(first.find("k"));
    advance(100);
    ASSERT_TRUE(first.find("but").activeSelf());
    EXPECT_EQ(first.find("but").opacity(), 1.0);
    tap(first.find("but").child(0));
    advance(700);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("huodong join 1")});
    EXPECT_TRUE(first.find("msg").activeSelf()) << "its own button keeps it open";

    tap(second.find("k"));
    advance(250);
    EXPECT_LT(first.find("but").opacity(), 1.0) << "the buttons fade";
    advance(450);
    EXPECT_FALSE(first.find("msg").activeSelf());
    EXPECT_FALSE(first.find("but").activeSelf());
    EXPECT_TRUE(second.find("msg").activeSelf());
    EXPECT_TRUE(second.find("but").activeSelf());
    EXPECT_LT(first.size().height(), second.size().height()) << "the folded row is only its title";
}

namespace {

class FoldScreenshot : public Fold {
protected:
    void picture(const char* name, std::initializer_list<ui::Node> panels)
    {
        frames(3);
        jhtest::processEvents(100);
        jhtest::expectPainted(window->grabWindow(), name, panels);
    }
};

} // namespace

TEST_F(FoldScreenshot, EachFoldingPanelOpen)
{
    message(kRoom);
    tap(map->mRoomName);
    advance(350);
    picture("fold_directory", {map->mNpc});
    tap(InIt::desc_main);
    advance(400);

    MainControls::OpenChat(true);
    tap(InIt::liaotian_Dropdown);
    advance(50);
    picture("fold_channels", {InIt::liaotian_Dropdown.find("Dropdown List")});
    InIt::liaotian_main.setActive(false);

    message(kEvents);
    tap(eventRow(0).find("k"));
    advance(100);
    picture("fold_event", {huodong->mWindow});
    huodong->mWindow.setActive(false);

    showTitles();
    tap(titleRow(1).find("k/name"));
    advance(100);
    picture("fold_title", {score->mTitle});
}

// Three frames 0.1 s apart of an event folding.
TEST_F(FoldScreenshot, AnEventFoldingFrameByFrame)
{
    message(kEvents);
    tap(eventRow(0).find("k"));
    advance(100);
    const ui::Node text = eventRow(0).find("msg");
    qreal last = text.size().height();
    tap(eventRow(1).find("k"));
    int wait = 50;
    for (const char* name : {"event_fold_0", "event_fold_1", "event_fold_2"}) {
        advance(std::exchange(wait, 100));
        picture(name, {huodong->mWindow});
        EXPECT_TRUE(text.activeSelf()) << name;
        EXPECT_LT(text.size().height(), last) << name;
        last = text.size().height();
    }
}
