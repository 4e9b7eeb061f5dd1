// Receive-side costs of the game connection for a realistic mix of lines
// (plain text, small JSON messages, 4 KiB JSON messages): the whole first
// stage (cut + decode + classify + parse), on the mix and on plain text
// lines; the first stage against its limit (a bare memchr line scan plus a
// bare JSON parse of the same lines), the two measured turn about in one
// run; parse time against the members of one object; and a flood of 1 MB
// lines from a hostile server (memory and frame rate). The output window's
// bursts are in bench_output.
#include "BenchMessages.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/JsonText.h"
#include "core/Settings.h"
#include "protocol/KeyTable.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "protocol/ReciveData.h"
#include "protocol/StageOne.h"
#include "protocol/codec/Gbk.h"
#include "ui/FrameLoop.h"

#include <asio.hpp>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <random>
#include <string>
#include <vector>

namespace {

struct Mix {
    std::string stream;              // GBK bytes as the server sends them, CR LF lines
    std::vector<std::string> json;   // the JSON lines, decoded (for the bare parse)
    std::size_t lines = 0;
};

using benchmsg::bigObject;

// 60 % plain text, 35 % small messages, 5 % 4 KiB messages.
const Mix& mix()
{
    static const Mix m = [] {
        Mix m;
        const std::vector<std::string> texts = {
            "你向北走去。", "<#ffff00>店小二</color>说道：客官里边请！", "你的内力增加了。",
            "这里是扬州城的中央广场，青石铺地，四面商铺林立，来往行人络绎不绝。",
        };
        const std::vector<std::string> small = {
            R"({"where":"12,-3","room":{"name":"中央广场","desc":"青石铺地，商铺林立。","exits":["north","south"]}})",
            R"({"items":{"npc_xiaoer":"店小二","npc_guard":"守卫"},"room_but":[{"name":"查看","cmd":"look"}]})",
            R"({"updata":{"hero":{"qi":980,"max_qi":1000,"mp":300}}})",
            R"({"chat":{"ch":"chat","uid":"10086","name":"侠客","msg":"有人组队吗？"}})",
        };
        const std::string big = bigObject();
        std::mt19937 rng(3);
        while (m.stream.size() < 4u * 1024 * 1024) {
            const unsigned r = rng() % 100;
            std::string line = r < 60 ? texts[rng() % texts.size()] : r < 95 ? small[rng() % small.size()] : big;
            if (r >= 60)
                m.json.push_back(line);
            m.stream += codec::ToGbk(line) + "\r\n";
            ++m.lines;
        }
        return m;
    }();
    return m;
}

void report(benchmark::State& state, std::size_t lines)
{
    state.SetBytesProcessed(std::int64_t(state.iterations() * mix().stream.size()));
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations() * lines), benchmark::Counter::kIsRate);
}

// Feeds the stream in 4 KiB reads, as the socket does, and hands on each line cut.
template <typename OnLine>
void cutLines(const std::string& stream, OnLine&& onLine)
{
    ReciveData buffer;
    std::string line;
    for (std::size_t pos = 0; pos < stream.size(); pos += 4096) {
        buffer.Append(std::string_view(stream).substr(pos, 4096));
        while (buffer.Get(line))
            onLine(line);
    }
}

void StageOnePipeline(benchmark::State& state)
{
    const Mix& m = mix();
    std::size_t messages = 0;
    for (auto _ : state)
        cutLines(m.stream, [&](const std::string& line) {
            messages += stageone::Classify(line).kind == stageone::Kind::Message;
        });
    benchmark::DoNotOptimize(messages);
    report(state, m.lines);
}
BENCHMARK(StageOnePipeline)->Unit(benchmark::kMillisecond);

void CutOnly(benchmark::State& state)
{
    const Mix& m = mix();
    std::size_t n = 0;
    for (auto _ : state)
        cutLines(m.stream, [&](const std::string&) { ++n; });
    benchmark::DoNotOptimize(n);
    report(state, m.lines);
}
BENCHMARK(CutOnly)->Unit(benchmark::kMillisecond);

