/*
 * Builds one scene with every kind of control in a column, grabs the window as an image and reads
 * back a single pixel. Only the button face is compared with a colour; the other controls just
 * have to be drawn without spoiling the grab.
 */
#include "UiFixture.h"

#include <QImage>

// The controls drawn together: a smoke test of their look (set JH_SHOT_DIR to
// keep the picture).
TEST(Controls, DrawWithChineseLabels)
{
    jhtest::Scene s(R"(
Rectangle { color: "#e9dcc3"
    Column { objectName: "col"; x: 20; y: 20; spacing: 16
        Row { objectName: "buttons"; spacing: 12
            JButton { objectName: "b"; label: "确定" }
            JButton { label: "取消"; color: "#5b4636" } }
        Row { spacing: 8
            JToggle { label: "闲聊"; group: "ch"; isOn: true }
            JToggle { label: "门派"; group: "ch" }
            JToggle { label: "队伍"; group: "ch" } }
        JInput { placeholder: "说点什么……" }
        JSlider { value: 0.6 }
        JScroll { width: 400; height: 120
            Repeater { model: 6; JText { width: 400; text: "第" + index + "行：<font color=\"#821a1a\">江湖</font>" } } }
        JGrid { width: 400; cellWidth: 90; cellHeight: 40; columnSpacing: 10; rowSpacing: 6
            Repeater { model: 6; Rectangle { color: "#7a4b2a"; radius: 6 } } }
    }
})", {480, 640});
    // Settles the rows, the grid and the column first, so the image and the position mapped below
    // come from the same layout.
    s.node().rebuildLayout();
    const QImage img = s.window->grabWindow();
    if (qEnvironmentVariableIsSet("JH_SHOT_DIR"))
        img.save(qEnvironmentVariable("JH_SHOT_DIR") + QStringLiteral("/controls.png"));
    ASSERT_FALSE(img.isNull());
    // The button face is drawn in its colour.
    const ui::Node b = s.node().find("col/buttons/b");
    ASSERT_TRUE(b.valid());
    // A point near the left edge at half height, in scene coordinates. It is used directly as an
    // image coordinate, so one scene unit must be one image pixel.
    const QPointF p = b.item()->mapToScene(QPointF(6, b.size().height() / 2));
    EXPECT_EQ(img.pixelColor(p.toPoint()), QColor("#7a4b2a"));
}
