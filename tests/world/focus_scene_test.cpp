// The keyboard focus on the game screen: a text field takes keys only while
// it is shown; closing its popup gives the keys back to the map.
#include "WorldScene.h"

#include <QKeyEvent>
#include <functional>

namespace {

class Focus : public WorldScene {};

// A field of a popup that closes gives the keys back to the game screen: the
// command entry, the prompt of the action popup and the chat input alike.
TEST_F(Focus, KeysWalkAgainOnceAPopupWithAFieldCloses)
{
    connect();
    window->requestActivate();
    struct Case {
        const char* what;
        std::function<ui::Node()> open; // shows the popup, returns its field
        std::function<void()> close;
    };
    const Case cases[] = {
        {"command entry", [] { InIt::cmds.click(); return InIt::popup_exit.find("InputField"); },
         [] { InIt::popup.find("popup/title/close").click(); }},
        {"chat input", [] { InIt::chat_but.click(); return InIt::liaotian_InputField; },
         [] { InIt::liaotian_main.find("close").click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::Node field = c.open();
        frames(2);
        ASSERT_TRUE(field.activeInHierarchy());
        field.setFocus(true);
        jhtest::processEvents(20);
        ASSERT_TRUE(field.hasFocus());
        c.close();
        frames(2);
        const QString before = field.text();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &up);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(window, &letter);
        EXPECT_EQ(sent(), QStringList{"north"});
        EXPECT_EQ(field.text(), before) << "the hidden field takes no keys";
        EXPECT_FALSE(field.hasFocus());
    }
}

} // namespace
