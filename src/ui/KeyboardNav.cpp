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

// Shown on the screen: inside every clipping ancestor and of some size.
bool onScreen(const QQuickItem* item)
{
    const QRectF r = sceneRect(item);
    if (r.width() < 1 || r.height() < 1)
        return false;
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->clip() && !sceneRect(p).intersects(r))
            return false;
    return true;
}

void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
        return;
    if (blocksBelow(item))
        out.clear(); // what was painted before it is covered
    if (isControl(item) && onScreen(item)) {
        out.append(item);
        if (!isTextField(item))
            return; // a control's parts are not controls of their own
    }
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

// Rows of the screen from the top, left to right in a row: a control whose
// top is within a row's height of the row's first one joins that row.
void readingOrder(QList<QQuickItem*>& items)
{
    constexpr qreal kRow = 24;
    std::stable_sort(items.begin(), items.end(),
                     [](QQuickItem* a, QQuickItem* b) { return sceneRect(a).top() < sceneRect(b).top(); });
    QList<QQuickItem*> ordered;
    for (qsizetype start = 0; start < items.size();) {
        const qreal rowTop = sceneRect(items[start]).top();
        qsizetype end = start;
        while (end < items.size() && sceneRect(items[end]).top() < rowTop + kRow)
            ++end;
        QList<QQuickItem*> row = items.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [](QQuickItem* a, QQuickItem* b) { return sceneRect(a).left() < sceneRect(b).left(); });
        ordered += row;
        start = end;
    }
    items = ordered;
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
        mShowFrame = true;
        order[next]->forceActiveFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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

QList<QQuickItem*> tabOrder(QQuickWindow* window)
{
    QList<QQuickItem*> out;
    if (!window)
        return out;
    for (QQuickItem* child : window->contentItem()->childItems())
        if (child->objectName() != QLatin1String("focus_frame"))
            collect(child, out);
    readingOrder(out);
    return out;
}

} // namespace ui
