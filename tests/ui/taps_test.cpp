#include "UiFixture.h"

// A tap belongs to the topmost control: a button or toggle over another
// control clicks alone, and a drag that starts on a button inside a scroll
// view still scrolls it and clicks nothing.
TEST(Taps, TheTopmostControlTakesTheTap)
{
    jhtest::Scene s(R"(
Item {
    JButton { objectName: "low"; x: 0; y: 0; width: 300; height: 300 }
    JButton { objectName: "high"; x: 20; y: 20; width: 80; height: 80 }
    JToggle { objectName: "toggle"; x: 120; y: 20; width: 80; height: 80 }
})");
    int low = 0, high = 0, toggle = 0;
    s["low"].onClick([&] { ++low; });
    s["high"].onClick([&] { ++high; });
    s["toggle"].onClick([&] { ++toggle; });
    s.tap({60, 60});
    s.tap({160, 60});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(toggle, 1);
    EXPECT_TRUE(s["toggle"].isOn());
    EXPECT_EQ(low, 0);
    s.tap({250, 250});
    EXPECT_EQ(low, 1);
}

TEST(Taps, ADragFromAButtonInAScrollViewScrolls)
{
    jhtest::Scene s(R"(
Flickable { objectName: "view"; width: 300; height: 300; contentHeight: 1200
    Column { Repeater { model: 12; JButton { objectName: "b" + index; width: 300; height: 100 } } }
})");
    int clicks = 0;
    for (int i = 0; i < 12; ++i)
        s.node().find("b" + QString::number(i)).onClick([&] { ++clicks; });
    s.mouse(QEvent::MouseButtonPress, {150, 250});
    for (int y = 240; y >= 40; y -= 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(150, y), QPointF(150, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.window.get(), &move);
    }
    s.mouse(QEvent::MouseButtonRelease, {150, 40});
    EXPECT_GT(s.node().get("contentY").toReal(), 50);
    EXPECT_EQ(clicks, 0);
}
