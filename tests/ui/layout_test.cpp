/*
 * Checks that positions, sizes and scroll offsets are right as soon as rebuildLayout() returns,
 * and that inputs, sliders and pointer events act as expected. Most layout tests clone a Template
 * into a container, rebuild it and compare the numbers read back through ui::Node. The pointer
 * object is shared by the whole process, so a callback added there has to be removed by the id it
 * was given, before the lists it writes to are gone.
 */
#include "UiFixture.h"

#include "ui/Pointer.h"

TEST(Layout, CellGridSizesAndPlacesVisibleChildren)
{
    jhtest::Scene s(R"(
Item {
    JGrid { objectName: "grid"; width: 400; cellWidth: 90; cellHeight: 30; columnSpacing: 10; rowSpacing: 5 }
    Template { objectName: "cell"; Rectangle { color: "red" } }
})");
    ui::Node grid = s["grid"];
    for (int i = 0; i < 9; ++i)
        ui::clone(s["cell"], grid).setName(QString::number(i));
    grid.find("1").setActive(false); // hidden cells take no place
    grid.rebuildLayout();
    // Cells take the size of the grid's cell whatever the clone brings along; the template sets no
    // size at all.
    EXPECT_EQ(grid.find("0").size(), QSizeF(90, 30));
    EXPECT_EQ(grid.find("2").position(), QPointF(100, 0));
    // Four cells need 4 * 90 + 3 * 10 = 390 and a fifth would need 490. With "1" hidden, the first
    // row holds 0, 2, 3 and 4, so "5" starts the second at y = 30 + 5.
    EXPECT_EQ(grid.find("5").position(), QPointF(0, 35)); // 4 columns fit in 400
    // Eight visible cells fill two rows: 30 + 5 + 30 = 65.
    EXPECT_EQ(grid.get("implicitHeight").toReal(), 65);
    grid.set("columns", 2);
    grid.rebuildLayout();
    // Two columns put the eight visible cells in four rows, with "8" last: x = 90 + 10 and y = 3 *
    // (30 + 5) = 105.
    EXPECT_EQ(grid.find("8").position(), QPointF(100, 105));
    // The sibling order alone decides the place, so the last cell moves to the origin.
    grid.find("8").setAsFirstSibling();
    grid.rebuildLayout();
    EXPECT_EQ(grid.find("8").position(), QPointF(0, 0));
}

TEST(Layout, CellGridCountsAPartlyFilledLastRow)
{
    jhtest::Scene s(R"(
Item {
    JScroll { objectName: "scroll"; width: 400; height: 60
        JGrid { objectName: "grid"; width: 400; cellWidth: 90; cellHeight: 30; columns: 4; rowSpacing: 5; padding: 4 } }
    Template { objectName: "cell"; Rectangle { color: "red" } }
})");
    ui::Node grid = s["scroll/Viewport/Content/grid"];
    struct Case {
        int cells;
        // The 8 is the padding of 4 above and below. Rows are the cell count divided by four,
        // rounded up: 5 cells take two rows, 30 + 5 + 30 = 65, while 9 and 11 both take three,
        // 100.
        qreal height;
    } cases[] = {{1, 8 + 30}, {4, 8 + 30}, {5, 8 + 65}, {9, 8 + 100}, {11, 8 + 100}};
    // Carried over from case to case: the grid only grows, so each case adds just the cells it
    // lacks, and the counts in the table must rise.
    int made = 0;
    for (const Case& c : cases) {
        for (; made < c.cells; ++made)
            ui::clone(s["cell"], grid).setName(QString::number(made));
        grid.rebuildLayout();
        EXPECT_EQ(grid.get("implicitHeight").toReal(), c.height) << c.cells << " cells";
    }
    // The last cell, alone in its row, can be scrolled into view.
    s["scroll"].setVerticalPosition(0);
    ui::Node last = grid.find("10");
    // The offset plus the view height of 60 is the lowest content line in sight; the cell has to
    // end at or above it.
    EXPECT_GE(s["scroll/Viewport"].get("contentY").toReal() + 60, last.position().y() + last.size().height());
}

TEST(Layout, ScrollContentFollowsRowsAtOnce)
{
    jhtest::Scene s(R"(
Item {
    JScroll { objectName: "scroll"; width: 300; height: 100 }
    Template { objectName: "row"; Text { width: 300; wrapMode: Text.Wrap; font.pixelSize: 20 } }
})");
    ui::Node content = s["scroll/Viewport/Content"];
    for (int i = 0; i < 8; ++i)
        ui::clone(s["row"], content).setText(QStringLiteral("第%1行").arg(i));
    content.rebuildLayout();
    ui::Node last = content.lastChild();
    // The rows must overflow the view of 100, or scrolling to the end below would prove nothing.
    EXPECT_GT(last.position().y(), 100);
    s["scroll"].setVerticalPosition(0);
    // Zero is the bottom of the list, so the last row's lower edge must meet the view's. One pixel
    // of slack allows for fractional text heights.
    EXPECT_NEAR(s["scroll/Viewport"].get("contentY").toReal() + 100,
                last.position().y() + last.size().height(), 1.0);
}

