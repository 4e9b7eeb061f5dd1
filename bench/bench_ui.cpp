// Toolkit costs: cloning a list row, converting a line of game markup.
#include <benchmark/benchmark.h>

#include "ui/Node.h"
#include "ui/RichText.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {

// A row template of 10 nodes (the row and 9 descendants), as list panels use.
const char* const kScene = R"(
import QtQuick
import Jianghu.Ui
Item {
    width: 720; height: 1280
    Column { objectName: "list"; width: 720 }
    Template { objectName: "row"
        Item { width: 720; height: 80
            Rectangle { anchors.fill: parent; color: "#f6ead2" }
            Image { objectName: "Image"; width: 64; height: 64 }
            Text { objectName: "name"; x: 80; text: "name"; font.pixelSize: 24 }
            Text { objectName: "desc"; x: 80; y: 40; text: "desc"; font.pixelSize: 18 }
            Text { objectName: "level"; x: 400; text: "1"; font.pixelSize: 18 }
            JButton { objectName: "go"; x: 560; width: 140; height: 60 }
        } }
})";

// Member order matters here: members are destroyed in reverse, so the window and the items it owns
// go away before the engine that created them.
struct Fixture {
    Fixture()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine);
        c.setData(kScene, QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root)
            qFatal("bench scene: %s", qPrintable(c.errorString()));
        root->setParentItem(window.contentItem());
        // setParentItem() only places the scene in the visual tree. This second call gives the
        // window's content item QObject ownership, so root needs no delete of its own.
        root->setParent(window.contentItem());
    }
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
};

// Counts the item itself plus its visual descendants by recursion, so a leaf gives 1. QML objects
// that are not items are not counted.
int countNodes(QQuickItem* item)
{
    int n = 1;
    for (QQuickItem* c : item->childItems())
        n += countNodes(c);
    return n;
}

void BM_CloneRow(benchmark::State& state)
{
    Fixture f;
    ui::Node root(f.root);
    ui::Node templ = root.find(QStringLiteral("row"));
    ui::Node list = root.find(QStringLiteral("list"));
    int nodes = 0;
    for (auto _ : state) {
        ui::Node row = ui::clone(templ, list);
        benchmark::DoNotOptimize(row.item());
        // Counting and destroying the clone happen with the clock stopped, so the result covers
        // ui::clone() alone.
        state.PauseTiming();
        nodes = countNodes(row.item());
        row.destroy();
        // No event loop runs in this benchmark, so deferred deletions are delivered by hand.
        // Otherwise they would stay queued and old rows could pile up under the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["nodes_per_row"] = nodes;
}
BENCHMARK(BM_CloneRow)->Unit(benchmark::kMicrosecond);

void BM_RichTextLine(benchmark::State& state)
{
    const QString line = QStringLiteral(
        "<#821A1A>【闲聊】</color><link=look 1024><u>王五</u></link>：今天<b>天气</b>不错"
        "<sprite name=12>，一起去<#88ff00>扬州</color>吧！ & <不是标签>");
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::RichText::toStyled(line));
    // size() counts UTF-16 units of two bytes each, hence the factor 2.
    state.SetBytesProcessed(state.iterations() * line.size() * 2);
}
BENCHMARK(BM_RichTextLine);

} // namespace
