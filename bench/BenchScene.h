#pragma once
// The game scene (Main.qml) in an offscreen 720x1280 window for a benchmark:
// the registry filled, a data folder of its own, and the frame loop draining
// the two action queues as the game does. A benchmark's scene derives from
// it and makes its panels in its constructor; they go before the scene.
#include "core/InIt.h"
#include "core/Settings.h"
#include "ui/FrameLoop.h"
#include "ui/Node.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct BenchScene {
    BenchScene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Main.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root)
            qFatal("game scene: %s", qPrintable(c.errorString()));
        window.resize(720, 1280);
        root->setParentItem(window.contentItem());
        window.show();
        InIt::Obtain(ui::Node(root));
        Settings::SetDataDir(dir.path());
        auto& loop = ui::FrameLoop::instance();
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    }
    ~BenchScene() { delete root; }
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // One frame rendered as the screen would show it.
    void paint()
    {
        const QImage image = window.grabWindow();
        benchmark::DoNotOptimize(image.constBits());
    }

    QTemporaryDir dir;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
};
