#pragma once
// The only bridge to Qt's private headers (QtQuick/QtQml private). Everything
// that needs item internals goes through these few functions.
class QObject;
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
// Lays out every item of the window that asked for it.
void polishWindow(QQuickWindow* window);

} // namespace ui::qtprivate