// One line just under the buffer size arriving in 4 KiB reads: the cut stays
// linear (a rescanning cutter would read about 128 MiB here).
void CutLongLineInManyReads(benchmark::State& state)
{
    const std::string chunk(4096, 'x');
    std::size_t n = 0;
    for (auto _ : state) {
        ReciveData buffer;
        std::string line;
        for (int i = 0; i < 255; ++i) {
            buffer.Append(chunk);
            n += buffer.Get(line);
        }
        buffer.Append("\r\n");
        n += buffer.Get(line);
    }
    benchmark::DoNotOptimize(n);
    state.SetBytesProcessed(std::int64_t(state.iterations() * (255 * 4096 + 2)));
}
BENCHMARK(CutLongLineInManyReads)->Unit(benchmark::kMicrosecond);

// Stage one against its limit on the same bytes: finding the line ends
// (memchr) and parsing the JSON lines, already decoded and held the way
// stage one holds them (one fresh string per line), nothing else. The two
// run turn about, in alternating order, so that both see the same machine;
// ratio = the limit's time / stage one's time (1 would be free decoding
// and classifying).
void IngestAgainstLimit(benchmark::State& state)
{
    const Mix& m = mix();
    std::string decoded; // the same lines decoded, CR LF kept, one buffer
    cutLines(m.stream, [&](const std::string& line) { decoded += codec::FromGbk(line) + "\n"; });
    auto stageOne = [&] {
        std::size_t n = 0;
        cutLines(m.stream, [&](const std::string& line) { n += stageone::Classify(line).kind == stageone::Kind::Message; });
        return n;
    };
    auto limit = [&] {
        std::size_t n = 0;
        for (const char *p = m.stream.data(), *end = p + m.stream.size();;) {
            const void* lf = std::memchr(p, '\n', std::size_t(end - p));
            if (!lf)
                break;
            ++n;
            p = static_cast<const char*>(lf) + 1;
        }
        for (const char *p = decoded.data(), *end = p + decoded.size(); p < end;) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            std::string line(p, lf); // a fresh string, as stage one's decoded line
            if (json::isJsonStart(line))
                n += OrderedJson::parse(line, nullptr, false).size();
            p = lf + 1;
        }
        return n;
    };
    using Clock = std::chrono::steady_clock;
    double stageSeconds = 0, limitSeconds = 0;
    std::size_t n = 0;
    bool stageFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool runStage = (turn == 0) == stageFirst;
            const auto t0 = Clock::now();
            n += runStage ? stageOne() : limit();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            (runStage ? stageSeconds : limitSeconds) += s;
            if (runStage)
                state.SetIterationTime(s);
        }
        stageFirst = !stageFirst;
    }
    benchmark::DoNotOptimize(n);
    const double runs = double(state.iterations());
    state.counters["lines/s"] = runs * double(m.lines) / stageSeconds;
    state.counters["limit_lines/s"] = runs * double(m.lines) / limitSeconds;
    state.counters["ratio"] = limitSeconds / stageSeconds;
}
BENCHMARK(IngestAgainstLimit)->UseManualTime()->Unit(benchmark::kMillisecond);

