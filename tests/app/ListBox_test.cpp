// The shared list: rows cloned from its template keep to the plate's padding
// and spacing, the box reports their height, and the empty text shows only
// while no row does.
#include "common/InlineScene.h"
#include "ui/Node.h"

#include <QQuickItem>

namespace {

const QByteArray kBox = R"(import Jianghu
Item {
    ListBox {
        objectName: "list"
        x: 10; y: 20; width: 300; height: 200
        padding: 6; spacing: 4
        emptyText: "还没有好友。"
        Template { objectName: "row"; Rectangle { width: parent ? parent.width : 10; height: 30 } }
    }
})";

// The box's own empty text (an unnamed child: panels never look it up).
QQuickItem* emptyText(const ui::Node& box)
{
    for (QQuickItem* c : box.item()->childItems())
        if (c->property("text").toString() == QStringLiteral("还没有好友。"))
            return c;
    return nullptr;
}

TEST(ListBox, RowsKeepToPaddingAndSpacingAndTheEmptyTextFollowsThem)
{
    jhtest::InlineScene scene(kBox);
    const ui::Node box = scene["list"];
    const ui::Node content = box.find(QStringLiteral("Viewport/Content"));
    const ui::Node row = box.find(QStringLiteral("Viewport/row"));
    ASSERT_TRUE(content && row);
    QQuickItem* empty = emptyText(box);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());

    const ui::Node first = ui::clone(row, content);
    const ui::Node second = ui::clone(row, content);
    content.rebuildLayout();
    EXPECT_EQ(first.worldPosition(), QPointF(16, 26));
    EXPECT_EQ(second.worldPosition(), QPointF(16, 60));
    EXPECT_DOUBLE_EQ(second.size().width(), 288);
    EXPECT_DOUBLE_EQ(box.item()->property("contentHeight").toReal(), 64);
    EXPECT_FALSE(empty->isVisible());

    first.destroy();
    second.destroy();
    content.rebuildLayout();
    EXPECT_DOUBLE_EQ(box.item()->property("contentHeight").toReal(), 0);
    EXPECT_TRUE(empty->isVisible());
}

} // namespace
