#pragma once
// Loading a scene file into the app's window and taking it away again.
#include <QString>

class QQuickItem;
class QQuickView;

namespace app {

// Sets the window's scene to qrc:/qt/qml/Jianghu/<name>.qml; the root item,
// or null with the QML errors logged.
QQuickItem* loadSceneFile(QQuickView* view, const QString& name);
// Removes the scene from the window (its items are deleted).
void unloadSceneFile(QQuickView* view);

} // namespace app
