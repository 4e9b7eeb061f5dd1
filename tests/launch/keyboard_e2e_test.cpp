// From the log-in form to a step on the map with the keyboard alone: the
// development world as a child process, the app's window offscreen, keys sent
// to it as the platform would, not one pointer event. Only the account is made
// beforehand, through the registration form.
#include "LaunchWorld.h"

#include "app/SceneSwitcher.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "ui/FrameLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QThread>

namespace {

using jhtest::WaitForEvents;

// Counts the pointer events the window gets while it lives.
struct PointerWatch : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        const auto t = e->type();
        seen += t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::TouchBegin
            || t == QEvent::TabletPress;
        return false;
    }
};

struct Keyboard {
    QQuickView* view;

    void key(int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QCoreApplication::sendEvent(view, &release);
        QCoreApplication::processEvents();
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            key(c == QLatin1Char('-') ? Qt::Key_Minus
                    : c.isDigit()     ? Qt::Key_0 + c.digitValue()
                                      : Qt::Key_A + (c.toUpper().unicode() - 'A'),
                QString(c));
    }
    // Tab until the focus is on target (or inside it, for an input); false
    // when a full round of the controls never got there.
    bool tabTo(const ui::Node& target, int limit = 80)
    {
        for (int i = 0; i < limit; ++i) {
            for (QQuickItem* f = view->activeFocusItem(); f; f = f->parentItem())
                if (f == target.item())
                    return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
};

} // namespace

TEST(KeyboardOnly, LogInEnterTheGameAndWalkOneRoom)
{
    jhtest::World world;
    ASSERT_NO_FATAL_FAILURE(jhtest::UseWorld(world));
    app::SceneSwitcher switcher;
    ASSERT_NO_FATAL_FAILURE(jhtest::OpenLaunch(switcher, true));
    auto launch = [&](const char* path) { return jhtest::Launch(switcher, QString::fromLatin1(path)); };

    // The account, made beforehand.
    ASSERT_NO_FATAL_FAILURE(jhtest::RegisterInApp(switcher, world, "keyboard", "tab-and-enter", "13911112222"));
    logininit::login_user.setText(QString());
    logininit::login_pass.setText(QString());

    PointerWatch pointer;
    switcher.view()->installEventFilter(&pointer);
    Keyboard kb{switcher.view()};

    // The world's announcement, if it is up, goes with Esc.
    if (launch("notice").activeSelf()) {
        kb.key(Qt::Key_Escape);
        ASSERT_FALSE(launch("notice").activeSelf());
    }

    // Log in: account, password, Enter on the log-in button.
    ASSERT_TRUE(kb.tabTo(logininit::login_user));
    kb.type(QStringLiteral("keyboard"));
    ASSERT_TRUE(kb.tabTo(logininit::login_pass));
    kb.type(QStringLiteral("tab-and-enter"));
    ASSERT_EQ(logininit::login_pass.text(), QStringLiteral("tab-and-enter"));
    ASSERT_TRUE(kb.tabTo(logininit::login_into));
    kb.key(Qt::Key_Return);

    // A new character: create, confirm, then Enter on its row.
    ui::Node roles = launch("roles");
    ASSERT_TRUE(WaitForEvents([&] { return roles.activeSelf(); }));
    ASSERT_TRUE(kb.tabTo(roles.find("create")));
    kb.key(Qt::Key_Space);
    ASSERT_TRUE(WaitForEvents([&] { return launch("judge").activeSelf(); }));
    ASSERT_TRUE(kb.tabTo(launch("judge/yes")));
    kb.key(Qt::Key_Return);
    ui::Node rows = roles.find("list/Viewport/Content");
    ASSERT_TRUE(WaitForEvents([&] { return rows.childCount() == 1; }));
    ASSERT_TRUE(kb.tabTo(rows.child(0)));
    kb.key(Qt::Key_Return);
    ASSERT_TRUE(WaitForEvents([&] { return switcher.kind() == app::SceneSwitcher::Kind::Game; }, 15000));

    // The new-character screen: sex, face, a drawn name, into the world.
    InIt::Set_Reg_Text_Sleep([](int) { QThread::msleep(2); });
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_gender.activeSelf(); }, 15000));
    ASSERT_TRUE(kb.tabTo(InIt::register_gender.find(QStringLiteral("men"))));
    kb.key(Qt::Key_Return);
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_head.activeSelf(); }, 15000));
    ui::Node faces = InIt::register_head.find(QStringLiteral("Viewport/Content"));
    ASSERT_TRUE(WaitForEvents([&] { return faces.childCount() > 0; }));
    ASSERT_TRUE(kb.tabTo(faces.child(0)));
    kb.key(Qt::Key_Return);
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_name.activeSelf(); }));
    ASSERT_TRUE(kb.tabTo(InIt::register_name.find(QStringLiteral("ran"))));
    kb.key(Qt::Key_Return);
    ASSERT_FALSE(InIt::register_name.find(QStringLiteral("input")).text().isEmpty());
    ASSERT_TRUE(kb.tabTo(InIt::register_name.find(QStringLiteral("Button"))));
    kb.key(Qt::Key_Return);
    ASSERT_TRUE(WaitForEvents([] { return InIt::register_into.activeSelf(); }, 15000));
    ASSERT_TRUE(kb.tabTo(InIt::register_into));
    kb.key(Qt::Key_Return);
    auto inRoom = [] { return InIt::room_rich.valid() && !InIt::room_rich.text().trimmed().isEmpty(); };
    ASSERT_TRUE(WaitForEvents(inRoom, 15000)) << world.log().toStdString();

    // One step with the arrow keys: the first way out that the room has.
    const Mud_Vector2 start = Data::me.Where;
    bool moved = false;
    for (int arrow : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        kb.key(arrow);
        if ((moved = WaitForEvents([&] { return !(Data::me.Where == start); }, 2500)))
            break;
    }
    EXPECT_TRUE(moved) << "no arrow key moved the player from " << start.Coord().toStdString();
    EXPECT_EQ(pointer.seen, 0);
}
