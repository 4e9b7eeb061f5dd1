// Keyboard play: Tab order in reading order within the topmost panel, Enter
// and Space press, Esc presses the topmost close button, the focus frame
// follows the keyboard only.
#include "UiFixture.h"

#include "ui/KeyboardNav.h"

#include <QKeyEvent>
#include <ostream>

// Lets the test library print a QString as text when an expectation fails. It is found through the
// namespace of its argument, so it has to stay in the global one, outside the unnamed namespace
// below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A screen with a row of buttons, an input and a toggle below it (declared
// out of reading order), and a hidden panel with its own backdrop.
const char* kScene = R"(
Item {
    property int pressed: 0
    JButton { objectName: "right"; x: 300; y: 20; width: 120; height: 60; label: "右"; onClicked: parent.pressed += 1 }
    JToggle { objectName: "toggle"; x: 20; y: 200; width: 120; height: 60; label: "开关" }
    JButton { objectName: "left"; x: 20; y: 24; width: 120; height: 60; label: "左" }
    JInput { objectName: "input"; x: 20; y: 100; width: 300; height: 60; placeholder: "说点什么" }
    Item {
        objectName: "panel"
        anchors.fill: parent
        visible: false
        Rectangle { readonly property bool blocksBelow: true; anchors.fill: parent; color: "#80000000" }
        JButton { objectName: "ok"; x: 100; y: 300; width: 120; height: 60; label: "确定" }
        JButton { objectName: "close"; x: 400; y: 300; width: 60; height: 60; label: "×"; onClicked: parent.visible = false }
    }
})";

// A window on kScene with keyboard guidance switched on. Tests send keys through key() and read
// the outcome through focused() and frame(), so they depend on object names and not on the inner
// build of the controls.
struct Keys {
    jhtest::Scene scene{kScene, {480, 640}};
    Keys()
    {
        ui::guideKeys(scene.window.get());
        jhtest::processEvents(20);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // sendEvent() delivers before it returns, so the effect of a key can be checked on the
        // very next line.
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(scene.window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QCoreApplication::sendEvent(scene.window.get(), &release);
    }
    // Name of the control that has the focus, or an empty string when nothing has it.
    QString focused() const
    {
        QQuickItem* f = scene.window->activeFocusItem();
        // An input's focus is on its text field, named "Text".
        while (f && f->objectName() == QLatin1String("Text"))
            f = f->parentItem();
        return f ? f->objectName() : QString();
    }
    // Searches only the direct children of the window's content item and gives null while no frame
    // has been made, so callers check for null before using it.
    QQuickItem* frame() const
    {
        for (QQuickItem* item : scene.window->contentItem()->childItems())
            if (item->objectName() == QLatin1String("focus_frame"))
                return item;
        return nullptr;
    }
};

} // namespace

TEST(Keyboard, TabWalksTheControlsInReadingOrderAndShiftTabWalksBack)
{
    Keys k;
    QStringList forward;
    for (int i = 0; i < 5; ++i) {
        k.key(Qt::Key_Tab);
        forward << k.focused();
    }
    // "right" has the smaller y (20 against 24), yet "left" comes first: the two overlap in
    // height, count as one line and are ordered by x. The input at y 100 and the toggle at y 200
    // follow, and the fifth Tab wraps to the start. The buttons of the hidden panel are never
    // visited.
    EXPECT_EQ(forward, (QStringList{"left", "right", "input", "toggle", "left"}));
    // The focus is on the first control here, so one step back wraps round to the last.
    k.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(k.focused(), QStringLiteral("toggle"));
}

TEST(Keyboard, EnterAndSpacePressTheFocusedControlButTypeIntoAField)
{
    Keys k;
    k.key(Qt::Key_Tab);
    k.key(Qt::Key_Tab); // "right"
    k.key(Qt::Key_Return);
    k.key(Qt::Key_Space);
    // Return and Space count one click each, 0 + 1 + 1 = 2; the key releases that key() also sends
    // must add nothing.
    EXPECT_EQ(k.scene.root->property("pressed").toInt(), 2);

    k.key(Qt::Key_Tab);
    k.key(Qt::Key_Tab); // the toggle
    ui::Node toggle = k.scene["toggle"];
    k.key(Qt::Key_Space);
    EXPECT_TRUE(toggle.isOn());
    k.key(Qt::Key_Enter);
    EXPECT_FALSE(toggle.isOn()); // a toggle of no group switches off again

    k.key(Qt::Key_Backtab, Qt::ShiftModifier); // the input
    ASSERT_EQ(k.focused(), QStringLiteral("input"));
    // Made by hand because key() sends events without text, and a text field inserts the text of
    // the event, not its key code.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(k.scene.window.get(), &space);
    EXPECT_EQ(k.scene["input"].text(), QStringLiteral(" "));
    // Still 2: a Space typed into the field must not press a button as well.
    EXPECT_EQ(k.scene.root->property("pressed").toInt(), 2);
}

