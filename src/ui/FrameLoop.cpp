#include "ui/FrameLoop.h"

#include "ui/Announce.h"
#include "ui/FocusGuard.h"
#include "ui/KeyboardNav.h"
#include "ui/Log.h"
#include "ui/QtPrivate.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <map>
#include <vector>

namespace ui {

struct FrameLoop::Impl {
    // Held as a QWindow: while it is destroyed it still sends events (Hide),
    // and by then it is no longer a QQuickWindow.
    QPointer<QWindow> window;
    std::function<void()> begin;
    std::function<void()> end;
    std::map<int, std::function<void()>> watchers;
    int nextWatcherId = 1;

    int targetFps = 40;
    bool background = false;    // in effect: the app's state or the window's
    bool appBackground = false; // suspended or hidden app
    bool windowAway = false;    // the window minimised or no longer exposed
    bool windowSeen = false;    // exposed once: before that it is not "away"
    QTimer* timer = nullptr;

    QElapsedTimer elapsed;
    Clock clock;

    std::uint64_t frames = 0;
    bool inFrame = false;
    bool inEndPhase = false;

    std::vector<std::function<void()>> nextFrame;
    std::vector<std::function<void()>> endOfFrame;
    std::vector<std::function<void()>> endOfNextFrame; // asked for during the end phase
    struct Timed {
        std::uint64_t askedInFrame;
        std::function<void()> fn;
    };
    std::multimap<std::int64_t, Timed> timed;
};

namespace {

void runAll(std::vector<std::function<void()>>& list, const char* what)
{
    std::vector<std::function<void()>> now;
    now.swap(list);
    for (const auto& fn : now)
        guarded(fn, what);
}

bool isBackground(Qt::ApplicationState s)
{
    // Inactive (no focus on a desktop) still counts as the foreground.
    return s == Qt::ApplicationSuspended || s == Qt::ApplicationHidden;
}

} // namespace

FrameLoop& FrameLoop::instance()
{
    static FrameLoop* loop = new FrameLoop;
    return *loop;
}

FrameLoop::FrameLoop() : d(new Impl)
{
    d->elapsed.start();
    d->timer = new QTimer(this);
    d->timer->setTimerType(Qt::PreciseTimer);
    connect(d->timer, &QTimer::timeout, this, &FrameLoop::step);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { setBackground(isBackground(s)); });
    }
}

// A desktop window counts as the background while minimised or not exposed
// (covered, on another desktop), once it has been shown at all.
bool FrameLoop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::Show:
        if (watched == d->window)
            windowChanged(); // Qt has updated the window's state before it tells

        break;
    default:
        break;
    }
    return false;
}

void FrameLoop::windowChanged()
{
    QWindow* w = d->window;
    if (!w)
        return;
    const bool exposed = w->isExposed();
    d->windowSeen = d->windowSeen || exposed;
    d->windowAway = d->windowSeen && (!exposed || (w->windowStates() & Qt::WindowMinimized));
    applyBackground();
}

void FrameLoop::setWindow(QQuickWindow* window)
{
    if (d->window && d->window != window)
        d->window->removeEventFilter(this);
    d->windowSeen = false;
    d->windowAway = false;
    d->window = window;
    if (window) {
        window->installEventFilter(this);
        windowChanged();
    }
    applyBackground();
    guardFocus(window); // the scenes' windows: keys never stay with a hidden field
    guideKeys(window);
    announceIn(window);
}
void FrameLoop::setBeginOfFrame(std::function<void()> fn) { d->begin = std::move(fn); }
void FrameLoop::setEndOfFrame(std::function<void()> fn) { d->end = std::move(fn); }

int FrameLoop::addWatcher(std::function<void()> fn)
{
    const int id = d->nextWatcherId++;
    d->watchers.emplace(id, std::move(fn));
    return id;
}

void FrameLoop::removeWatcher(int id) { d->watchers.erase(id); }

void FrameLoop::setTargetFrameRate(int fps)
{
    d->targetFps = std::max(1, fps);
    const int effective = d->background ? 1 : d->targetFps;
    d->timer->setInterval(1000 / effective);
}

void FrameLoop::setBackground(bool background)
{
    d->appBackground = background;
    applyBackground();
}

void FrameLoop::applyBackground()
{
    const bool background = d->appBackground || d->windowAway;
    const bool changed = d->background != background;
    d->background = background;
    setTargetFrameRate(d->targetFps);
    if (changed)
        emit backgroundChanged(background);
}

bool FrameLoop::background() const { return d->background; }

int FrameLoop::targetFrameRate() const { return d->background ? 1 : d->targetFps; }

void FrameLoop::start()
{
    setTargetFrameRate(d->targetFps);
    d->timer->start();
}

void FrameLoop::stop() { d->timer->stop(); }
bool FrameLoop::running() const { return d->timer->isActive(); }

void FrameLoop::step()
{
    if (d->inFrame) {
        qCWarning(lcUi) << "frame step inside a frame ignored";
        return;
    }
    d->inFrame = true;
    ++d->frames;
    d->endOfFrame.insert(d->endOfFrame.end(), std::make_move_iterator(d->endOfNextFrame.begin()),
                         std::make_move_iterator(d->endOfNextFrame.end()));
    d->endOfNextFrame.clear();
    // Waits asked for during this frame's own work belong to the next frame.
    std::vector<std::function<void()>> thisFrame;
    thisFrame.swap(d->nextFrame);

    guarded(d->begin, "begin of frame");
    // Watchers may add or remove watchers: walk the ids present now.
    std::vector<int> ids;
    ids.reserve(d->watchers.size());
    for (const auto& [id, fn] : d->watchers)
        ids.push_back(id);
    for (int id : ids) {
        auto it = d->watchers.find(id);
        if (it != d->watchers.end()) {
            auto fn = it->second; // a watcher may remove itself
            guarded(fn, "frame watcher");
        }
    }
    // Tasks waiting for this frame or for a time now reached.
    runAll(thisFrame, "frame task");
    const std::int64_t now = nowMs();
    std::vector<std::function<void()>> due;
    for (auto it = d->timed.begin(); it != d->timed.end() && it->first <= now;) {
        if (it->second.askedInFrame < d->frames) {
            due.push_back(std::move(it->second.fn));
            it = d->timed.erase(it);
        } else {
            ++it;
        }
    }
    runAll(due, "frame task");

    qtprivate::polishWindow(qobject_cast<QQuickWindow*>(d->window.data()));
    guarded(d->end, "end of frame");

    d->inEndPhase = true;
    runAll(d->endOfFrame, "end-of-frame task");
    d->inEndPhase = false;
    d->inFrame = false;
    emit frameDone();
}

std::uint64_t FrameLoop::frameCount() const { return d->frames; }

void FrameLoop::setClock(Clock clock) { d->clock = std::move(clock); }

std::int64_t FrameLoop::nowMs() const
{
    return d->clock ? d->clock() : d->elapsed.elapsed();
}

void FrameLoop::atNextFrame(std::function<void()> resume) { d->nextFrame.push_back(std::move(resume)); }

void FrameLoop::atEndOfFrame(std::function<void()> resume)
{
    (d->inEndPhase ? d->endOfNextFrame : d->endOfFrame).push_back(std::move(resume));
}

void FrameLoop::atTime(std::int64_t dueMs, std::function<void()> resume)
{
    d->timed.emplace(dueMs, Impl::Timed{d->frames, std::move(resume)});
}

} // namespace ui
