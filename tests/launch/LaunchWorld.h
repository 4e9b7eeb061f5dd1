#pragma once
// Test support for the launch scene: the development world as a child
// process on free ports, a small in-process HTTP stub for replies the world
// never sends (hostile names, broken downloads, byte-order marks), and the
// launch scene loaded offscreen with a frame loop driven by hand.
#include "common/SandboxProcess.h"
#include "launch/logininit.h"
#include "ui/Node.h"
#include "ui/Task.h"

#include <QString>
#include <functional>
#include <memory>
#include <thread>

class QQuickItem;
class QQuickWindow;
namespace httplib { class Server; }
namespace app { class SceneSwitcher; }

namespace jhtest {

// jianghu-sandbox --data TMP --http 0 --game 0, stopped in the destructor.
class World {
public:
    World();
    bool ok() const { return mProcess.ok(); }
    QString host() const { return mProcess.host(); } // "http://127.0.0.1:PORT"
    int gamePort() const { return mProcess.gamePort(); }
    QString dataDir() const { return mData; }
    // The last phone code the world "sent" to phone (its loopback-only page).
    QString codeFor(const QString& phone) const;
    bool advanceClock(int seconds) { return mProcess.advanceClock(seconds); }
    QString log() const { return mProcess.log(); }

private:
    QString mData;
    jhtest::SandboxProcess mProcess;
};

// An HTTP server on a free loopback port, routes set by the test.
class Stub {
public:
    Stub();
    ~Stub();
    httplib::Server& http() { return *mServer; }
    void start();
    QString host() const;

private:
    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = -1;
};

// A fresh client data folder and settings pointing at host.
void UseService(const QString& host, const QString& gameIp = QStringLiteral("127.0.0.1"), int gamePort = 1110);

// While it lives, entering the game switches through a load that finishes
// at once and is counted; onSwitch, when set, runs just before the count, to
// look at what was stored by the time of the switch.
class Switches {
public:
    Switches();
    ~Switches();
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;
    int count() const { return mCount; }
    std::function<void()> onSwitch;

private:
    int mCount = 0;
};

// Events processed on real time until done() holds or ms passed; true when it held.
bool WaitForEvents(const std::function<bool()>& done, int ms = 10000);

// The app's scenes in process, as a player drives them. UseWorld: the world
// up, the client's settings on it and the frame loop on real time.
// OpenLaunch: the switcher's launch scene open (and its window shown, when
// show) with the world's server list. Both fail fatally otherwise.
void UseWorld(World& world);
void OpenLaunch(app::SceneSwitcher& switcher, bool show = false);
// A node of the switcher's launch scene by its path under "Canvas".
ui::Node Launch(app::SceneSwitcher& switcher, const QString& path);
// An account made through the switcher's registration form with the code the
// world sent; fatal failures when the code or the log-in form never came.
void RegisterInApp(app::SceneSwitcher& switcher, World& world, const QString& user, const QString& pass,
                   const QString& phone);

class Scene;

// An account made through the registration form with the phone code the
// world sent; true once the form says it succeeded, with the world's clock
// then past the phone's code pause.
bool Register(Scene& scene, World& world, const QString& user, const QString& pass, const QString& phone);

// The launch scene with its controller; the frame loop's clock is a counter
// the test moves.
class Scene {
public:
    Scene();
    ~Scene();
    bool ok() const { return mController != nullptr; }
    logininit& ctl() { return *mController; }
    ui::Node find(const QString& path) const; // under "Canvas"
    QQuickWindow* window() const { return mWindow; }

    // One frame after processing events.
    void frame();
    // Frames until done() holds or ms of real time passed; true when it held.
    bool until(const std::function<bool()>& done, int ms = 8000);
    // Moves the clock by ms and runs one frame.
    void advance(std::int64_t ms);
    // Fills the login form and taps enter; true once the character list
    // holds rows characters.
    bool logIn(const QString& user, const QString& pass, int rows);

    // The text of the newest pop-up message ("" when none).
    QString lastRice() const;
    QStringList rices() const;
    bool save(const QString& png);

private:
    std::unique_ptr<ui::TaskScope> mScope;
    std::unique_ptr<logininit> mController;
    QQuickItem* mRoot = nullptr;
    QQuickWindow* mWindow = nullptr;
    std::shared_ptr<std::int64_t> mClock;
};

} // namespace jhtest