TEST(Keyboard, AnOpenPanelKeepsTabToItselfAndEscClosesIt)
{
    Keys k;
    ui::Node panel = k.scene["panel"];
    // Shown only after guideKeys() has run, so the tab order has to be worked out from the scene
    // as it is now. The four controls under the panel are still visible but must drop out of the
    // list.
    panel.setActive(true);
    jhtest::processEvents(10);
    QStringList order;
    for (QQuickItem* item : ui::tabOrder(k.scene.window.get()))
        order << item->objectName();
    EXPECT_EQ(order, (QStringList{"ok", "close"}));

    // Presses "close", whose own onClicked hides the panel. The panel thus closes by the same path
    // as a click, and activeSelf() turns false.
    k.key(Qt::Key_Escape);
    EXPECT_FALSE(panel.activeSelf());
    k.key(Qt::Key_Escape); // nothing left to close: no harm
    k.key(Qt::Key_Tab);
    EXPECT_EQ(k.focused(), QStringLiteral("left"));
}

TEST(Keyboard, TheFocusFrameFollowsTheKeyboardOnly)
{
    Keys k;
    // The middle of "left": 20 + 120 / 2 = 80 and 24 + 60 / 2 = 54. After a tap the frame may be
    // missing or hidden; both are right.
    k.scene.tap(QPointF(80, 54)); // "left", by the mouse
    jhtest::processEvents(10);
    EXPECT_TRUE(!k.frame() || !k.frame()->isVisible());

    k.key(Qt::Key_Tab);
    ASSERT_NE(k.frame(), nullptr);
    EXPECT_TRUE(k.frame()->isVisible());
    // Compared in scene coordinates because the frame and the button have different parents. The
    // frame may be larger than the button but must enclose all of it.
    const QRectF around = k.frame()->mapRectToScene(QRectF(0, 0, k.frame()->width(), k.frame()->height()));
    EXPECT_TRUE(around.contains(QRectF(20, 24, 120, 60))) << "the frame is round the first control";

    // The middle of "right". Using the mouse has to hide a frame that the keyboard has already
    // brought up.
    k.scene.tap(QPointF(360, 50));
    jhtest::processEvents(10);
    EXPECT_FALSE(k.frame()->isVisible());
}

// Tab goes through every row of a list longer than its view, in order and
// between the controls above and below it, and each row it reaches is
// scrolled into the view; Shift+Tab brings the first rows back.
TEST(Keyboard, TabScrollsEveryRowOfALongListIntoView)
{
    // Twenty rows of 60 with gaps of 4 make 20 * 60 + 19 * 4 = 1276, in a view 300 high. Most rows
    // therefore start out of sight, and the list can scroll by up to 976.
    jhtest::Scene scene{R"(
Item {
    JButton { objectName: "top"; x: 20; y: 20; width: 200; height: 60; label: "上" }
    Item {
        objectName: "box"; x: 20; y: 100; width: 300; height: 300; clip: true
        Flickable {
            objectName: "list"; anchors.fill: parent; contentHeight: rows.height
            Column {
                id: rows
                spacing: 4
                Repeater { model: 20; JButton { objectName: "row" + index; width: 280; height: 60; label: "第" + index + "行" } }
            }
        }
    }
    JButton { objectName: "bottom"; x: 20; y: 420; width: 200; height: 60; label: "下" }
})",
                        {480, 640}};
    ui::guideKeys(scene.window.get());
    jhtest::processEvents(20);
    const auto key = [&](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(scene.window.get(), &press);
    };
    QQuickItem* box = scene["box"].item();
    // The view and the rows are both mapped to the scene, so the scroll offset is already part of
    // the comparison. A row counts as in view only when all of it is inside.
    const QRectF view = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const auto inView = [&](QQuickItem* item) {
        return view.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    };

    QStringList order;
    QStringList outOfView;
    // One full pass without wrapping: "top", twenty rows and "bottom" make 22.
    for (int i = 0; i < 22; ++i) {
        key(Qt::Key_Tab);
        QQuickItem* focus = scene.window->activeFocusItem();
        ASSERT_NE(focus, nullptr);
        order << focus->objectName();
        if (focus->objectName().startsWith(QLatin1String("row")) && !inView(focus))
            outOfView << focus->objectName();
    }
    QStringList want{"top"};
    for (int i = 0; i < 20; ++i)
        want << QStringLiteral("row%1").arg(i);
    want << "bottom";
    EXPECT_EQ(order, want);
    EXPECT_TRUE(outOfView.isEmpty()) << outOfView.join(QLatin1Char(' ')).toStdString();
    // The last row ends at 1276, so showing it whole in a view of 300 takes an offset of at least
    // 976.
    EXPECT_GT(scene["box/list"].get("contentY").toReal(), 900);

    // From "bottom" the first step back reaches "row19" and the twentieth reaches "row0".
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(scene.window->activeFocusItem()->objectName(), QStringLiteral("row0"));
    EXPECT_TRUE(inView(scene.window->activeFocusItem()));
    EXPECT_EQ(scene["box/list"].get("contentY").toReal(), 0);
}
