#include "ui/KeyboardNav.h"

#include "ui/Log.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace ui {

namespace {

bool isTextField(const QQuickItem* item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// A control: something that is pressed (a clicked() signal) or typed into.
bool isControl(const QQuickItem* item)
{
    return item->metaObject()->indexOfSignal("clicked()") >= 0 || isTextField(item);
}

// A layer that takes the taps of everything below it (a panel's backdrop).
bool blocksBelow(const QQuickItem* item) { return item->property("blocksBelow").toBool(); }

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool isFlickable(const QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// A panel taller than a wide window moves under its sheet scroller, a child
// that names it as its "panel" and knows its "room".
bool isScrolledSheet(const QQuickItem* item)
{
    for (const QQuickItem* c : item->childItems())
        if (c->metaObject()->indexOfProperty("room") >= 0 && c->property("panel").value<QQuickItem*>() == item)
            return true;
    return false;
}

// Shown on the screen: inside every clipping ancestor and of some size. What
// a scrolling view or a scrolled sheet holds counts as shown while the view
// is: focus scrolls it in (scrollIntoView, the sheet's scroller).
bool onScreen(const QQuickItem* item)
{
    QRectF r = sceneRect(item);
    if (r.width() < 1 || r.height() < 1)
        return false;
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (isFlickable(p) || isScrolledSheet(p))
            r = sceneRect(p);
        else if (p->clip() && !sceneRect(p).intersects(r))
            return false;
    }
    return true;
}

// A control, or the controls of a scrolling view in their own reading
// order, placed in the order around them where the view is.
struct Entry {
    QRectF at;
    QList<QQuickItem*> items;
};

QList<QQuickItem*> readingOrder(QList<Entry> entries);

void collect(QQuickItem* item, QList<Entry>& out)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
        return;
    if (blocksBelow(item))
        out.clear(); // what was painted before it is covered
    if (isControl(item) && onScreen(item)) {
        out.append({sceneRect(item), {item}});
        if (!isTextField(item))
            return; // a control's parts are not controls of their own
    }
    if (isFlickable(item)) {
        QList<Entry> inner;
        for (QQuickItem* child : item->childItems())
            collect(child, inner);
        if (!inner.isEmpty())
            out.append({sceneRect(item), readingOrder(inner)});
        return;
    }
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

// Rows of the screen from the top, left to right in a row: an entry whose
// top is within a row's height of the row's first one joins that row.
QList<QQuickItem*> readingOrder(QList<Entry> entries)
{
    constexpr qreal kRow = 24;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.at.top() < b.at.top(); });
    QList<QQuickItem*> ordered;
    for (qsizetype start = 0; start < entries.size();) {
        const qreal rowTop = entries[start].at.top();
        qsizetype end = start;
        while (end < entries.size() && entries[end].at.top() < rowTop + kRow)
            ++end;
        QList<Entry> row = entries.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [](const Entry& a, const Entry& b) { return a.at.left() < b.at.left(); });
        for (const Entry& e : row)
            ordered += e.items;
        start = end;
    }
    return ordered;
}

// Scrolls every view holding item so that it is in sight.
void scrollIntoView(QQuickItem* item)
{
    constexpr qreal kMargin = 8;
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!isFlickable(p))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const auto reveal = [p](const char* pos, const char* origin, const char* size, qreal lo, qreal hi,
                                qreal view) {
            const qreal at = p->property(pos).toReal();
            const qreal first = p->property(origin).toReal();
            const qreal last = qMax(first, first + p->property(size).toReal() - view);
            qreal to = at;
            if (lo < at || hi - lo > view)
                to = lo - kMargin;
            else if (hi > at + view)
                to = hi - view + kMargin;
            to = qBound(first, to, last);
            if (!qFuzzyCompare(to + 1, at + 1))
                p->setProperty(pos, to);
        };
        reveal("contentY", "originY", "contentHeight", r.top(), r.bottom(), p->height());
        reveal("contentX", "originX", "contentWidth", r.left(), r.right(), p->width());
        item = p; // an outer view brings this one in sight
    }
}

// A cell of a grid: a control laid out by a Grid, Flow or JGrid.
bool isCell(const QQuickItem* item)
{
    const QQuickItem* p = item->parentItem();
    return p && !isTextField(item) && isControl(item)
        && (p->inherits("QQuickGrid") || p->inherits("QQuickFlow") || p->inherits("ui::CellGrid"));
}

// The neighbour of cell one step along (dx, dy) among the controls of its
// grid; none at an edge. Left and right stay in the cell's row; up and down
// take the nearest row, then the closest column in it.
QQuickItem* neighbour(QQuickItem* cell, int dx, int dy)
{
    const QRectF from = sceneRect(cell);
    const QPointF c = from.center();
    QQuickItem* best = nullptr;
    qreal bestAlong = 0;
    qreal bestAcross = 0;
    for (QQuickItem* other : cell->parentItem()->childItems()) {
        if (other == cell || !isControl(other) || !other->isVisible() || !other->isEnabled())
            continue;
        const QRectF r = sceneRect(other);
        if (r.width() < 1 || r.height() < 1)
            continue;
        const QPointF o = r.center();
        const qreal along = dx != 0 ? (o.x() - c.x()) * dx : (o.y() - c.y()) * dy;
        const qreal across = dx != 0 ? qAbs(o.y() - c.y()) : qAbs(o.x() - c.x());
        if (along < 1 || (dx != 0 && across >= from.height() / 2))
            continue;
        // The nearest line first (rows within half a cell are one line).
        const qreal line = dx != 0 ? from.width() / 2 : from.height() / 2;
        const bool nearer = !best || along < bestAlong - line
            || (qAbs(along - bestAlong) <= line && across < bestAcross);
        if (nearer) {
            best = other;
            bestAlong = along;
            bestAcross = across;
        }
    }
    return best;
}

