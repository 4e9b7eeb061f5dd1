// What the player waits for when the server talks fast: the real game scene
// (every panel, the real handlers of every key) in a 720 x 1280 window, from
// lines queued by the receive thread to the painted frame that shows them.
//
//   OutputWindow5000PlainLines  5,000 text lines at once
//   OutputWindow5000MixedLines  5,000 lines of the game's mix: text, small
//                               messages and 4 KiB messages
//   OutputWindowLoopback        the whole path: a server on a loopback
//                               socket, the real connection, the frame loop
//                               at its 40 fps painting every frame; lines
//                               shown per second
//
// Stage one (cut, decode, parse) runs on the receive thread and is measured
// in bench_protocol; the burst figures count the interface thread's frames.
#include "BenchMessages.h"
#include "app/GameScene.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "protocol/ReciveData.h"
#include "protocol/codec/Gbk.h"
#include "ui/FrameLoop.h"

#include <asio.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::vector<std::string>& plainTexts()
{
    static const std::vector<std::string> t = {
        "你向北走去。",
        "<#ffff00>店小二</color>说道：客官里边请！",
        "你的内力增加了。",
        "这里是扬州城的中央广场，青石铺地，四面商铺林立，来往行人络绎不绝。",
        "<#88ff00>【闲聊】</color>侠客(xiake)：有人一起去<b>华山</b>吗？",
    };
    return t;
}

using benchmsg::bigObject;

// n raw lines (GBK, ending with CR) as stage one gets them: plain text only,
// or 60 % text, 35 % small messages and 5 % 4 KiB messages.
std::vector<std::string> rawLines(std::size_t n, bool mixed)
{
    const std::vector<std::string> small = {
        R"({"where":"12,-3","room":{"name":"中央广场","desc":"青石铺地，商铺林立。","exits":["north","south"]}})",
        R"({"items":{"npc_xiaoer":"店小二","npc_guard":"守卫"},"room_but":[{"name":"查看","cmd":"look"}]})",
        R"({"updata":{"hero":{"qi":980,"max_qi":1000,"mp":300}}})",
        R"({"chat":{"ch":"chat","uid":"10086","name":"侠客","content":"有人组队吗？","time":1766400000}})",
    };
    const std::string big = bigObject();
    std::mt19937 rng(3);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned r = mixed ? rng() % 100 : 0;
        const std::string& line = r < 60 ? plainTexts()[rng() % plainTexts().size()] : r < 95 ? small[rng() % small.size()] : big;
        out.push_back(codec::ToGbk(line) + "\r");
    }
    return out;
}

// The game scene as the app makes it, its frame loop stepped by hand.
struct Scene {
    QTemporaryDir data;
    QQuickView view;
    std::unique_ptr<app::GameScene> game;

    Scene()
    {
        Settings::SetDataDir(data.path());
        Data::me = Player();
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(720, 1280);
        game = std::make_unique<app::GameScene>(&view);
        ui::FrameLoop::instance().stop(); // stepped here, or started by the benchmark
        view.show();
    }
    ~Scene()
    {
        ui::FrameLoop::instance().stop();
        game.reset();
    }
    bool ok() const { return game && game->ok(); }
    void paint() { benchmark::DoNotOptimize(view.grabWindow().constBits()); }
};

// The burst arrives while the window already shows a screenful.
void burst(benchmark::State& state, bool mixed)
{
    Scene scene;
    if (!scene.ok()) {
        state.SkipWithError("game scene did not load");
        return;
    }
    Main::Pool();
    const std::vector<std::string> lines = rawLines(5000, mixed);
    auto& loop = ui::FrameLoop::instance();
    for (const auto& l : rawLines(30, false))
        Main::Parsing(l);
    loop.step();
    scene.paint();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The receive thread's part, on a thread of its own as in the app:
        // the messages live in that thread's heap.
        std::thread receive([&] {
            for (const auto& l : lines)
                Main::Parsing(l);
        });
        receive.join();
        state.ResumeTiming();
        int n = 0;
        do {
            loop.step();
            ++n;
        } while (InIt::actionlist.Size() + InIt::actionlist1.Size() > 0);
        scene.paint();
        frames = n;
    }
    state.counters["frames"] = frames;
    state.counters["shown"] = double(InIt::xin.childCount());
}

void OutputWindow5000PlainLines(benchmark::State& state) { burst(state, false); }
void OutputWindow5000MixedLines(benchmark::State& state) { burst(state, true); }
BENCHMARK(OutputWindow5000PlainLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OutputWindow5000MixedLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// Lines the server writes as fast as the connection takes them, then a last
// line; the time runs from the first byte to the painted frame that shows
// the last line.
void OutputWindowLoopback(benchmark::State& state)
{
    const std::size_t count = std::size_t(state.range(0));
    Scene scene;
    if (!scene.ok()) {
        state.SkipWithError("game scene did not load");
        return;
    }
    std::string stream;
    for (const auto& l : rawLines(count, false))
        stream += l + "\n";
    const std::string last = "—— 完 ——";
    stream += codec::ToGbk(last) + "\r\n";

    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    Data::me.Server_ip = QStringLiteral("127.0.0.1");
    Data::me.Server_port = acceptor.local_endpoint().port();
    Data::me.Phone = QStringLiteral("13800000000");
    scene.game->start(); // Main's start sequence opens the real connection

    auto& loop = ui::FrameLoop::instance();
    double perSecond = 0, frames = 0;
    for (auto _ : state) {
        asio::ip::tcp::socket peer(io);
        acceptor.accept(peer);
        // Wait until the connection is up (its greeting is shown).
        QElapsedTimer clock;
        clock.start();
        while (!(Data::socket && Data::socket->Up()) && clock.elapsed() < 5000) {
            loop.step();
            QCoreApplication::processEvents();
        }
        std::atomic<bool> done{false};
        long painted = 0;
        QEventLoop wait;
        QObject::connect(&loop, &ui::FrameLoop::frameDone, &wait, [&] {
            scene.paint();
            ++painted;
            if (InIt::xin.childCount() > 0 && InIt::xin.lastChild().text() == QString::fromStdString(last))
                wait.quit();
        });
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        clock.restart();
        std::thread server([&] {
            asio::error_code ec;
            asio::write(peer, asio::buffer(stream), ec);
            done = true;
        });
        loop.start();
        wait.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        loop.stop();
        QObject::disconnect(&loop, &ui::FrameLoop::frameDone, &wait, nullptr);
        asio::error_code ignored;
        peer.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        server.join();
        peer.close();
        state.SetIterationTime(seconds);
        perSecond = double(count) / seconds;
        frames = double(painted) / seconds;
    }
    state.counters["lines/s"] = perSecond;
    state.counters["fps"] = frames;
}
BENCHMARK(OutputWindowLoopback)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
