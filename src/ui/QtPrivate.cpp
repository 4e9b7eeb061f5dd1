#include "ui/QtPrivate.h"

#include "ui/AccessibleItems.h"

#include <QAccessible>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQml/private/qqmlproperty_p.h>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>

namespace ui::qtprivate {

namespace {

class SpokenFace : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleQuickItem::state();
        if (isSecretField(item()))
            s.passwordEdit = true;
        return s;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = QAccessibleQuickItem::text(kind);
            if (item()->inherits("QQuickTextInput"))
                return name;
            return withRowSubject(item(), name.trimmed().isEmpty() ? spokenText(item()) : name);
        }
        if (kind == QAccessible::Value && isSecretField(item()))
            return maskedText(item());
        return QAccessibleQuickItem::text(kind);
    }

    QString text(int start, int end) const override
    {
        if (!isSecretField(item()))
            return QAccessibleQuickItem::text(start, end);
        // The clamp matters because mid() takes a length of -1 as "up to the end": start 3 with
        // end 2 must give nothing, not the rest of the mask.
        return maskedText(item()).mid(start, qMax(0, end - start));
    }

    int characterCount() const override
    {
        // Has to be the mask's length, since readers use this count to choose the ranges they ask
        // for.
        return isSecretField(item()) ? int(maskedText(item()).size()) : QAccessibleQuickItem::characterCount();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (!isSecretField(item()))
            return QAccessibleQuickItem::textAtOffset(offset, type, start, end);
        // A mask has no words or lines, so for every boundary other than a character it counts as
        // one unit, requested with -1.
        return masked(type == QAccessible::CharBoundary ? offset : -1, start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (!isSecretField(item()))
            return QAccessibleQuickItem::textBeforeOffset(offset, type, start, end);
        return masked(type == QAccessible::CharBoundary ? offset - 1 : -2, start, end);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (!isSecretField(item()))
            return QAccessibleQuickItem::textAfterOffset(offset, type, start, end);
        // Nothing follows a mask taken as one unit, so -2 selects the empty answer.
        return masked(type == QAccessible::CharBoundary ? offset + 1 : -2, start, end);
    }

private:
    // The mask's character at, the whole mask for -1, nothing otherwise.
    QString masked(int at, int* start, int* end) const
    {
        const QString mask = maskedText(item());
        if (at == -1) {
            *start = 0;
            *end = int(mask.size());
            return mask;
        }
        // With a mask of four characters, 2 yields the range 2 to 3, while 4 is past the end and
        // yields an empty string with both bounds -1.
        if (at < 0 || at >= mask.size()) {
            *start = *end = -1;
            return {};
        }
        *start = at;
        *end = at + 1;
        return mask.mid(at, 1);
    }
};

} // namespace

bool isAccessible(const QQuickItem* item) { return QQuickItemPrivate::get(item)->isAccessible; }

bool ignoredByReaders(const QQuickItem* item)
{
    // This lookup does not create the attached object, so merely asking leaves the item unchanged;
    // an item without one counts as not ignored.
    const auto* attached = QQuickAccessibleAttached::attachedProperties(item);
    return attached && attached->ignored();
}

QString declaredName(const QQuickItem* item)
{
    const auto* attached = QQuickAccessibleAttached::attachedProperties(item);
    return attached && attached->wasNameExplicitlySet() ? attached->name() : QString();
}

void exposeAs(QQuickItem* item, int role)
{
    auto* attached = qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, true));
    // A role that is already set wins, whether it came from QML or from an earlier call.
    if (attached && attached->role() == QAccessible::NoRole)
        attached->setRole(QAccessible::Role(role));
}

// Each call allocates a new interface and keeps no pointer to it, so ownership passes to the
// receiver.
QAccessibleInterface* spokenFace(QQuickItem* item) { return new SpokenFace(item); }

void notifyPlatform(QAccessibleEvent* event)
{
    if (!QAccessible::isActive())
        return;
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
}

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
    // True says that the property exists, not that it had a binding.
    return true;
}

bool writeUnbound(QObject* object, const char* property, const QVariant& value, bool& written)
{
    QQmlProperty prop(object, QString::fromLatin1(property));
    if (!prop.isValid())
        return false;
    QQmlPropertyPrivate::removeBinding(prop);
    written = prop.write(value);
    return true;
}

void polishWindow(QQuickWindow* window)
{
    if (window)
        QQuickWindowPrivate::get(window)->polishItems();
}

} // namespace ui::qtprivate
