// What a screen reader hears of template rows: each row's buttons say whom
// they act on, and parts that declare a name are heard by it.
#include "UiFixture.h"
#include "ui/AccessibleItems.h"

#include <QAccessible>

namespace {

QString spoken(const ui::Node& node)
{
    QAccessibleInterface* face = node.item() ? QAccessible::queryAccessibleInterface(node.item()) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

const char* const kRows = R"(
Item {
    Column { objectName: "list" }
    Template {
        objectName: "member"
        subject: "who/Text"
        Item {
            width: 600; height: 80
            Text { objectName: "rank"; text: "队员" }
            Item { objectName: "who"; signal clicked()
                Text { objectName: "Text"; textFormat: Text.StyledText } }
            JButton { objectName: "kick"; label: "踢出" }
            JButton { objectName: "leave"; label: "退出"; accessibleName: "退出队伍" }
            JButton { objectName: "greet"; label: "问候" }
            JButton { objectName: "icon"; Accessible.name: "查看" }
            JButton { objectName: "post"; label: "队员"; Accessible.name: "职位：" + label }
        }
    }
    Template {
        objectName: "mail"
        subject: "name"
        Item { signal clicked()
            Text { objectName: "name"; text: "开服" }
            Text { text: "附"; Accessible.name: "有附件" }
            Rectangle { width: 9; height: 9; Accessible.name: "未读" }
            Rectangle { width: 9; height: 9; visible: false; Accessible.name: "已领" } }
    }
    Template {
        objectName: "plain"
        JButton { label: "确定" }
    }
})";

TEST(SpokenRows, ButtonsOfARowSayItsSubject)
{
    jhtest::Scene s(kRows);
    const ui::Node list = s["list"];
    ui::Node row = ui::clone(s["member"], list);
    row.find("who/Text").setRichText(QStringLiteral("<#ff0000>张三</color>"));
    ui::Node other = ui::clone(s["member"], list);
    other.find("who/Text").setText(QStringLiteral("李四"));
    other.find("greet/Text").setText(QStringLiteral("问候李四"));
    ui::Node captioned = ui::clone(s["member"], list);
    captioned.find("who/Text").setText(QStringLiteral("姓名：王五"));
    ui::Node empty = ui::clone(s["member"], list); // no subject yet
    const ui::Node lone = ui::clone(s["plain"], list);
    const ui::Node mail = ui::clone(s["mail"], list);

    struct Case {
        ui::Node row;
        const char* control;
        const char* heard;
    } const cases[] = {
        {row, "kick", "踢出张三"},
        {row, "icon", "查看张三"},         // a picture button's name
        {row, "leave", "退出队伍"},        // a declared name stands
        {row, "post", "职位：队员，张三"}, // a name reading a value
        {row, "who", "张三"},              // the subject itself
        {other, "kick", "踢出李四"},
        {other, "greet", "问候李四"},      // already says whom
        {captioned, "kick", "踢出王五"},   // the subject's caption left out
        {empty, "kick", "踢出"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spoken(c.row.find(c.control)), QString::fromUtf8(c.heard)) << c.control;
    EXPECT_EQ(spoken(lone), QStringLiteral("确定")) << "a row without a subject";
    // Parts that declare a name are heard by it, hidden ones not at all.
    EXPECT_EQ(spoken(mail), QStringLiteral("开服，有附件，未读"));
}

} // namespace
