#pragma once
// A small scene from inline QML (Jianghu.Ui imported) in an offscreen window.
#include "common/TestSupport.h"
#include "ui/Node.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace coretest {

class Scene {
public:
    explicit Scene(const QByteArray& body)
    {
        QQmlComponent c(&jhtest::engine());
        c.setData("import QtQuick\nimport Jianghu.Ui\n" + body, QUrl(QStringLiteral("qrc:/coretest/Scene.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root) {
            ADD_FAILURE() << c.errorString().toStdString();
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(720, 1280);
        root->setParentItem(window->contentItem());
        root->setParent(window->contentItem());
        root->setSize({720, 1280});
    }

    ui::Node node() const { return ui::Node(root); }
    ui::Node operator[](const char* path) const { return node().find(QString::fromUtf8(path)); }

    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
};

} // namespace coretest
