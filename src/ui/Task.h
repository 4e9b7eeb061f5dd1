#pragma once
// Frame tasks: C++20 coroutines that run on the interface thread across
// frames.
//
//   ui::Task Rich_Yan(QString text) {
//       co_await ui::EndOfFrame{};
//       co_await ui::Delay{330};
//       co_await ui::NextFrame{};
//       QNetworkReply* r = ...;
//       if (QNetworkReply* done = co_await ui::Reply{r}) { ... }
//   }
//
// A task starts running at once (until its first co_await) when called, and
// is fire-and-forget: nothing needs to keep the returned Task. An exception
// that leaves the task is caught and logged. Every task belongs to the
// TaskScope current when it starts (one per scene); TaskScope::cancelAll()
// destroys the suspended tasks of that scope without resuming them.
// Frames come from ui::FrameLoop (Delay uses its clock).
#include <QPointer>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_set>

class QNetworkReply;

namespace ui {

class TaskScope;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type();
        ~promise_type();
        Task get_return_object() noexcept { return Task{}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        TaskScope* scope = nullptr;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        bool running = true;   // between a resume and the next suspension
        bool cancelled = false;
    };

    // Resumes h if its task still exists and was not cancelled, with the
    // task's scope current while it runs.
    static void resume(Handle h, const std::weak_ptr<bool>& alive);
    // Called by awaiters when they suspend; false means "do not wait"
    // because the task was cancelled while it ran (it is then destroyed soon).
    static bool suspending(Handle h);
};

class TaskScope {
public:
    TaskScope();
    ~TaskScope(); // cancels its tasks; if current, the process-wide scope takes over
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Tasks started from now on (outside other tasks) belong to this scope.
    void makeCurrent();
    static TaskScope* current(); // never null: a process-wide scope by default

    void cancelAll();
    int pending() const { return int(mTasks.size()); }

private:
    friend struct Task::promise_type;
    std::unordered_set<void*> mTasks; // coroutine frame addresses
};

// Resume at the start of the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resume at the end of this frame (after the layout pass and the end hook);
// asked for outside a frame or in the end phase, at the end of the next one.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resume on the first frame at or after now + ms (frame-loop clock).
struct Delay {
    std::int64_t ms = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resume when the reply finishes; gives the reply back, or null when it was
// deleted before finishing.
struct Reply {
    explicit Reply(QNetworkReply* r);
    QPointer<QNetworkReply> reply;
    bool await_ready() const;
    bool await_suspend(Task::Handle h);
    QNetworkReply* await_resume() const;
};

} // namespace ui
