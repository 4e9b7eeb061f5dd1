#pragma once
// Builds a small scene from inline QML (with Jianghu.Ui imported) in an
// offscreen window, for the toolkit tests.
#include "common/TestSupport.h"
#include "ui/Node.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

class Scene {
public:
    explicit Scene(const QByteArray& body, QSizeF size = {720, 1280})
    {
        QQmlComponent c(&jhtest::engine());
        c.setData("import QtQuick\nimport Jianghu.Ui\n" + body, QUrl(QStringLiteral("qrc:/uitest/Scene.qml")));
        QObject* obj = c.create();
        if (!obj) {
            ADD_FAILURE() << c.errorString().toStdString();
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(size.toSize());
        root = qobject_cast<QQuickItem*>(obj);
        root->setParentItem(window->contentItem());
        root->setParent(window->contentItem());
        root->setSize(size);
        window->show();
    }

    ui::Node node() const { return ui::Node(root); }
    ui::Node operator[](const char* path) const { return node().find(QString::fromUtf8(path)); }

    // A mouse press or release sent to the window, as the platform would.
    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton) const
    {
        QMouseEvent ev(type, pos, pos, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &ev);
    }
    void tap(QPointF pos) const
    {
        mouse(QEvent::MouseButtonPress, pos);
        mouse(QEvent::MouseButtonRelease, pos);
    }

    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
};

} // namespace uitest
