#include "combat/FightKeys.h"

#include "combat/Fight.h"

#include <QGuiApplication>
#include <QKeyEvent>

FightKeys::FightKeys(Fight* fight) : mFight(fight)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

FightKeys::~FightKeys()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

int FightKeys::SkillIndex(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    return event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9 ? event.key() - Qt::Key_1 : -1;
}

namespace {

bool typingIntoText()
{
    QObject* focus = QGuiApplication::focusObject();
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}

} // namespace

bool FightKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Taken from the window's copy of the press, before the walking keys see
    // it: the fight screen covers the map, so its digits are the skills'.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType() || !mFight->Showing())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat() || typingIntoText())
        return false;
    if (key->key() == Qt::Key_Escape) {
        mFight->Press_Taopao();
        return true;
    }
    const int index = SkillIndex(*key);
    if (index < 0)
        return false;
    mFight->Press_Skill(index);
    return true;
}
