// The launch scene's server list, from the account service's reply to the
// first painted frame that shows the list open: 1 and 10,000 servers
// (target: 10,000 within 200 ms). The reply comes from a loopback service;
// the time runs from its last byte being sent. Memory: the resident size the
// shown list added, and the process's peak.
#include "core/Data.h"
#include "core/Settings.h"
#include "launch/logininit.h"
#include "ui/FrameLoop.h"
#include "ui/Task.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Reads one size from the process status, where the kernel gives kB: "VmRSS:   102400 kB" becomes
// 100. The field is passed with its colon, since exactly its length is cut off before the number
// is parsed. Where the file can't be opened or has no such field the result is 0, so the memory
// counters then read 0.
double StatusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith(field))
            return l.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

std::string ServerList(int n)
{
    const char* const states[] = {"1", "0", "2", "1"};
    Json list = Json::array();
    // Each entry gets its own ip: the third part is i / 250 and the last stays within 1 to 250.
    // For i = 9999 they are 39 and 250, with port 2999 and state "1".
    for (int i = 0; i < n; ++i)
        list.push_back({{"name", "江湖" + std::to_string(i) + "区"},
                        {"ip", "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1)},
                        {"port", 2000 + i % 1000},
                        {"state", states[i % 4]}});
    return list.dump();
}

// The account service on a free loopback port: the server list, and the
// moment its last byte went out.
class Service {
public:
    Service()
    {
        mHttp.Get("/vorn/serverall.php", [this](const httplib::Request&, httplib::Response& res) {
            const std::string body = mBody;
            // The provider runs after this handler has returned, so it holds its own copy of the
            // body. A provider is used instead of set_content because it can note the time once
            // the final bytes are written.
            res.set_content_provider(body.size(), "application/json",
                                     [this, body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         sink.write(body.data() + offset, length);
                                         if (offset + length == body.size())
                                             mSent = Clock::now().time_since_epoch().count();
                                         return true;
                                     });
        });
        mHttp.Get("/vorn/validation.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"validation":true})", "application/json");
        });
        // Bound before the thread starts, so host() has the real port as soon as the constructor
        // ends.
        mPort = mHttp.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mHttp.listen_after_bind(); });
    }
    ~Service()
    {
        // stop() makes the listening call return; without it join() would wait forever, and a
        // thread left unjoined would end the process.
        mHttp.stop();
        mThread.join();
    }
    void serve(int servers) { mBody = ServerList(servers); }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(mPort); }
    // When the last reply was sent, or none.
    std::optional<Clock::time_point> sent() const
    {
        // Loaded once, so the test and the conversion see the same value even if the server thread
        // stores a new one. Zero stands for no reply yet.
        const auto t = mSent.load();
        return t ? std::optional(Clock::time_point(Clock::duration(t))) : std::nullopt;
    }
    void forget() { mSent = 0; }

private:
    httplib::Server mHttp;
    std::string mBody;
    std::atomic<Clock::rep> mSent{0};
    int mPort = 0;
    std::thread mThread;
};

// The launch scene in an offscreen window with its controller; the frame
// loop is stepped by hand.
struct LaunchScene {
    LaunchScene()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Login.qml")));
        root = qobject_cast<QQuickItem*>(c.create());
        if (!root)
            qFatal("launch scene: %s", qPrintable(c.errorString()));
        window.resize(720, 1280);
        root->setParentItem(window.contentItem());
        // setParentItem only places the item in the window's visual tree; the QObject parent set
        // here makes the window's content item delete it.
        root->setParent(window.contentItem());
        root->setSize(QSizeF(720, 1280));
        window.show();
        // Made current first, so the scope is in place when the controller's constructor runs.
        scope.makeCurrent();
        controller = std::make_unique<logininit>(ui::Node(root));
    }
    ~LaunchScene()
    {
        // Tasks are cancelled while the controller they may use still exists. The members then go
        // in reverse order, the window before the engine.
        scope.cancelAll();
        controller.reset();
    }
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    ui::TaskScope scope;
    std::unique_ptr<logininit> controller;
};

void ServerListShown(benchmark::State& state)
{
    static Service service;
    static QTemporaryDir dir;
    const int servers = int(state.range(0));
    service.serve(servers);
    QFile ini(dir.filePath(QStringLiteral("settings.ini")));
    ini.open(QIODevice::WriteOnly);
    // The temporary stream flushes when this statement ends, so the text is in the file before
    // close() and Load().
    QTextStream(&ini) << "[launch]\nhost=" << service.host() << "\npay_host=" << service.host() << "\n";
    ini.close();
    Settings::Load(ini.fileName());
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    Settings::SetDataDir(dir.filePath(QStringLiteral("data")));
    auto& loop = ui::FrameLoop::instance();
    // Stopped so that frames come only from the step() calls below.
    loop.stop();
    double grown = 0;
    int rows = 0;
    for (auto _ : state) {
        // Cleared before the scene exists, so a time found later belongs to this pass's reply.
        service.forget();
        // Taken before the scene is made, so the growth includes the scene itself; the one-server
        // run shows that share.
        const double before = StatusMb("VmRSS:");
        auto scene = std::make_unique<LaunchScene>();
        // The reply's handler runs on this thread once its last bytes are read.
        while (logininit::server_but1.childCount() == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            loop.step();
        }
        logininit::server.setActive(true);
        logininit::login.setActive(false);
        loop.step();
        const QImage frame = scene->window.grabWindow();
        // grabWindow() returns with the frame rendered, so the clock is read straight after it.
        // Both ends use the steady clock, which the server thread and this one share.
        const auto shown = Clock::now();
        benchmark::DoNotOptimize(frame.constBits());
        const auto sent = service.sent();
        if (!sent) {
            state.SkipWithError("the server list was not served");
            break;
        }
        // With UseManualTime only this span is reported: scene creation and the request stay out
        // of it.
        state.SetIterationTime(std::chrono::duration<double>(shown - *sent).count());
        grown = StatusMb("VmRSS:") - before;
        rows = logininit::server_but1.childCount();
        scene.reset();
        // Carries out pending deleteLater() calls now, so that old nodes don't weigh on the next
        // pass's memory reading.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows_made"] = rows;
    state.counters["rss_growth_MB"] = grown;
    // The peak covers the whole process so far and never falls, so earlier runs count in it too.
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}
BENCHMARK(ServerListShown)->Arg(1)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
