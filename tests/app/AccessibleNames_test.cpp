// Every control a player can reach in each panel of the game scene, and in
// each form of the launch scene, tells a screen reader what it is: a role
// and a non-empty name, in the phone layout and the wide one.
#include "common/ReadersOn.h"
#include "common/TestSupport.h"
#include "ui/AccessibleItems.h"
#include "ui/Node.h"

#include <QAccessible>
#include <QKeyEvent>
#include <algorithm>
#include <vector>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One panel to check, with the scene it lives in; the strings are literals, so plain pointers are
// enough.
struct Case {
    const char* scene;
    const char* panel; // under "Canvas"; opened for the check
    std::initializer_list<const char*> alsoOpen; // parts shown only on demand
};

// A new panel needs a row here to be checked. Parts of a panel that stay hidden when it opens must
// be listed too, since the test looks only at what is shown.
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

// The parameter is the window size, which decides the layout under test.
class AccessibleNames : public ::testing::TestWithParam<QSize> {};

// Loads the scene afresh for each case, so a panel opened for one case cannot cover or change the
// next.
TEST_P(AccessibleNames, EveryShownControlOfEachPanelIsNamed)
{
    for (const Case& c : kCases) {
        QQuickWindow* w = nullptr;
        QQuickItem* root = jhtest::loadScene(QString::fromLatin1(c.scene), &w);
        ASSERT_NE(root, nullptr) << c.scene;
        // Takes over the window from loadScene, which hands it back through a plain pointer.
        std::unique_ptr<QQuickWindow> window(w);
        // Window and root both get the size before the panel opens, so the controls are walked in
        // the layout of the parameter.
        window->resize(GetParam());
        root->setSize(GetParam());
        ui::Node panel = ui::Node(root).find(QStringLiteral("Canvas/") + QString::fromLatin1(c.panel));
        ASSERT_TRUE(panel.valid()) << c.panel;
        panel.setActive(true);
        for (const char* part : c.alsoOpen)
            if (ui::Node p = panel.find(QString::fromLatin1(part)))
                p.setActive(true);
        // Lets bindings and layout follow the new size and visibility before the tree is walked.
        jhtest::processEvents(10);
        const QStringList missing = jhtest::unnamedControls(panel.item(), QString::fromLatin1(c.panel));
        // An EXPECT, not an ASSERT, so one run reports the unnamed controls of all the panels
        // instead of stopping at the first.
        EXPECT_TRUE(missing.isEmpty()) << c.scene << ": " << missing.join(QStringLiteral(", ")).toStdString();
        // Deleted by hand at the end of the pass, while the window still exists; the unique_ptr
        // lets the window go only when the scope closes.
        delete root;
    }
}

// The login scene with its form shown, and the form's two fields.
struct LoginFields {
    LoginFields()
    {
        QQuickWindow* w = nullptr;
        QQuickItem* root = jhtest::loadScene(QStringLiteral("Login"), &w);
        window.reset(w);
        scene.reset(root);
        if (!root)
            return;
        const ui::Node form = ui::Node(root).find(QStringLiteral("Canvas/login"));
        form.setActive(true);
        password = form.find(QStringLiteral("pass/Text")).item();
        account = form.find(QStringLiteral("user/Text")).item();
    }
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> scene;
    QQuickItem* password = nullptr;
    QQuickItem* account = nullptr;
};

// A password field is in the reader's tree, named and flagged a password,
// and no way of asking it gives back what was typed; a plain field still
// reads its text.
TEST(PasswordField, IsNamedAndFlaggedButNeverReadOut)
{
    const LoginFields login;
    QQuickItem* field = login.password;
    QQuickItem* account = login.account;
    ASSERT_TRUE(field && account);
    const QString typed = QStringLiteral("hunter2秘");
    field->setProperty("text", typed);
    account->setProperty("text", QStringLiteral("zhangsan"));
    jhtest::processEvents(10);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("密码"));
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_TRUE(face->state().passwordEdit);
    ASSERT_NE(face->parent(), nullptr);
    EXPECT_GE(face->parent()->indexOfChild(face), 0) << "left out of the reader's tree";
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        EXPECT_FALSE(face->text(kind).contains(QStringLiteral("hunter"))) << kind;
    EXPECT_EQ(face->text(QAccessible::Value), QString(typed.size(), QLatin1Char('*')));

    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), typed.size());
    EXPECT_FALSE(text->text(0, text->characterCount()).contains(QStringLiteral("h")));
    for (QAccessible::TextBoundaryType type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                               QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        int start = 0;
        int end = 0;
        EXPECT_FALSE(text->textAtOffset(1, type, &start, &end).contains(QStringLiteral("u"))) << type;
        EXPECT_FALSE(text->textAfterOffset(0, type, &start, &end).contains(QStringLiteral("u"))) << type;
        EXPECT_FALSE(text->textBeforeOffset(2, type, &start, &end).contains(QStringLiteral("u"))) << type;
    }

    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(account);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->state().passwordEdit);
    EXPECT_EQ(plain->text(QAccessible::Value), QStringLiteral("zhangsan"));
}

