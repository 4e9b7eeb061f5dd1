#pragma once
// A small scene from inline QML (Jianghu.Ui imported) in an offscreen
// window, for the tests of the toolkit and of the core's node helpers.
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

namespace jhtest {

class InlineScene {
public:
    // show: the window is shown (as the toolkit tests want for input).
    explicit InlineScene(const QByteArray& body, QSizeF size = {720, 1280}, bool show = true)
    {
        QQmlComponent c(&engine());
        c.setData("import QtQuick\nimport Jianghu.Ui\n" + body, QUrl(QStringLiteral("qrc:/jhtest/Scene.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root) {
            ADD_FAILURE() << c.errorString().toStdString();
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(size.toSize());
        root->setParentItem(window->contentItem());
        root->setParent(window->contentItem());
        root->setSize(size);
        if (show)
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

} // namespace jhtest
