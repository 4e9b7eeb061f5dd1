/*
 * Watches mouse and touch events on their way to a window and reduces them to a single stream of
 * presses and releases for registered callbacks. The event filter picks out the transitions that
 * count, and dispatch records state and position before running the callbacks of that kind. The
 * filter returns false throughout, so observing an event never withholds it from the items.
 */
#include "ui/Pointer.h"

#include "ui/Log.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <vector>

namespace ui {

Pointer& Pointer::instance()
{
    static Pointer* p = new Pointer;
    return *p;
}

Pointer::Pointer()
{
    // The filter is installed only here, so the first call of instance() has to come after the
    // application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

int Pointer::onPress(Callback cb)
{
    mCallbacks.emplace(mNextId, Entry{true, std::move(cb)});
    return mNextId++;
}

int Pointer::onRelease(Callback cb)
{
    mCallbacks.emplace(mNextId, Entry{false, std::move(cb)});
    return mNextId++;
}

void Pointer::remove(int id) { mCallbacks.erase(id); }

void Pointer::dispatch(bool press, const QPointF& pos)
{
    mDown = press;
    mLast = pos;
    // Callbacks are copied out before any runs, so one may register or remove others without
    // disturbing the map walk. One removed meanwhile still runs this time.
    std::vector<Callback> run;
    for (const auto& [id, e] : mCallbacks)
        if (e.press == press)
            run.push_back(e.cb);
    for (const Callback& cb : run)
        guarded([&] { cb(pos); }, "pointer callback");
}

bool Pointer::eventFilter(QObject* watched, QEvent* event)
{
    // Only events addressed to a window: items get their own copies later.
    if (!qobject_cast<QQuickWindow*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QInputDevice* dev = me->device();
        if ((dev && dev->type() == QInputDevice::DeviceType::TouchScreen) || me->button() != Qt::LeftButton)
            break; // touches are handled as touches
        const bool press = event->type() == QEvent::MouseButtonPress;
        // Repeats of the current state are dropped, such as a mouse press while a finger is
        // already down.
        if (press != mDown)
            dispatch(press, me->scenePosition());
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* te = static_cast<QTouchEvent*>(event);
        for (const QEventPoint& p : te->points()) {
            // One finger is followed at a time, with -1 meaning none. A second finger landing
            // meanwhile has another id and matches neither branch.
            if (mTouchId < 0 && p.state() == QEventPoint::Pressed) {
                mTouchId = p.id();
                dispatch(true, p.scenePosition());
            } else if (p.id() == mTouchId
                       && (p.state() == QEventPoint::Released || event->type() == QEvent::TouchCancel)) {
                mTouchId = -1;
                dispatch(false, p.scenePosition());
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace ui
