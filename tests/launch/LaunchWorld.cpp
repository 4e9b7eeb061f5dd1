/*
 * Gives the launch tests a service to talk to, settings that point the client at it, and ways to
 * drive the login screen. The service is either the sandbox process or a Stub, whose order of use
 * is routes, start(), host(), UseService and then a scene. Scene runs the screen alone on a clock
 * moved by hand, while UseWorld, OpenLaunch and RegisterInApp run it inside the app on real time.
 * Both ways share process-wide state: the loaded settings, the one FrameLoop, the launch hooks and
 * the static nodes of logininit.
 */
#include "LaunchWorld.h"

#include "app/SceneSwitcher.h"
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "launch/LaunchHooks.h"
#include "ui/FrameLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>
#include <httplib.h>

#include "launch/AccountService.h"

namespace jhtest {

World::World() : mData(jhtest::tempDir()), mProcess(mData) {}

// Blocks on a plain HTTP request. A failed request or a page without a code gives an empty string,
// which the registration helpers type into the form as it is.
QString World::codeFor(const QString& phone) const
{
    httplib::Client client("127.0.0.1", mProcess.httpPort());
    auto res = client.Get(("/sandbox/codes?phone=" + phone.toStdString()).c_str());
    if (!res || res->status != 200)
        return {};
    QString body = QString::fromStdString(res->body).trimmed();
    // Either the bare code or a small JSON object holding it.
    const QRegularExpression digits(QStringLiteral("(\\d{6})"));
    // The first six digits in a row win: a bare 246810 and {"code":"246810"} both give 246810.
    auto m = digits.match(body);
    return m.hasMatch() ? m.captured(1) : QString();
}

Stub::Stub() : mServer(std::make_unique<httplib::Server>())
{
    // One request per connection, so that stop() never waits on an idle client.
    mServer->set_keep_alive_max_count(1);
    // Both timeouts are in seconds. They bound how long a silent connection can hold a worker, and
    // with it the join in the destructor.
    mServer->set_read_timeout(1);
    mServer->set_keep_alive_timeout(1);
}

Stub::~Stub()
{
    // stop() makes listen_after_bind() return, so the join can end. The thread is not joinable
    // when start() was never called.
    mServer->stop();
    if (mThread.joinable())
        mThread.join();
}

void Stub::start()
{
    // Binding on the caller's thread means host() has the real port as soon as start() returns;
    // only the accept loop runs on the other thread.
    mPort = mServer->bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer->listen_after_bind(); });
}

QString Stub::host() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(mPort);
}

void UseService(const QString& host, const QString& gameIp, int gamePort)
{
    const QString dir = jhtest::tempDir();
    const QString ini = dir + QStringLiteral("/settings.ini");
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    QTextStream(&f) << "[launch]\nhost=" << host << "\npay_host=" << host << "\n[game]\nserver_ip=" << gameIp
                    << "\nserver_port=" << gamePort << "\n";
    // Load reads the file by its path, so the text must have left QFile's buffer first.
    f.close();
    Settings::Load(ini);
    QDir().mkpath(dir + QStringLiteral("/data"));
    Settings::SetDataDir(dir + QStringLiteral("/data"));
}

// The hook and each load it makes keep a pointer to this object, so it must outlive every switch
// the scene may still start.
Switches::Switches()
{
    struct Instant : launch::SceneLoad {
        Switches* owner;
        explicit Instant(Switches* s) : owner(s) {}
        double progress() const override { return 1.0; }
        void activate() override
        {
            // The count goes up last, so a test that waits on count() finds the work of onSwitch
            // finished.
            if (owner->onSwitch)
                owner->onSwitch();
            ++owner->mCount;
        }
    };
    launch::Hooks::LoadGameScene = [this] { return std::make_unique<Instant>(this); };
}

Switches::~Switches()
{
    // Leaves the hook empty and does not put an earlier one back, so two of these cannot be
    // nested.
    launch::Hooks::LoadGameScene = nullptr;
}

