#include "ui/Task.h"

#include "ui/FrameLoop.h"
#include "ui/Log.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <exception>
#include <vector>

namespace ui {

namespace {

TaskScope& processScope()
{
    static TaskScope scope;
    return scope;
}

TaskScope* gCurrent = nullptr;
std::unordered_set<const TaskScope*> gLive; // scopes not yet destroyed

// The frame callback that resumes h, if it still may.
std::function<void()> resumer(Task::Handle h)
{
    std::weak_ptr<bool> alive = h.promise().alive;
    return [h, alive] { Task::resume(h, alive); };
}

} // namespace

Task::promise_type::promise_type() : scope(TaskScope::current())
{
    scope->mTasks.insert(Handle::from_promise(*this).address());
}

Task::promise_type::~promise_type()
{
    *alive = false;
    if (scope)
        scope->mTasks.erase(Handle::from_promise(*this).address());
}

void Task::promise_type::unhandled_exception() noexcept
{
    guarded([] { std::rethrow_exception(std::current_exception()); }, "frame task");
}

void Task::resume(Handle h, const std::weak_ptr<bool>& alive)
{
    auto flag = alive.lock();
    if (!flag || !*flag)
        return;
    promise_type& p = h.promise();
    if (p.cancelled)
        return;
    TaskScope* previous = gCurrent;
    TaskScope* mine = p.scope;
    gCurrent = mine;
    p.running = true;
    h.resume(); // may finish and free the frame: p is not used after this
    // Restore, unless the task made another scope current (a scene switch).
    if (gCurrent == mine || (!gCurrent && !gLive.count(mine)))
        gCurrent = gLive.count(previous) ? previous : nullptr;
}

bool Task::suspending(Handle h)
{
    promise_type& p = h.promise();
    p.running = false;
    if (!p.cancelled)
        return true;
    // Cancelled while it ran: free it once the current call stack is left.
    std::weak_ptr<bool> alive = p.alive;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [h, alive] {
        if (auto flag = alive.lock(); flag && *flag)
            h.destroy();
    }, Qt::QueuedConnection);
    return false;
}

TaskScope::TaskScope()
{
    gLive.insert(this);
}

TaskScope::~TaskScope()
{
    cancelAll();
    // Tasks still running (the scope ended from inside one) lose their scope.
    for (void* address : mTasks)
        Task::Handle::from_address(address).promise().scope = nullptr;
    gLive.erase(this);
    if (gCurrent == this)
        gCurrent = nullptr;
}

void TaskScope::makeCurrent()
{
    gCurrent = this;
}

TaskScope* TaskScope::current()
{
    return gCurrent ? gCurrent : &processScope();
}

void TaskScope::cancelAll()
{
    const std::vector<void*> tasks(mTasks.begin(), mTasks.end());
    for (void* address : tasks) {
        if (!mTasks.count(address))
            continue;
        auto h = Task::Handle::from_address(address);
        const bool running = h.promise().running;
        // Marked first: tearing down the frame's locals may emit a signal
        // that would otherwise resume the task mid-destruction.
        h.promise().cancelled = true;
        if (!running)
            h.destroy(); // a running one is freed at its next co_await
    }
}

void NextFrame::await_suspend(Task::Handle h)
{
    if (Task::suspending(h))
        FrameLoop::instance().atNextFrame(resumer(h));
}

void EndOfFrame::await_suspend(Task::Handle h)
{
    if (Task::suspending(h))
        FrameLoop::instance().atEndOfFrame(resumer(h));
}

void Delay::await_suspend(Task::Handle h)
{
    if (Task::suspending(h)) {
        FrameLoop& loop = FrameLoop::instance();
        loop.atTime(loop.nowMs() + ms, resumer(h));
    }
}

Reply::Reply(QNetworkReply* r) : reply(r) {}

bool Reply::await_ready() const
{
    return !reply || reply->isFinished();
}

bool Reply::await_suspend(Task::Handle h)
{
    if (!Task::suspending(h))
        return true;
    // One resume, on finished or on deletion, whichever comes first.
    auto* guard = new QObject(reply.data());
    auto fire = [guard, resume = resumer(h)] {
        if (guard->property("fired").toBool())
            return;
        guard->setProperty("fired", true);
        guard->deleteLater();
        resume();
    };
    QObject::connect(reply.data(), &QNetworkReply::finished, guard, fire);
    QObject::connect(reply.data(), &QObject::destroyed, guard, fire);
    return true;
}

QNetworkReply* Reply::await_resume() const
{
    return reply.data();
}

} // namespace ui
