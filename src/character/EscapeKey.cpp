#include "character/EscapeKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

EscapeKey::EscapeKey(std::vector<Panel> frontToBack) : mPanels(std::move(frontToBack))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

EscapeKey::~EscapeKey()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool EscapeKey::CloseTop()
{
    for (const Panel& p : mPanels)
        if (p.node && p.node.activeInHierarchy()) {
            p.close();
            return true;
        }
    return false;
}

bool EscapeKey::eventFilter(QObject* watched, QEvent* event)
{
    // Taken once, from the window's copy of the key press.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->isAutoRepeat())
        return false;
    return CloseTop(); // in a text field too: Esc there means "cancel"
}
