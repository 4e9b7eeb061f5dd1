#pragma once
// Checks that a tap belongs to the topmost control under it: finds where a
// control of an upper layer covers a control of a lower one the most, taps
// there through the window as the platform would, and counts the clicks of
// both.
#include "ui/Node.h"

#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <memory>
#include <utility>

namespace jhtest {

// Visible controls (items with a clicked() signal) under root.
inline QList<ui::Node> Controls(const ui::Node& root)
{
    QList<ui::Node> out;
    if (!root.activeInHierarchy())
        return out;
    if (root.item()->metaObject()->indexOfSignal("clicked()") >= 0 && !root.size().isEmpty())
        out << root;
    for (const ui::Node& c : root.children())
        out << Controls(c);
    return out;
}

// The part of n on screen: cut by every clipping ancestor.
inline QRectF ShownRect(const ui::Node& n)
{
    QRectF r = n.item()->mapRectToScene(QRectF(QPointF(0, 0), n.size()));
    for (QQuickItem* p = n.item()->parentItem(); p; p = p->parentItem())
        if (p->clip())
            r &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    return r;
}

inline void TapAt(QQuickWindow* window, QPointF at)
{
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

struct TapResult {
    bool covered = false; // some lower control lies under an upper one
    QString upper, lower; // their names
    int upperClicks = 0, lowerClicks = 0;
};

// Taps where a control under upperRoot covers one under lowerRoot (outside
// upperRoot) the most.
inline TapResult TapCovered(QQuickWindow* window, const ui::Node& upperRoot, const ui::Node& lowerRoot)
{
    TapResult result;
    ui::Node up, low;
    qreal best = 0;
    for (const ui::Node& u : Controls(upperRoot))
        for (const ui::Node& l : Controls(lowerRoot)) {
            bool inside = false;
            for (ui::Node p = l; p.valid() && !inside; p = p.parent())
                inside = p == upperRoot;
            const QRectF r = ShownRect(u) & ShownRect(l);
            if (!inside && r.width() * r.height() > best) {
                best = r.width() * r.height();
                up = u;
                low = l;
            }
        }
    if (best == 0)
        return result;
    result.covered = true;
    result.upper = up.name();
    result.lower = low.name();
    // The counters outlive this call: the controls keep their actions.
    auto counts = std::make_shared<std::pair<int, int>>();
    up.onClick([counts] { ++counts->first; });
    low.onClick([counts] { ++counts->second; });
    TapAt(window, (ShownRect(up) & ShownRect(low)).center());
    result.upperClicks = counts->first;
    result.lowerClicks = counts->second;
    return result;
}

} // namespace jhtest