// Stage one on plain text lines only (the game's text: Chinese with markup,
// a few ASCII-only lines), fed in 4 KiB reads.
void StageOnePlainLines(benchmark::State& state)
{
    static const std::string stream = [] {
        const std::vector<std::string> texts = {
            "你向北走去。", "<#ffff00>店小二</color>说道：客官里边请！", "你的内力增加了。",
            "这里是扬州城的中央广场，青石铺地，四面商铺林立，来往行人络绎不绝。",
            "<#88ff00>【闲聊】</color>侠客(xiake)：有人一起去<b>华山</b>吗？",
            "HP: 980/1000  MP: 300/300  EXP: 123456",
        };
        std::string s;
        for (std::size_t i = 0; s.size() < 2u * 1024 * 1024; ++i)
            s += codec::ToGbk(texts[i % texts.size()]) + "\r\n";
        return s;
    }();
    std::size_t lines = 0, texts = 0;
    for (auto _ : state)
        cutLines(stream, [&](const std::string& line) {
            ++lines;
            texts += stageone::Classify(line).kind == stageone::Kind::Text;
        });
    benchmark::DoNotOptimize(texts);
    state.SetBytesProcessed(std::int64_t(state.iterations() * stream.size()));
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(StageOnePlainLines)->Unit(benchmark::kMillisecond);

// One message holding an object of n members, parsed by stage one (the
// document model with its key index): members per second must stay flat
// from 1k to 100k members.
std::string manyMembers(int n)
{
    std::string s = R"({"items":{)";
    for (int i = 0; i < n; ++i)
        s += (i ? ",\"" : "\"") + std::to_string(i * 7919 % 1000003) + "_" + std::to_string(i) + "\":" + std::to_string(i);
    return s + "}}\r";
}

void ParseObjectMembers(benchmark::State& state)
{
    const std::string line = manyMembers(int(state.range(0)));
    std::size_t n = 0;
    for (auto _ : state)
        n += stageone::Classify(line).message->size();
    benchmark::DoNotOptimize(n);
    state.counters["members/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ParseObjectMembers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with nlohmann's plain ordered object (a scan per key), for comparison.
void ParseObjectMembersScanned(benchmark::State& state)
{
    const std::string line = manyMembers(int(state.range(0)));
    std::size_t n = 0;
    for (auto _ : state)
        n += nlohmann::ordered_json::parse(line, nullptr, false).size();
    benchmark::DoNotOptimize(n);
    state.counters["members/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ParseObjectMembersScanned)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The real game scene in a 720 x 1280 window, its registry filled and the
// frame loop wired as the game wires it (budgeted drain of actionlist).
struct LoadedScene {
    QTemporaryDir data;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    std::unique_ptr<Main> main; // its own handlers, the output window's pools

    LoadedScene()
    {
        Settings::SetDataDir(data.path());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Main.qml")));
        root = qobject_cast<QQuickItem*>(component.create());
        if (!root)
            return;
        window.resize(720, 1280);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(720, 1280));
        InIt::Create(ui::Node(root));
        main = std::make_unique<Main>();
        Main::Pool();
        auto& loop = ui::FrameLoop::instance();
        loop.setWindow(&window);
        loop.setBeginOfFrame([] { InIt::actionlist.Drain(InIt::kDrainBudget); });
        loop.setEndOfFrame([] { InIt::actionlist1.Drain(); });
    }
    ~LoadedScene()
    {
        auto& loop = ui::FrameLoop::instance();
        loop.stop();
        loop.setBeginOfFrame(nullptr);
        loop.setEndOfFrame(nullptr);
        loop.setWindow(nullptr);
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        InIt::Obtain(ui::Node());
        delete root;
    }
};

// Peak resident memory of the process so far, in MB.
double PeakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// A hostile server sends 1 MB text lines as fast as it can to the real
// connection of the game scene, whose frame loop runs at its 40 fps and
// paints every frame. Figures: peak RSS (target under 300 MB), frames per
// second while it lasts (target at least 10) and lines shown per second.
// JH_FLOOD_SECONDS shortens the run (30 s by default).
void FloodOfMebibyteLines(benchmark::State& state)
{
    const int seconds = qEnvironmentVariableIsSet("JH_FLOOD_SECONDS") ? qEnvironmentVariableIntValue("JH_FLOOD_SECONDS") : 30;
    LoadedScene scene;
    if (!scene.root) {
        state.SkipWithError("game scene did not load");
        return;
    }
    scene.window.show();
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    asio::ip::tcp::socket peer(io);
    std::atomic<bool> stop{false};
    std::atomic<long> written{0};
    std::thread server([&] {
        acceptor.accept(peer);
        const std::string line = std::string(1000000, 'x') + "\r\n";
        asio::error_code ec;
        while (!stop && !ec) {
            asio::write(peer, asio::buffer(line), ec);
            if (!ec)
                written.fetch_add(1);
        }
    });
    MudSocket socket(QStringLiteral("127.0.0.1"), acceptor.local_endpoint().port()); // the real first stage
    auto& loop = ui::FrameLoop::instance();
    long frames = 0;
    QObject::connect(&loop, &ui::FrameLoop::frameDone, &scene.window, [&] {
        ++frames;
        scene.window.grabWindow(); // a painted frame
    });
    for (auto _ : state) {
        loop.start();
        QEventLoop wait;
        QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
        wait.exec();
        loop.stop();
    }
    QObject::disconnect(&loop, &ui::FrameLoop::frameDone, &scene.window, nullptr);
    stop = true;
    socket.Close();
    asio::error_code ignored;
    peer.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    server.join();
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.counters["fps"] = double(frames) / seconds;
    state.counters["MB_lines_per_s"] = double(written.load()) / seconds;
}
BENCHMARK(FloodOfMebibyteLines)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
