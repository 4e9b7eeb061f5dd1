// Panels in a wide window keep one interface unit per pixel: sheets on the
// right at the window's height, dialogs in the middle, the fight across the
// window; a panel taller than the window scrolls (wheel, keyboard focus)
// and never goes below the window's edges once scrolled.
#include "common/SharedScene.h"
#include "common/TestSupport.h"
#include "ui/KeyboardNav.h"
#include "ui/Node.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests work on one shared scene, so each ends by hiding the panels it showed and setting the
// window back to 720 x 1280; a panel left open would lie over the next test's.
struct WideSheets : jhtest::SharedScene {
    static QQuickItem* panel(const char* path) { return ui::Node(root).find(QString::fromLatin1(path)).item(); }
    // The panel's scroller: the child that knows how far it can go.
    static QQuickItem* scroller(QQuickItem* item)
    {
        // Recognised by its two properties, not by an object name: renaming "room" or "panel" in
        // the QML makes this return null. Only direct children are looked at.
        for (QQuickItem* c : item->childItems())
            if (c->metaObject()->indexOfProperty("room") >= 0 && c->metaObject()->indexOfProperty("panel") >= 0)
                return c;
        return nullptr;
    }
    // Maps a rectangle from the item's own coordinates to the scene's, with position, scrolling
    // and scale applied, so the results can be held against the window's size.
    static QRectF onScreen(QQuickItem* item, const QRectF& r) { return item->mapRectToScene(r); }
    // The settings panel, taller than a 1280 x 720 window, shown in one.
    QQuickItem* tallSettings()
    {
        resize({1280, 720});
        QQuickItem* settings = panel("Canvas/TheSet");
        // A missing panel is returned as null for the caller to assert on, because GoogleTest's
        // ASSERT macros cannot be used in a function that returns a value.
        if (settings)
            settings->setVisible(true);
        jhtest::processEvents(10);
        return settings;
    }
    void wheel(QPointF at, int notches)
    {
        // Positive notches scroll towards the panel's end. Qt counts 120 for one notch of a usual
        // wheel, and a negative delta means down, so 50 notches send -6000. The pixel delta stays
        // empty, leaving the angle as the only measure.
        QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &e);
        jhtest::processEvents(10);
    }
};

// Every panel that opens over the main screen; sheets sit on the right.
struct Opened {
    const char* path;
    // Chooses the expected place: true wants the right edge on the window's right edge, false
    // wants the centre in the middle.
    bool sheet;
};
// A new panel is covered only once it is listed here. The fight is left out because it fills the
// window and has a test of its own.
const Opened kPanels[] = {
    {"Canvas/backpack", true}, {"Canvas/store", true}, {"Canvas/figure", true}, {"Canvas/banghui", true},
    {"Canvas/shenqing", true}, {"Canvas/master", true}, {"Canvas/learn", true}, {"Canvas/fuben", true},
    {"Canvas/HuoDong", true}, {"Canvas/task", true}, {"Canvas/contact", true}, {"Canvas/pve", true},
    {"Canvas/liaotian", true}, {"Canvas/TheSet", true}, {"Canvas/cmd_input", true},
    {"Canvas/mudmain/shop", true}, {"Canvas/mudmain/buy", false}, {"Canvas/phone", false},
    {"Canvas/pay", false}, {"Canvas/cmds_to", false}, {"Canvas/popup_2", false}, {"Canvas/player", false},
    {"Canvas/popup", false}, {"Canvas/ye2", false}, {"Canvas/reconnect", false},
};

