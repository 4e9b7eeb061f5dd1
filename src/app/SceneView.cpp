/*
 * Loads a scene from the built-in resources, which finishes within setSource(), so errors and root
 * item can be read right after it; a failed load is undone before null is returned.
 */
#include "app/SceneView.h"

#include "app/Log.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace app {

QQuickItem* loadSceneFile(QQuickView* view, const QString& name)
{
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/%1.qml").arg(name)));
    const auto errors = view->errors();
    for (const auto& e : errors)
        qCWarning(lcApp).noquote() << "scene" << name << ":" << e.toString();
    if (!errors.isEmpty() || !view->rootObject()) {
        unloadSceneFile(view);
        return nullptr;
    }
    return view->rootObject();
}

void unloadSceneFile(QQuickView* view)
{
    view->setSource(QUrl());
    // The engine outlives the scene, so its leftover script objects are collected now.
    view->engine()->collectGarbage();
}

} // namespace app
