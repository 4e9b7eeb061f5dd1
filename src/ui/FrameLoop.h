#pragma once
// The frame loop: one frame after another at a target rate. Each frame runs,
// in order: the begin-of-frame hook, the per-frame watchers, a layout pass of
// the window, then the end-of-frame hook; then resumes frame tasks waiting
// for the end of the frame. Tests drive it by hand with step().
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>

class QQuickWindow;

namespace ui {

class FrameLoop : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::int64_t()>; // milliseconds, monotonic
    static FrameLoop& instance();

    void setWindow(QQuickWindow* window); // laid out every frame; may be null
    void setBeginOfFrame(std::function<void()> fn); // e.g. drain actionlist
    void setEndOfFrame(std::function<void()> fn);   // e.g. drain actionlist1
    int addWatcher(std::function<void()> fn);       // per-frame watchers; returns an id
    void removeWatcher(int id);

    void setTargetFrameRate(int fps); // the foreground rate (40)
    int targetFrameRate() const;      // the rate in effect: 1 in the background
    // Background runs at 1 frame a second: a suspended or hidden app (follows
    // QGuiApplication::applicationStateChanged by itself, or setBackground),
    // or the window set above minimised or no longer exposed.
    void setBackground(bool background);
    bool background() const;
    void start();                     // runs on a QTimer of the interface thread
    void stop();
    bool running() const;

    // Manual drive for tests: run exactly one frame now.
    void step();
    std::uint64_t frameCount() const;

    // Clock used by Delay awaiters; tests inject a steppable one.
    void setClock(Clock clock);
    std::int64_t nowMs() const;

    // Frame tasks (see Task.h) register here.
    void atNextFrame(std::function<void()> resume);
    void atEndOfFrame(std::function<void()> resume);
    void atTime(std::int64_t dueMs, std::function<void()> resume);

signals:
    void frameDone();
    void backgroundChanged(bool background); // pause and resume notices

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameLoop();
    void windowChanged();
    void applyBackground();
    struct Impl;
    Impl* d;
};

} // namespace ui