// What the platform's screen-reader bridge is told: each event's object,
// the texts the event carries, and what the object's interface then gives
// back for its value and text (a bridge asks it on a caret move).
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QString carried;
    QString read;
};
std::vector<Heard> gHeard;

void hear(QAccessibleEvent* event)
{
    QString carried;
    switch (event->type()) {
    case QAccessible::TextInserted:
        carried = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        carried = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        carried = e->textRemoved() + QLatin1Char('|') + e->textInserted();
        break;
    }
    case QAccessible::ValueChanged:
        carried = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        break;
    default:
        break;
    }
    QString read;
    if (QAccessibleInterface* face = event->accessibleInterface()) {
        read = face->text(QAccessible::Value);
        if (QAccessibleTextInterface* text = face->textInterface())
            read += QLatin1Char('|') + text->text(0, text->characterCount());
    }
    gHeard.push_back({event->object(), event->type(), carried, read});
}

// The recorder in the platform's place under the text guard, for one test.
struct PlatformRecorder {
    PlatformRecorder()
    {
        gHeard.clear();
        QAccessible::installUpdateHandler(&hear);
        ui::installTextGuard();
    }
    ~PlatformRecorder()
    {
        QAccessible::installUpdateHandler(nullptr);
        ui::installTextGuard();
    }
};

void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text)
{
    field->forceActiveFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

void pressBackspace(QQuickWindow* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

// With a screen reader on, typing into the password field and setting its
// text tell the platform of every change, and neither the events nor the
// field's answers to them carry a character of it (typing sends caret moves;
// setting the text sends its old and new text, masked on the way).
TEST(PasswordField, TypingNeverReachesThePlatformInTheClear)
{
    jhtest::ReadersOn readers;
    ASSERT_TRUE(QAccessible::isActive());
    const LoginFields login;
    QQuickWindow* window = login.window.get();
    QQuickItem* field = login.password;
    QQuickItem* account = login.account;
    ASSERT_TRUE(field && account);
    jhtest::processEvents(10);

    const PlatformRecorder recorder;
    const QString typed = QStringLiteral("hunter2秘");
    typeInto(window, field, typed);
    pressBackspace(window);
    field->setProperty("text", QStringLiteral("hunter3"));
    typeInto(window, account, QStringLiteral("zhangsan"));
    account->setProperty("text", QStringLiteral("lisi"));
    typeInto(window, account, QStringLiteral("wu"));
    jhtest::processEvents(10);
    ASSERT_EQ(account->property("text").toString(), QStringLiteral("lisiwu")) << "the keys reached the fields";

    int toldOfField = 0;
    QString maskedChange;
    QString plainChange;
    for (const Heard& h : gHeard) {
        if (h.object == account)
            plainChange += h.carried;
        if (h.object != field)
            continue;
        ++toldOfField;
        maskedChange += h.carried;
        for (const QChar c : typed + QStringLiteral("3"))
            EXPECT_FALSE(h.carried.contains(c) || h.read.contains(c))
                << "event " << h.type << ": " << qPrintable(h.carried) << " / " << qPrintable(h.read);
    }
    EXPECT_GE(toldOfField, typed.size()) << "each change is told";
    EXPECT_TRUE(maskedChange.contains(QStringLiteral("*******|*******"))) << qPrintable(maskedChange);
    // An ordinary field's events and answers pass unchanged.
    EXPECT_TRUE(plainChange.contains(QStringLiteral("zhangsan|lisi"))) << qPrintable(plainChange);
    const auto plain = std::find_if(gHeard.rbegin(), gHeard.rend(), [&](const Heard& h) { return h.object == account; });
    ASSERT_NE(plain, gHeard.rend());
    EXPECT_TRUE(plain->read.contains(QStringLiteral("lisiwu"))) << qPrintable(plain->read);
}

// The suffix comes from the shape: 720 is less than 1280 and gives "Phone", 1920 is not less than
// 1080 and gives "Wide".
INSTANTIATE_TEST_SUITE_P(Layouts, AccessibleNames, ::testing::Values(QSize(720, 1280), QSize(1920, 1080)),
                         [](const auto& info) { return info.param.width() < info.param.height() ? "Phone" : "Wide"; });

} // namespace
