/*
 * Pins down how ui::Node handles behave over live Qt Quick items: lookup by path, visibility,
 * sibling order, reparenting, destruction, cloning, actions and scrolling. Each test builds a
 * small scene, takes nodes from it by slash-separated names, changes them and reads the result
 * back. Copies of a node refer to the same item, so a change made through one shows in the others.
 * Changes to the tree must show at once, while the memory of a destroyed item is released later,
 * which freeDeferred() brings about on demand.
 */
#include "UiFixture.h"

#include "ui/FrameLoop.h"

#include <QCoreApplication>
#include <QEvent>

using jhtest::Scene;

namespace {

// Carries out pending deferred deletes now. They otherwise wait until control is back in an event
// loop, which does not happen in the middle of a test body.
void freeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Node, PathLastChildWinsAndStepsThroughFlickables)
{
    Scene s(R"(
Item {
    Item { objectName: "a"; Item { objectName: "b"; property int n: 1 } }
    Item { objectName: "a"; Item { objectName: "b"; property int n: 2 }
                            Item { objectName: "b"; property int n: 3 } }
    Flickable { objectName: "Viewport"; width: 100; height: 100
        Item { objectName: "Content"; Item { objectName: "row" } } }
    JScroll { objectName: "scroll"; width: 100; height: 100; Item { objectName: "r1" } }
})");
    // The last match wins at every step: the second "a", then its second "b", which holds 3.
    EXPECT_EQ(s["a/b"].get("n").toInt(), 3);
    EXPECT_TRUE(s["Viewport/Content/row"].valid());
    // A Flickable keeps its children in an inner content item. Neither the path nor parent() shows
    // that extra level.
    EXPECT_EQ(s["Viewport/Content"].parent(), s["Viewport"]);
    // Children declared in a JScroll end up in its inner Content, so the row needs the longer
    // path.
    EXPECT_TRUE(s["scroll/Viewport/Content/r1"].valid());
    EXPECT_FALSE(s["a/missing"].valid());
    // A path that breaks at an early step gives an invalid node, just as one that misses its last
    // name does.
    EXPECT_FALSE(s["nothing/b"].valid());
    EXPECT_EQ(ui::findLastChild(s.node(), "a"), s["a"]);
    EXPECT_EQ(s["a"].childCount(), 2);
}

TEST(Node, OwnActiveFlagSurvivesHiddenHolder)
{
    Scene s(R"(
Item {
    Item { objectName: "holder"
        Item { objectName: "on" }
        Item { objectName: "off"; visible: false } }
})");
    ui::Node holder = s["holder"], on = s["holder/on"], off = s["holder/off"];
    // Qt reports a child of a hidden item as not visible, so a node has to know the child's own
    // flag apart from what Qt's property says.
    holder.setActive(false);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(on.activeInHierarchy());
    EXPECT_FALSE(off.activeSelf());
    // Switching a child on under a hidden holder changes only its own flag; it appears when the
    // holder does.
    off.setActive(true);
    EXPECT_TRUE(off.activeSelf());
    EXPECT_FALSE(off.activeInHierarchy());
    holder.setActive(true);
    EXPECT_TRUE(on.activeInHierarchy());
    EXPECT_TRUE(off.activeInHierarchy());
}

