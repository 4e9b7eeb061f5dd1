#include "ui/QtPrivate.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/private/qqmlproperty_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>

namespace ui::qtprivate {

bool explicitVisible(const QQuickItem* item)
{
    return QQuickItemPrivate::get(item)->explicitVisible;
}

bool polishPending(const QQuickItem* item)
{
    return QQuickItemPrivate::get(item)->polishScheduled;
}

bool removeBinding(QObject* object, const char* property)
{
    QQmlProperty prop(object, QString::fromLatin1(property));
    if (!prop.isValid())
        return false;
    QQmlPropertyPrivate::removeBinding(prop);
    return true;
}

void polishWindow(QQuickWindow* window)
{
    if (window)
        QQuickWindowPrivate::get(window)->polishItems();
}

} // namespace ui::qtprivate
