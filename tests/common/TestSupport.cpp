/*
 * Gives the test binaries their folders, one QML engine, scenes shown in a window, an event pump
 * and a check for controls without an accessible name. Scenes are built through the shared engine,
 * so its QML singletons live on from one scene to the next. The accessibility check walks the
 * visible item tree and collects paths of object names.
 */
#include "common/TestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace jhtest {

QString sourceDir()
{
    QByteArray env = qgetenv("JH_SOURCE_DIR");
#ifdef JH_SOURCE_DIR
    // The compiled-in path is only the fallback: a non-empty environment variable wins.
    if (env.isEmpty())
        return QStringLiteral(JH_SOURCE_DIR);
#endif
    return QString::fromLocal8Bit(env);
}

QString tempDir()
{
    // QTemporaryDir deletes its folder when destroyed, so the objects are kept here to outlive the
    // call.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

QQmlEngine& engine()
{
    static QQmlEngine* e = [] {
        auto* eng = new QQmlEngine;
        eng->addImportPath(QStringLiteral("qrc:/qt/qml"));
        return eng;
    }();
    return *e;
}

QQuickItem* loadScene(const QString& name, QQuickWindow** windowOut)
{
    QQmlComponent component(&engine(), QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/%1.qml").arg(name)));
    QObject* obj = component.create();
    if (!obj) {
        for (const auto& e : component.errors())
            std::fprintf(stderr, "QML: %s\n", qPrintable(e.toString()));
        return nullptr;
    }
    auto* window = new QQuickWindow;
    window->resize(720, 1280);
    auto* root = qobject_cast<QQuickItem*>(obj);
    if (!root) {
        delete obj;
        delete window;
        return nullptr;
    }
    // Sets only the visual parent: the window shows the root but does not become its QObject
    // owner.
    root->setParentItem(window->contentItem());
    root->setSize(QSizeF(720, 1280));
    window->show();
    if (windowOut)
        *windowOut = window;
    return root;
}

void processEvents(int ms)
{
    QElapsedTimer t;
    t.start();
    // Tests the time after the pass, so ms = 0 still handles pending events once.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (t.elapsed() < ms);
}

namespace {

bool isControl(const QQuickItem* item)
{
    return item->metaObject()->indexOfSignal("clicked()") >= 0 || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit");
}

void unnamed(QQuickItem* item, const QString& path, QStringList& out)
{
    if (!item->isVisible())
        return;
    // An item without an object name adds no step: a named "b" inside an unnamed item under "/a"
    // is reported as "/a/b".
    const QString here = item->objectName().isEmpty() ? path : path + QLatin1Char('/') + item->objectName();
    if (isControl(item)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        const bool named = face && !face->text(QAccessible::Name).trimmed().isEmpty()
            && face->role() != QAccessible::NoRole && face->role() != QAccessible::Client;
        if (!named)
            out << here;
    }
    for (QQuickItem* child : item->childItems())
        unnamed(child, here, out);
}

} // namespace

QStringList unnamedControls(QQuickItem* item, const QString& path)
{
    QStringList out;
    if (item)
        unnamed(item, path, out);
    return out;
}

} // namespace jhtest