TEST(Node, SiblingOrder)
{
    Scene s(R"(
Item { Item { objectName: "list"
    Item { objectName: "a" } Item { objectName: "b" } Item { objectName: "c" } } })");
    ui::Node list = s["list"];
    auto names = [&] {
        QStringList out;
        for (const ui::Node& n : list.children())
            out << n.name();
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(s["list/b"].siblingIndex(), 1);
    s["list/a"].setAsLastSibling();
    EXPECT_EQ(names(), "b,c,a");
    s["list/a"].setAsFirstSibling();
    EXPECT_EQ(names(), "a,b,c");
    // The index is the place in the finished order: taking "c" out of a,b,c and putting it at 1
    // gives a,c,b.
    s["list/c"].setSiblingIndex(1);
    EXPECT_EQ(names(), "a,c,b");
    EXPECT_EQ(list.firstChild().name(), "a");
    EXPECT_EQ(list.lastChild().name(), "b");
}

TEST(Node, ReparentKeepsWorldPositionWhenAsked)
{
    Scene s(R"(
Item {
    Item { objectName: "p1"; x: 100; y: 50; Item { objectName: "n"; x: 10; y: 20; width: 5; height: 5 } }
    Item { objectName: "p2"; x: 300; y: 400; scale: 2 }
})");
    ui::Node n = s["p1/n"];
    EXPECT_EQ(n.worldPosition(), QPointF(110, 70));
    // Keeping the world position changes the local one: (110 - 300) / 2 = -95 and (70 - 400) / 2 =
    // -165, as "p2" is scaled by 2.
    n.setParent(s["p2"], true);
    EXPECT_EQ(n.parent(), s["p2"]);
    EXPECT_EQ(n.worldPosition(), QPointF(110, 70));
    // Without keeping it, the local numbers are carried over as they are, so the position is still
    // the one worked out under "p2".
    n.setParent(s["p1"], false);
    EXPECT_EQ(n.position(), QPointF(-95, -165));
}

TEST(Node, DestroyLeavesParentAtOnce)
{
    Scene s(R"(Item { Item { objectName: "list"; Item { objectName: "x" } Item { objectName: "y" } } })");
    ui::Node x = s["list/x"];
    // A QPointer turns null when its object is deleted, which tells an item that is only detached
    // from one that is really freed.
    QPointer<QQuickItem> raw = x.item();
    ui::Node copy = x;
    copy.destroy();
    EXPECT_EQ(s["list"].childCount(), 1);
    EXPECT_FALSE(s["list/x"].valid());
    ASSERT_FALSE(raw.isNull()); // still alive until the frame is over
    EXPECT_FALSE(raw->isVisible());
    freeDeferred();
    EXPECT_TRUE(raw.isNull());
    // The item was destroyed through the copy, yet this older handle notices as well and does not
    // dangle.
    EXPECT_FALSE(x.valid());
}

TEST(Node, SetDropsBindingAndGeometryWorks)
{
    Scene s(R"(
Item { id: r; property int base: 10
    Text { objectName: "t"; text: "v" + r.base; width: r.base * 2 }
    Item { objectName: "i"; x: r.base; opacity: r.base / 20 } })");
    ui::Node t = s["t"], i = s["i"];
    EXPECT_EQ(t.text(), "v10");
    EXPECT_TRUE(t.set("width", 7));
    t.setText("mine");
    i.setPosition({3, 4});
    i.setOpacity(1.0);
    // Live bindings would now give the text "v20", a width of 40 and an x of 20. The earlier
    // writes must have cut them, or reused nodes would lose their values at the next change.
    s.root->setProperty("base", 20);
    EXPECT_EQ(t.text(), "mine");
    EXPECT_EQ(t.size().width(), 7);
    EXPECT_EQ(i.position(), QPointF(3, 4));
    EXPECT_EQ(i.opacity(), 1.0);
    // A dotted name reaches into a grouped property, for writing and for reading.
    EXPECT_TRUE(t.set("font.pixelSize", 31));
    EXPECT_EQ(t.get("font.pixelSize").toInt(), 31);
}

TEST(Node, RotationIsCounterClockwise)
{
    Scene s(R"(Item { Item { objectName: "r"; width: 10; height: 10 } })");
    ui::Node r = s["r"];
    r.setRotation(90);
    // Qt Quick turns clockwise for positive angles, so the sign is flipped on the way in and again
    // on the way out.
    EXPECT_EQ(r.item()->rotation(), -90);
    EXPECT_EQ(r.rotation(), 90);
}

TEST(Node, CloneIsIndependentAndTemplatesNest)
{
    Scene s(R"(
Item {
    Item { objectName: "list" }
    Template { objectName: "row"
        Item { width: 50; height: 20
            Text { objectName: "Text"; text: "row" }
            Template { objectName: "cell"; Text { objectName: "Text"; text: "cell" } }
            Item { objectName: "cells" } } }
})");
    ui::Node templ = s["row"];
    ASSERT_TRUE(ui::isTemplate(templ));
    // A template is a node like the others but counts as inactive; its clones are active from the
    // start and take its name.
    EXPECT_FALSE(templ.activeSelf());
    ui::Node a = ui::clone(templ, s["list"]);
    ui::Node b = ui::clone(templ, s["list"]);
    ASSERT_TRUE(a.valid() && b.valid());
    EXPECT_EQ(a.name(), "row");
    EXPECT_TRUE(a.activeInHierarchy());
    a.find("Text").setText("A");
    EXPECT_EQ(b.find("Text").text(), "row");
    EXPECT_EQ(s["list"].childCount(), 2);
    // A template inside a template becomes a working one in each clone. It is taken from row "a"
    // and filled into the same row, so row "b" stays empty.
    ui::Node cell = ui::clone(a.find("cell"), a.find("cells"));
    ASSERT_TRUE(cell.valid());
    EXPECT_EQ(cell.text(), "cell");
    EXPECT_EQ(a.find("cells/cell"), cell);
    EXPECT_EQ(b.find("cells").childCount(), 0);
    // Only templates can be cloned; an ordinary item gives an invalid node, so callers have to
    // check the result.
    EXPECT_FALSE(ui::clone(s["list"], s.node()).valid());
}

TEST(Node, CreateNodeMakesAnEmptyNamedChild)
{
    Scene s(R"(Item { Item { objectName: "top" } })");
    ui::Node holder = ui::createNode(s.node(), "Pool");
    EXPECT_EQ(s["Pool"], holder);
    EXPECT_EQ(holder.parent(), s.node());
    EXPECT_TRUE(holder.activeSelf());
    // New nodes go to the end, here after "top" at index 0.
    EXPECT_EQ(holder.siblingIndex(), 1);
}

// A reused node bound again carries exactly one action, for clicks, toggles
// and submits alike.
TEST(Node, SetReplacesEveryEarlierAction)
{
    Scene s(R"(Item { JButton { objectName: "b"; label: "go" } JToggle { objectName: "t" } JInput { objectName: "i" } })");
    QStringList ran;
    const ui::Node b = s["b"];
    b.onClick([&] { ran << "old click"; });
    b.onClick([&] { ran << "old click 2"; });
    // Drops both actions added before it and is dropped in turn by the next call, so one click
    // runs one action. Rows that are filled again rely on this, as onClick() only adds.
    b.setClick([&] { ran << "click"; });
    b.setClick([&] { ran << "click again"; });
    b.click();
    EXPECT_EQ(ran, QStringList{"click again"});
    ran.clear();
    const ui::Node t = s["t"];
    t.onToggleOn([&] { ran << "old toggle"; });
    t.setToggleOn([&] { ran << "toggle"; });
    // Switching by code runs the toggle action just as a tap would.
    t.setOn(true);
    EXPECT_EQ(ran, QStringList{"toggle"});
    ran.clear();
    const ui::Node i = s["i"];
    i.onSubmit([&] { ran << "old submit"; });
    i.setSubmit([&] { ran << "submit"; });
    QMetaObject::invokeMethod(i.find("Text").item(), "accepted");
    EXPECT_EQ(ran, QStringList{"submit"});
}

TEST(Node, OneClickActionAfterClearAndRebind)
{
    Scene s(R"(Item { JButton { objectName: "b"; label: "go" } })");
    ui::Node b = s["b"];
    int first = 0, second = 0;
    b.onClick([&] { ++first; });
    b.click();
    // Without this the second click would count in both counters, as actions pile up.
    b.clearClicks();
    b.onClick([&] { ++second; });
    b.click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(b.text(), "go");
    b.setText("<b>x</b>");
    // Markup in a button label is shown letter by letter, so text from elsewhere cannot style it.
    EXPECT_EQ(b.find("Text").get("textFormat").toInt(), 0); // plain
}

TEST(Node, ToggleActionsOnlyOnSwitchOnAndGroupsExclusive)
{
    Scene s(R"(
Item { Item { objectName: "tabs"
    JToggle { objectName: "a"; group: "tab"; isOn: true }
    JToggle { objectName: "b"; group: "tab" }
    JToggle { objectName: "c" } } })");
    ui::Node a = s["tabs/a"], b = s["tabs/b"], c = s["tabs/c"];
    int onA = 0, onB = 0, onC = 0;
    a.onToggleOn([&] { ++onA; });
    b.onToggleOn([&] { ++onB; });
    c.onToggleOn([&] { ++onC; });
    b.setOn(true); // by code
    EXPECT_EQ(onB, 1);
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(onA, 0);
    b.setOn(true); // already on: nothing
    EXPECT_EQ(onB, 1);
    a.click(); // as a tap
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(b.isOn());
    EXPECT_EQ(onA, 1);
    a.click(); // grouped: a tap on the current tab keeps it on
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(onA, 1);
    c.click();
    c.click(); // ungrouped: off again, no action
    EXPECT_FALSE(c.isOn());
    EXPECT_EQ(onC, 1);
}

TEST(Node, ScrollPositionZeroIsBottom)
{
    Scene s(R"(
Item { JScroll { objectName: "scroll"; width: 200; height: 100
    Repeater { model: 10; Rectangle { width: 200; height: 50 } } } })");
    ui::Node scroll = s["scroll"];
    ui::Node viewport = s["scroll/Viewport"];
    scroll.rebuildLayout();
    // Ten rows of 50 are 500 by themselves and the scroll adds some space of its own. The range is
    // therefore read back below and not written as a number.
    EXPECT_GT(viewport.get("contentHeight").toReal(), 500);
    EXPECT_EQ(scroll.verticalPosition(), 1.0); // starts at the top
    scroll.setVerticalPosition(0);
    const qreal range = viewport.get("contentHeight").toReal() - 100;
    EXPECT_DOUBLE_EQ(viewport.get("contentY").toReal(), range);
    EXPECT_DOUBLE_EQ(scroll.verticalPosition(), 0.0);
    // Runs against contentY: the offset is (1 - position) * range, so 1 gives 0 and 0.5 gives
    // half. The call works on the viewport as well as on the scroll.
    viewport.setVerticalPosition(0.5);
    EXPECT_DOUBLE_EQ(viewport.get("contentY").toReal(), range / 2);
}

TEST(Node, RebuildLayoutPlacesClonedRowsAtOnce)
{
    Scene s(R"(
Item {
    Column { objectName: "col"; spacing: 4 }
    Template { objectName: "row"; Rectangle { width: 30; height: 10 } }
})");
    for (int i = 0; i < 3; ++i)
        ui::clone(s["row"], s["col"]);
    s["col"].rebuildLayout();
    // Two rows and two gaps lie above the third: 2 * (10 + 4) = 28, and its own 10 make the column
    // 38 high.
    EXPECT_EQ(s["col"].child(2).position().y(), 28);
    EXPECT_EQ(s["col"].size().height(), 38);
}

TEST(Node, NodesAtFrontToBack)
{
    Scene s(R"(
Item {
    Rectangle { objectName: "back"; width: 100; height: 100
        Rectangle { objectName: "low"; width: 50; height: 50; z: -1 }
        Rectangle { objectName: "first"; width: 50; height: 50 }
        Rectangle { objectName: "second"; width: 50; height: 50 }
        Rectangle { objectName: "hidden"; width: 50; height: 50; visible: false }
        Rectangle { objectName: "top"; width: 50; height: 50; z: 2 } }
    Rectangle { objectName: "front"; width: 100; height: 100; x: 40 }
})");
    QStringList names;
    // The point lies in "front", which starts at x 40, and in all the small squares. Higher z
    // comes first, and among equals the later sibling. "low" follows its own parent because a
    // negative z is drawn behind it, and "hidden" is left out.
    for (const ui::Node& n : ui::nodesAt(s.node(), {45, 10}))
        names << n.name();
    // The unnamed scene root comes last.
    EXPECT_EQ(names.join(QLatin1Char(',')), "front,top,second,first,back,low,");
}
