#include "world/MapKeys.h"

#include "ui/KeyboardNav.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

MapKeys::MapKeys(StepFn step) : mStep(std::move(step))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

MapKeys::~MapKeys()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QString MapKeys::Direction(const QKeyEvent& event)
{
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    struct Entry { int key; bool keypadOnly; const char* command; };
    // Keypad digits with Num Lock on, their cursor keys with it off.
    static constexpr Entry kKeys[] = {
        {Qt::Key_8, true, "north"},     {Qt::Key_2, true, "south"},
        {Qt::Key_4, true, "west"},      {Qt::Key_6, true, "east"},
        {Qt::Key_7, true, "northwest"}, {Qt::Key_9, true, "northeast"},
        {Qt::Key_1, true, "southwest"}, {Qt::Key_3, true, "southeast"},
        {Qt::Key_Home, true, "northwest"}, {Qt::Key_PageUp, true, "northeast"},
        {Qt::Key_End, true, "southwest"},  {Qt::Key_PageDown, true, "southeast"},
        {Qt::Key_Up, false, "north"},   {Qt::Key_Down, false, "south"},
        {Qt::Key_Left, false, "west"},  {Qt::Key_Right, false, "east"},
    };
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    for (const Entry& e : kKeys)
        if (e.key == event.key() && (keypad || !e.keypadOnly))
            return QString::fromLatin1(e.command);
    return {};
}

namespace {

// Typing, or going from cell to cell of a grid.
bool focusTakesKeys(QObject* window)
{
    const QObject* focus = static_cast<QWindow*>(window)->focusObject();
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit") || ui::isGridCell(focus));
}

} // namespace

bool MapKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the filter once for its window and again for each
    // item it is delivered to; the window's copy is the one taken.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat() || focusTakesKeys(watched))
        return false;
    const QString direction = Direction(*key);
    if (direction.isEmpty())
        return false;
    mStep(direction);
    return true;
}
