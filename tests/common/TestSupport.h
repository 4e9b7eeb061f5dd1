#pragma once
// Helpers shared by the test binaries.
#include <QString>
#include <QStringList>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace jhtest {

// The repository's root (for tests/data and sandbox/world).
QString sourceDir();
// A fresh temporary folder for one test, removed at process exit.
QString tempDir();
// The one engine of the test binary, with the Jianghu modules importable.
QQmlEngine& engine();
// Load qrc:/qt/qml/Jianghu/<name>.qml into a new offscreen window (720 x 1280);
// returns its root item, or null with the QML errors printed.
QQuickItem* loadScene(const QString& name, QQuickWindow** windowOut = nullptr);
// Process pending events for up to ms milliseconds, or until done() holds.
void processEvents(int ms = 0);
// The controls (items with clicked(), text fields) shown under item that give
// a screen reader no name or no role, as paths of object names from path.
QStringList unnamedControls(QQuickItem* item, const QString& path);

} // namespace jhtest