TEST_F(WideSheets, EveryPanelIsUnscaledOnTheWindowAndScrollsWhereTaller)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        resize(size);
        for (const Opened& p : kPanels) {
            const std::string what = std::string(p.path) + " at " + std::to_string(size.width()) + "x"
                + std::to_string(size.height());
            QQuickItem* item = panel(p.path);
            ASSERT_NE(item, nullptr) << what;
            item->setVisible(true);
            jhtest::processEvents(10);
            // A square of 100 units must cover 100 pixels; at a scale of 0.5, for instance, it
            // would come out as 50 x 50.
            EXPECT_EQ(onScreen(item, {0, 0, 100, 100}).size(), QSizeF(100, 100)) << what << ": not scaled";
            // A sheet as wide as a phone's screen, the docked chat window narrower.
            EXPECT_LE(item->width(), 720) << what << ": not stretched";
            // One unit high, since only left, right and centre are read from it; the vertical
            // place is judged from bandTop below.
            const QRectF box = onScreen(item, {0, 0, item->width(), 1});
            EXPECT_GE(box.left(), 0) << what;
            EXPECT_LE(box.right(), size.width()) << what;
            if (p.sheet)
                EXPECT_EQ(box.right(), size.width()) << what << ": a sheet on the right";
            else
                EXPECT_NEAR(box.center().x(), size.width() / 2.0, 1) << what << ": a dialog in the middle";

            QQuickItem* bar = scroller(item);
            ASSERT_NE(bar, nullptr) << what;
            // The room is how far the panel can scroll, and bandTop is where its visible band
            // begins in the panel's own coordinates. With a room of 300 the band's top starts at 0
            // on screen and ends at -300.
            const qreal room = bar->property("room").toReal();
            const qreal top = bar->property("bandTop").toReal();
            if (room > 0) {
                EXPECT_TRUE(bar->isVisible()) << what << ": the bar shows there is more";
                EXPECT_DOUBLE_EQ(onScreen(item, {0, top, 1, 1}).top(), 0) << what << ": opens at its top";
                // Far more notches than needed, to show that scrolling stops exactly at the room,
                // and on the way back exactly at 0.
                wheel({box.center().x(), 30}, 50);
                EXPECT_DOUBLE_EQ(bar->property("shown").toReal(), room) << what << ": the wheel reaches the end";
                EXPECT_DOUBLE_EQ(onScreen(item, {0, top, 1, 1}).top(), -room) << what;
                wheel({box.center().x(), 30}, -50);
                EXPECT_DOUBLE_EQ(bar->property("shown").toReal(), 0) << what << ": and back";
            } else {
                // With nothing to scroll the bar stays hidden, and the band must begin at or below
                // the window's top edge.
                EXPECT_FALSE(bar->isVisible()) << what;
                EXPECT_GE(onScreen(item, {0, top, 1, 1}).top(), 0) << what << ": the whole band shows";
            }
            // Hidden before the next panel opens, so it cannot cover that one or take its wheel
            // events.
            item->setVisible(false);
            jhtest::processEvents(10);
        }
    }
    resize({720, 1280});
}

TEST_F(WideSheets, ASheetReflowsToTheWindowBeforeItScrolls)
{
    resize({1280, 720});
    QQuickItem* chat = panel("Canvas/liaotian");
    ASSERT_NE(chat, nullptr);
    chat->setVisible(true);
    jhtest::processEvents(10);
    const QQuickItem* input = ui::Node(chat).find(QStringLiteral("liaotian_exit")).item();
    ASSERT_NE(input, nullptr);
    EXPECT_DOUBLE_EQ(scroller(chat)->property("room").toReal(), 0) << "the list gives up height";
    // The cast only satisfies onScreen's parameter type; mapping a rectangle does not change the
    // item.
    const QRectF bar = onScreen(const_cast<QQuickItem*>(input), {0, 0, input->width(), input->height()});
    EXPECT_LE(bar.bottom(), 720) << "the input bar stays on the window";
    // 480 is two thirds of the window's 720, so the bar has to lie wholly in the lowest third.
    EXPECT_GT(bar.top(), 480) << "at the bottom of the window";
    resize({720, 1280});
    // The height given up in the low window must come back in full, with the input bar at its
    // designed place again.
    EXPECT_DOUBLE_EQ(chat->property("shrink").toReal(), 0) << "the phone layout as designed";
    EXPECT_DOUBLE_EQ(input->y(), 1030);
    chat->setVisible(false);
}

