#pragma once
// The only bridge to Qt's private headers (QtQuick/QtQml private). Everything
// that needs item internals goes through these few functions.
class QObject;
class QVariant;
class QQuickItem;
class QQuickWindow;

namespace ui::qtprivate {

// The item's own visible flag, whatever its ancestors show.
bool explicitVisible(const QQuickItem* item);
// A polish (layout) request is pending on the item.
bool polishPending(const QQuickItem* item);
// Removes a QML binding (old-style or bindable) from a property; grouped names
// ("font.pixelSize") work. Returns false when the property does not exist.
bool removeBinding(QObject* object, const char* property);
// Removes the binding and writes value through one property lookup. Returns
// false when the property does not exist (nothing is written then).
bool writeUnbound(QObject* object, const char* property, const QVariant& value, bool& written);
// Lays out every item of the window that asked for it.
void polishWindow(QQuickWindow* window);

} // namespace ui::qtprivate

class QAccessibleEvent;
class QAccessibleInterface;
class QString;

namespace ui::qtprivate {

// Qt Quick keeps the item in its screen-reader tree (it has Accessible
// properties of its own or an accessible descendant).
bool isAccessible(const QQuickItem* item);
// The item's declaration leaves it out of what a reader hears
// (Accessible.ignored).
bool ignoredByReaders(const QQuickItem* item);
// The Accessible.name the item's declaration gives it (not one Qt Quick
// takes from a Text), empty when none.
QString declaredName(const QQuickItem* item);
// Gives item Accessible properties, with role when it declared none.
void exposeAs(QQuickItem* item, int role);
// Qt Quick's interface for item, with ui::spokenText for a control without a
// name, the row's subject after a control's name (ui::withRowSubject), and a
// secret field (ui::isSecretField) flagged passwordEdit whose text and value
// are ui::maskedText, named all the same.
QAccessibleInterface* spokenFace(QQuickItem* item);
// What QAccessible::updateAccessibility does when no handler is installed:
// the platform's screen-reader bridge hears the event while readers are on.
void notifyPlatform(QAccessibleEvent* event);

} // namespace ui::qtprivate