// Runs no frames itself: it suits the real-time frame loop, while a Scene needs its own until().
bool WaitForEvents(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void UseWorld(World& world)
{
    // A fatal assertion leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE or check for the failure themselves.
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    UseService(world.host());
    ui::FrameLoop::instance().setClock(nullptr); // real time: the frame loop runs on its timer
}

void OpenLaunch(app::SceneSwitcher& switcher, bool show)
{
    switcher.installHooks();
    ASSERT_TRUE(switcher.open(app::SceneSwitcher::Kind::Launch));
    if (show)
        switcher.view()->show();
    ASSERT_TRUE(WaitForEvents([&] { return logininit::server_but1.childCount() > 0; })) << "no server list";
}

ui::Node Launch(app::SceneSwitcher& switcher, const QString& path)
{
    return switcher.scene()->root().find(QStringLiteral("Canvas/") + path);
}

void RegisterInApp(app::SceneSwitcher& switcher, World& world, const QString& user, const QString& pass,
                   const QString& phone)
{
    Launch(switcher, "login/res").click();
    Launch(switcher, "registered/phone").setText(phone);
    Launch(switcher, "registered/getcode").click();
    ui::Node countdown = Launch(switcher, "registered/getcode/Text");
    // The countdown ending in 秒 shows that the code request was answered; asking the world for the
    // code before that could find none.
    ASSERT_TRUE(WaitForEvents([&] { return countdown.text().endsWith(QStringLiteral("秒")); })) << "no code key came back";
    Launch(switcher, "registered/user").setText(user);
    Launch(switcher, "registered/pass").setText(pass);
    Launch(switcher, "registered/pass1").setText(pass);
    Launch(switcher, "registered/code").setText(world.codeFor(phone));
    Launch(switcher, "registered/into").click();
    ASSERT_TRUE(WaitForEvents([] { return logininit::login.activeSelf(); }));
}

bool Register(Scene& scene, World& world, const QString& user, const QString& pass, const QString& phone)
{
    scene.find(QStringLiteral("registered/phone")).setText(phone);
    scene.find(QStringLiteral("registered/getcode")).click();
    if (!scene.until([&] { return !scene.ctl().PhoneKey.isEmpty(); }))
        return false;
    scene.find(QStringLiteral("registered/user")).setText(user);
    scene.find(QStringLiteral("registered/pass")).setText(pass);
    scene.find(QStringLiteral("registered/pass1")).setText(pass);
    scene.find(QStringLiteral("registered/code")).setText(world.codeFor(phone));
    scene.find(QStringLiteral("registered/into")).click();
    // The clock moves only after the success notice, and a failure of either step makes the result
    // false.
    return scene.until([&] { return scene.lastRice().startsWith(QStringLiteral("注册成功")); })
           && world.advanceClock(jhtest::SandboxProcess::kCodePause);
}

Scene::Scene() : mClock(std::make_shared<std::int64_t>(1000000))
{
    ui::FrameLoop::instance().stop();
    // The frame loop is a singleton and may outlive this Scene, so its clock function holds its
    // own share of the counter.
    auto clock = mClock;
    ui::FrameLoop::instance().setClock([clock] { return *clock; });
    mRoot = jhtest::loadScene(QStringLiteral("Login"), &mWindow);
    // Without a root the controller stays null and ok() is false; ctl() must not be used then.
    if (!mRoot)
        return;
    mScope = std::make_unique<ui::TaskScope>();
    // Current before the controller exists, so tasks started from its constructor already belong
    // to this scope.
    mScope->makeCurrent();
    mController = std::make_unique<logininit>(ui::Node(mRoot));
}

Scene::~Scene()
{
    mScope.reset(); // tasks end before the controller they run on
    mController.reset();
    delete mWindow;
    // deleteLater() only posts an event, which would otherwise wait for a running event loop;
    // sending it here keeps old items out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ui::Node Scene::find(const QString& path) const
{
    return ui::Node(mRoot).find(QStringLiteral("Canvas/") + path);
}

void Scene::frame()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Stepping after the events lets a reply that has just arrived take effect in the same frame.
    ui::FrameLoop::instance().step();
}

// The limit counts real time, but the frames all see the same clock reading, since only advance()
// moves it.
bool Scene::until(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        frame();
    }
    return true;
}

void Scene::advance(std::int64_t ms)
{
    *mClock += ms;
    // The whole jump lands in one frame: advance(500) takes the reading from 1000000 to 1000500
    // with no frames between.
    frame();
}

bool Scene::logIn(const QString& user, const QString& pass, int rows)
{
    logininit::login_user.setText(user);
    logininit::login_pass.setText(pass);
    logininit::login_into.click();
    // The count must match exactly, and a list that already has that many rows passes before any
    // reply.
    return until([&] { return mController->mUserContent.childCount() == rows; });
}

QStringList Scene::rices() const
{
    QStringList out;
    // The empty path stands for Canvas itself. Child order is taken as age, which is why
    // lastRice() returns the last entry.
    for (const ui::Node& n : find(QString()).children())
        if (n.name() == u"textrise" && !ui::isTemplate(n))
            out << n.text();
    return out;
}

QString Scene::lastRice() const
{
    const QStringList all = rices();
    return all.isEmpty() ? QString() : all.last();
}

bool Scene::save(const QString& png)
{
    for (int i = 0; i < 5; ++i)
        frame();
    return mWindow->grabWindow().save(png);
}

} // namespace jhtest
