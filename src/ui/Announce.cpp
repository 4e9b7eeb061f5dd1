/*
 * Hands messages to the screen reader through one QML item whose text each announcement replaces.
 * The functions share one static State: announceIn must have given a window before announce can
 * speak, and the item is created in that window by the first message that needs it.
 */
#include "ui/Announce.h"

#include "ui/Log.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace ui {

namespace {

struct State {
    QPointer<QQuickWindow> window;
    QPointer<QQuickItem> item;
    bool on = true;
    bool failed = false;
    QString last;
};

State& state()
{
    static State s;
    return s;
}

QQuickItem* announcer()
{
    State& s = state();
    if (s.item || s.failed || !s.window)
        return s.item;
    // The window's first scene lends its engine. With no scene yet this gives up without setting
    // failed, so the next announcement tries again.
    const QList<QQuickItem*> scenes = s.window->contentItem()->childItems();
    QQmlEngine* engine = scenes.isEmpty() ? nullptr : qmlEngine(scenes.first());
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Ui/Announcer.qml")));
    s.item = qobject_cast<QQuickItem*>(component.create());
    if (!s.item) {
        s.failed = true;
        qCWarning(lcUi) << "announcer:" << component.errorString();
        return nullptr;
    }
    // The window owns the item from here on, and the QPointer turns null when the window is
    // destroyed.
    s.item->setParent(s.window);
    s.item->setParentItem(s.window->contentItem());
    return s.item;
}

QString plain(const QString& text)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tags).simplified();
}

} // namespace

void announceIn(QQuickWindow* window)
{
    State& s = state();
    if (s.window == window)
        return;
    // The item lives in the old window's scene. Clearing failed below gives the new window its own
    // try.
    delete s.item;
    s.window = window;
    s.failed = false;
}

void setAnnouncing(bool on) { state().on = on; }
bool announcing() { return state().on; }

void announce(const QString& text)
{
    State& s = state();
    const QString said = plain(text);
    if (!s.on || said.isEmpty())
        return;
    QQuickItem* item = announcer();
    if (!item)
        return;
    s.last = said;
    item->setProperty("text", said);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(item, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString lastAnnouncement() { return state().last; }

} // namespace ui