// The close button of the topmost panel that shows one.
QQuickItem* topClose(QQuickItem* item)
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const QList<QQuickItem*> kids = item->childItems();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it)
        if (QQuickItem* found = topClose(*it))
            return found;
    if (item->objectName() == QLatin1String("close") && isControl(item) && onScreen(item))
        return item;
    return nullptr;
}

// Presses a control as a tap does (a toggle's press() switches it first).
void press(QQuickItem* item)
{
    if (item->metaObject()->indexOfMethod("press()") >= 0)
        QMetaObject::invokeMethod(item, "press");
    else
        QMetaObject::invokeMethod(item, "clicked");
}

class KeyboardNav : public QObject {
public:
    explicit KeyboardNav(QQuickWindow* window) : QObject(window), mWindow(window)
    {
        setObjectName(QStringLiteral("jh_keyboard_nav"));
        window->installEventFilter(this);
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &KeyboardNav::follow);
        connect(window, &QQuickWindow::afterAnimating, this, &KeyboardNav::follow);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            mShowFrame = false;
            follow();
            return false;
        default:
            return false;
        }
    }

private:
    bool key(QKeyEvent* event)
    {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        QQuickItem* focus = mWindow->activeFocusItem();
        const bool typing = focus && isTextField(focus);
        switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            move(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (typing || !focus || !isControl(focus) || !focus->isVisible() || event->isAutoRepeat())
                return false;
            press(focus);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Inside a grid the arrows go from cell to cell; elsewhere they
            // are the game's (walking, the command history).
            if (!focus || !isCell(focus) || !focus->isVisible())
                return false;
            moveInGrid(focus, event->key());
            return true;
        case Qt::Key_Escape:
            if (event->isAutoRepeat())
                return false;
            if (QQuickItem* close = topClose(mWindow->contentItem())) {
                press(close);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    void move(int step)
    {
        const QList<QQuickItem*> order = tabOrder(mWindow);
        if (order.isEmpty())
            return;
        const qsizetype at = order.indexOf(mWindow->activeFocusItem());
        const qsizetype next = at < 0 ? (step > 0 ? 0 : order.size() - 1) : (at + step + order.size()) % order.size();
        focusOn(order[next], step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    void moveInGrid(QQuickItem* cell, int key)
    {
        const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if (QQuickItem* next = neighbour(cell, dx, dy))
            focusOn(next, Qt::OtherFocusReason);
    }

    void focusOn(QQuickItem* item, Qt::FocusReason reason)
    {
        mShowFrame = true;
        scrollIntoView(item);
        item->forceActiveFocus(reason);
        follow();
    }

    QQuickItem* frame()
    {
        if (mFrame || mFrameFailed)
            return mFrame;
        QQmlEngine* engine = qmlEngine(mWindow->contentItem()->childItems().value(0));
        if (!engine)
            return nullptr;
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Ui/FocusFrame.qml")));
        mFrame = qobject_cast<QQuickItem*>(component.create());
        if (!mFrame) {
            mFrameFailed = true;
            qCWarning(lcUi) << "focus frame:" << component.errorString();
            return nullptr;
        }
        mFrame->setParent(this);
        mFrame->setParentItem(mWindow->contentItem());
        return mFrame;
    }

    // The frame sits on the focused control while the keyboard moved there.
    void follow()
    {
        QQuickItem* focus = mWindow->activeFocusItem();
        const bool show = mShowFrame && focus && focus != mWindow->contentItem() && focus->isVisible()
            && isControl(focus);
        if (!show) {
            if (mFrame)
                mFrame->setVisible(false);
            return;
        }
        QQuickItem* f = frame();
        if (!f)
            return;
        const QRectF r = sceneRect(focus).adjusted(-4, -4, 4, 4);
        f->setPosition(r.topLeft());
        f->setSize(r.size());
        f->setVisible(true);
    }

    QQuickWindow* mWindow;
    QPointer<QQuickItem> mFrame;
    bool mFrameFailed = false;
    bool mShowFrame = false;
};

} // namespace

void guideKeys(QQuickWindow* window)
{
    if (window && !window->findChild<KeyboardNav*>(QStringLiteral("jh_keyboard_nav"), Qt::FindDirectChildrenOnly))
        new KeyboardNav(window);
}

bool isGridCell(const QObject* focus)
{
    const auto* item = qobject_cast<const QQuickItem*>(focus);
    return item && isCell(item);
}

QList<QQuickItem*> tabOrder(QQuickWindow* window)
{
    if (!window)
        return {};
    QList<Entry> out;
    for (QQuickItem* child : window->contentItem()->childItems())
        if (child->objectName() != QLatin1String("focus_frame"))
            collect(child, out);
    return readingOrder(out);
}

} // namespace ui