TEST(Layout, FitHeightFollowsChildrenUntilSwitchedOff)
{
    jhtest::Scene s(R"(
Item {
    Rectangle { objectName: "box"; width: 200; height: 10
        Rectangle { objectName: "a"; width: 10; height: 30 }
        Rectangle { objectName: "b"; y: 40; width: 10; height: 20 } }
    Column { objectName: "col"; Rectangle { width: 10; height: 25 } }
})");
    ui::Node box = s["box"];
    box.setFitHeight(true);
    EXPECT_TRUE(box.fitsHeight());
    // The lowest edge among the children counts, not their sum: max(0 + 30, 40 + 20) = 60.
    EXPECT_EQ(box.size().height(), 60);
    s["box/b"].setSize({10, 80});
    // Follows the child without any rebuildLayout(): 40 + 80 = 120.
    EXPECT_EQ(box.size().height(), 120);
    box.setFitHeight(false);
    s["box/b"].setSize({10, 10});
    // Once switched off, the height stays at its last value. It neither shrinks to the children
    // (now 50) nor returns to the 10 of the markup.
    EXPECT_EQ(box.size().height(), 120);
    EXPECT_EQ(s["col"].preferredHeight(), 25);
}

TEST(Input, FocusAndSubmit)
{
    jhtest::Scene s(R"(Item { JInput { objectName: "in" } JInput { objectName: "other" } })");
    ui::Node in = s["in"], other = s["other"];
    in.setFocus(true);
    EXPECT_TRUE(in.hasFocus());
    other.setFocus(true);
    EXPECT_FALSE(in.hasFocus());
    EXPECT_TRUE(other.hasFocus());
    in.setText(QStringLiteral("say 你好"));
    EXPECT_EQ(in.text(), QStringLiteral("say 你好"));
    EXPECT_EQ(in.find("Text").text(), QStringLiteral("say 你好"));
    int submits = 0;
    in.onSubmit([&] { ++submits; });
    // Raises the inner field's own signal, the one Enter gives, so the link from field to submit
    // action is tested too.
    QMetaObject::invokeMethod(in.find("Text").item(), "accepted");
    EXPECT_EQ(submits, 1);
}

TEST(Input, SliderValueIsClamped)
{
    jhtest::Scene s(R"(Item { JSlider { objectName: "s"; value: 0.5 } })");
    ui::Node slider = s["s"];
    EXPECT_DOUBLE_EQ(slider.value(), 0.5);
    slider.setValue(2);
    EXPECT_DOUBLE_EQ(slider.value(), 1.0);
}

TEST(Pointer, PressAndReleaseOfTheFirstPointerReachCallbacks)
{
    jhtest::Scene s(R"(Item { Rectangle { objectName: "panel"; width: 100; height: 100 } })");
    QList<QPointF> presses, releases;
    ui::Pointer& p = ui::Pointer::instance();
    const int a = p.onPress([&](const QPointF& pos) { presses << pos; });
    const int b = p.onRelease([&](const QPointF& pos) { releases << pos; });
    s.mouse(QEvent::MouseButtonPress, {150, 20});
    s.mouse(QEvent::MouseButtonPress, {160, 20}, Qt::RightButton); // not the first pointer
    s.mouse(QEvent::MouseButtonRelease, {150, 25});
    p.remove(a);
    p.remove(b);
    // Sent after both callbacks are removed; the single entries expected below show that it
    // reached neither.
    s.tap({1, 1});
    EXPECT_EQ(presses, QList<QPointF>{QPointF(150, 20)});
    EXPECT_EQ(releases, QList<QPointF>{QPointF(150, 25)});
    // A tap elsewhere: the panel is not under the press.
    EXPECT_FALSE(ui::nodesAt(s.node(), presses.first()).contains(s["panel"]));
    EXPECT_TRUE(ui::nodesAt(s.node(), {50, 50}).contains(s["panel"]));
}

TEST(Pointer, RealTapsReachButtonsAndToggles)
{
    jhtest::Scene s(R"(
Item {
    JButton { objectName: "b"; width: 120; height: 60 }
    Row { y: 100
        JToggle { objectName: "t1"; group: "g"; isOn: true; width: 100; height: 50 }
        JToggle { objectName: "t2"; group: "g"; width: 100; height: 50 } }
})");
    s["b"].rebuildLayout();
    int clicks = 0, t2on = 0;
    s["b"].onClick([&] { ++clicks; });
    // The row has no name, so it is reached by index: the button is child 0, the row child 1.
    ui::Node t2 = s.node().child(1).find("t2");
    t2.onToggleOn([&] { ++t2on; });
    s.node().rebuildLayout();
    s.tap({60, 30});
    EXPECT_EQ(clicks, 1);
    // The middle of the second toggle, which spans x 100 to 200 and y 100 to 150. Switching it on
    // must switch "t1" off, as both are in group "g".
    s.tap({150, 125});
    EXPECT_TRUE(t2.isOn());
    EXPECT_FALSE(s.node().child(1).find("t1").isOn());
    EXPECT_EQ(t2on, 1);
}
