// Every control a player can reach in each panel of the game scene, and in
// each form of the launch scene, tells a screen reader what it is: a role
// and a non-empty name, in the phone layout and the wide one.
#include "common/TestSupport.h"
#include "ui/Node.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool isControl(const QQuickItem* item)
{
    return item->metaObject()->indexOfSignal("clicked()") >= 0 || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit");
}

// Controls shown under item that lack a name or a role, as their paths.
void unnamed(QQuickItem* item, const QString& path, QStringList& out)
{
    if (!item->isVisible())
        return;
    const QString here = item->objectName().isEmpty() ? path : path + QLatin1Char('/') + item->objectName();
    if (isControl(item)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        const bool named = face && !face->text(QAccessible::Name).trimmed().isEmpty()
            && face->role() != QAccessible::NoRole && face->role() != QAccessible::Client;
        if (!named)
            out << here;
    }
    for (QQuickItem* child : item->childItems())
        unnamed(child, here, out);
}

struct Case {
    const char* scene;
    const char* panel; // under "Canvas"; opened for the check
    std::initializer_list<const char*> alsoOpen; // parts shown only on demand
};

const Case kCases[] = {
    {"Main", "mudmain", {}},
    {"Main", "fight", {}},
    {"Main", "backpack", {}},
    {"Main", "store", {}},
    {"Main", "figure", {}},
    {"Main", "banghui", {}},
    {"Main", "shenqing", {}},
    {"Main", "master", {}},
    {"Main", "learn", {}},
    {"Main", "fuben", {}},
    {"Main", "HuoDong", {}},
    {"Main", "task", {}},
    {"Main", "contact", {}},
    {"Main", "pve", {}},
    {"Main", "liaotian", {}},
    {"Main", "emojis", {}},
    {"Main", "cmds_to", {}},
    {"Main", "popup_2", {}},
    {"Main", "player", {}},
    {"Main", "popup", {"popup_exit", "popup_shop"}},
    {"Main", "ye2", {}},
    {"Main", "cmd_input", {}},
    {"Main", "TheSet", {}},
    {"Main", "register", {"register_gender", "register_name", "register_into"}},
    {"Main", "reconnect", {}},
    {"Login", "login", {}},
    {"Login", "registered", {}},
    {"Login", "change", {}},
    {"Login", "reset", {}},
    {"Login", "server", {}},
    {"Login", "roles", {}},
    {"Login", "judge", {}},
    {"Login", "transfer", {}},
    {"Login", "target", {}},
};

class AccessibleNames : public ::testing::TestWithParam<QSize> {};

TEST_P(AccessibleNames, EveryShownControlOfEachPanelIsNamed)
{
    for (const Case& c : kCases) {
        QQuickWindow* w = nullptr;
        QQuickItem* root = jhtest::loadScene(QString::fromLatin1(c.scene), &w);
        ASSERT_NE(root, nullptr) << c.scene;
        std::unique_ptr<QQuickWindow> window(w);
        window->resize(GetParam());
        root->setSize(GetParam());
        ui::Node panel = ui::Node(root).find(QStringLiteral("Canvas/") + QString::fromLatin1(c.panel));
        ASSERT_TRUE(panel.valid()) << c.panel;
        panel.setActive(true);
        for (const char* part : c.alsoOpen)
            if (ui::Node p = panel.find(QString::fromLatin1(part)))
                p.setActive(true);
        jhtest::processEvents(10);
        QStringList missing;
        unnamed(panel.item(), QString::fromLatin1(c.panel), missing);
        EXPECT_TRUE(missing.isEmpty()) << c.scene << ": " << missing.join(QStringLiteral(", ")).toStdString();
        delete root;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AccessibleNames, ::testing::Values(QSize(720, 1280), QSize(1920, 1080)),
                         [](const auto& info) { return info.param.width() < info.param.height() ? "Phone" : "Wide"; });

} // namespace