TEST_F(WideSheets, TheKeyboardBringsEachControlOfATallPanelIntoView)
{
    QQuickItem* settings = tallSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_GT(scroller(settings)->property("room").toReal(), 0) << "taller than the window";
    ui::guideKeys(window);
    window->requestActivate();
    // Counted after the panel is shown, so that its controls are in the order.
    const int controls = int(ui::tabOrder(window).size());
    ASSERT_GT(controls, 3);
    bool scrolled = false;
    // One Tab for each control in the order. After each, the focused item must lie wholly between
    // the window's top and its bottom at 720.
    for (int i = 0; i < controls; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &tab);
        jhtest::processEvents(5);
        QQuickItem* focus = window->activeFocusItem();
        ASSERT_NE(focus, nullptr);
        const QRectF r = onScreen(focus, {0, 0, focus->width(), focus->height()});
        EXPECT_GE(r.top(), 0) << i;
        EXPECT_LE(r.bottom(), 720) << i;
        // Remembered across the loop, because focus may come back to the top and undo the
        // scrolling before the loop ends.
        scrolled = scrolled || scroller(settings)->property("shown").toReal() > 0;
    }
    EXPECT_TRUE(scrolled) << "a control below the window was reached";
    settings->setVisible(false);
    resize({720, 1280});
}

// Esc closes a tall panel wherever it is scrolled, its close button out of
// sight above the window too.
TEST_F(WideSheets, EscClosesATallPanelScrolledToItsEnd)
{
    QQuickItem* settings = tallSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_GT(scroller(settings)->property("room").toReal(), 0) << "taller than the window";
    // The scene without its panels' code: the close button's click closes it here.
    const ui::Node close = ui::Node(settings).find(QStringLiteral("close"));
    ASSERT_TRUE(close);
    close.setClick([settings] { settings->setVisible(false); });
    ui::guideKeys(window);
    window->requestActivate();
    const QRectF box = onScreen(settings, {0, 0, settings->width(), 1});
    wheel({box.center().x(), 300}, 50);
    // If the wheel had not moved the panel, Esc would be tried at the top and the test would prove
    // nothing about a scrolled one.
    ASSERT_GT(scroller(settings)->property("shown").toReal(), 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &esc);
    jhtest::processEvents(10);
    EXPECT_FALSE(settings->isVisible()) << "closed by Esc";
    // The scene outlives this test, so the handler is taken off again. Hiding the panel once more
    // covers the case where Esc did not close it.
    close.setClick({});
    settings->setVisible(false);
    resize({720, 1280});
}

TEST_F(WideSheets, TheFightTakesTheWholeWideWindow)
{
    QQuickItem* fight = panel("Canvas/fight");
    ASSERT_NE(fight, nullptr);
    fight->setVisible(true);
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        resize(size);
        // Position and size together: in the smaller window the fight must be exactly the
        // rectangle from 0,0 with 1280 x 720.
        EXPECT_EQ(onScreen(fight, {0, 0, fight->width(), fight->height()}), QRectF(QPointF(), QSizeF(size)));
        // Every part of it on the window, none over another.
        QList<QRectF> parts;
        for (const char* name : {"fight_friend", "fight_enemy", "fight_message_main", "fight_items_main",
                                 "fight_taopao", "liaotian"}) {
            QQuickItem* part = ui::Node(fight).find(QString::fromLatin1(name)).item();
            ASSERT_NE(part, nullptr) << name;
            const QRectF r = onScreen(part, {0, 0, part->width(), part->height()});
            EXPECT_TRUE(QRectF(QPointF(), QSizeF(size)).contains(r)) << name << " at " << size.width();
            // Each part is held against those before it, so the six parts make 15 pairs for each
            // window size. QRectF does not count shared edges as an overlap, so parts may touch.
            for (const QRectF& other : parts)
                EXPECT_FALSE(r.intersects(other)) << name << " at " << size.width();
            parts.append(r);
        }
    }
    resize({720, 1280});
    EXPECT_EQ(fight->size(), QSizeF(720, 1280)) << "the phone's fight screen";
    fight->setVisible(false);
}

} // namespace
