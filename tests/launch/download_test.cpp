/*
 * Exercises the resource download of a launch and the separate download of an installable package,
 * against a development world, stub servers and a raw socket server. A launch compares the served
 * list of names and tokens with ab.json and the files on disk, fetches what differs, and shows a
 * counter that RunLaunch collects. The tests then read the data directory back: the stored list,
 * the files, and the absence of stray ones. Failure cases put an old file in place first, so that
 * they can show it survives.
 */
#include "LaunchWorld.h"

#include "core/Settings.h"
#include "launch/Bundles.h"
#include "launch/LaunchHooks.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The packages the platform is asked to install, added to installs.
void RecordInstalls(QStringList& installs)
{
    // The hook keeps a reference to the caller's list, so the list has to outlive it. Both tests
    // that use it set the hook to nullptr before they look at the list.
    launch::Hooks::Plugin = [&installs](const QString& method, const QStringList& args) {
        if (method == u"installAPK")
            installs << args;
        return true;
    };
}

QString Resources() { return Settings::DataDir() + QStringLiteral("/resources/"); }

// Gives a default Json both when the list is missing and when it does not parse, so a comparison
// with an expected object fails in either case.
Json AbJson()
{
    QFile f(Settings::DataDir() + QStringLiteral("/ab.json"));
    if (!f.open(QIODevice::ReadOnly))
        return Json();
    auto j = json::parse(f.readAll().toStdString());
    return j ? *j : Json();
}

// Runs a launch scene until its downloads are over; returns the counter
// texts in the order they were shown.
QStringList RunLaunch(jhtest::Scene& scene, int settleMs = 600)
{
    QStringList seen;
    // Many frames show the same counter, so a text is kept only when it differs from the last one
    // kept. Texts without the counter prefix are passed over.
    auto note = [&] {
        const QString t = logininit::download_text.text();
        if (t.startsWith(QStringLiteral("更新中")) && (seen.isEmpty() || seen.last() != t))
            seen << t;
    };
    QElapsedTimer quiet;
    quiet.start();
    QString last;
    // There is no end signal to wait for: the loop stops once neither the text nor the slider has
    // changed for settleMs. Each change restarts the timer, so settleMs bounds the longest pause
    // between two changes, not the length of the whole launch.
    while (quiet.elapsed() < settleMs) {
        scene.frame();
        note();
        const QString state = logininit::download_text.text() + QString::number(logininit::download_Slider.value());
        if (state != last) {
            last = state;
            quiet.restart();
        }
    }
    return seen;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // QFile creates the file but not its directories, and the tests write into resources/maps
    // before any launch has made it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

TEST(Download, ListRulesAgainstTheDevelopmentWorld)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());

    // First launch: every listed file is fetched, counted 1/N .. N/N.
    QStringList first;
    Json remote;
    {
        // Each launch has its own block, so the scene is destroyed before the next one starts and
        // only the files on disk carry over.
        jhtest::Scene scene;
        ASSERT_TRUE(scene.ok());
        first = RunLaunch(scene);
        // The list as stored after a full download is the reference for the rest of the test.
        remote = AbJson();
        EXPECT_FALSE(logininit::download.activeSelf()) << "the panel hides once a file is stored";
        EXPECT_EQ(logininit::download_Slider.find(QStringLiteral("Text")).text(), QStringLiteral("100.00%"));
    }
    ASSERT_TRUE(remote.is_object());
    const int n = int(remote.size());
    // The steps below rely on main, yangzhou and src by name, so a shorter list could not carry
    // them.
    ASSERT_GE(n, 3);
    QStringList expected;
    // With n = 3 this gives 更新中(1/3), 更新中(2/3), 更新中(3/3); a skipped, repeated or reordered number
    // fails the comparison.
    for (int i = 1; i <= n; ++i)
        expected << QStringLiteral("更新中(%1/%2)").arg(i).arg(n);
    EXPECT_EQ(first, expected);
    for (auto it = remote.begin(); it != remote.end(); ++it) {
        const QString name = json::qs(it.key());
        EXPECT_TRUE(QFile::exists(launch::bundles::TargetPath(Resources(), name))) << it.key();
    }
    // The loop above takes its paths from TargetPath itself, so these two fixed paths pin the
    // layout independently: main lies directly in resources, a map one level down in maps.
    EXPECT_TRUE(QFile::exists(Resources() + QStringLiteral("main")));
    EXPECT_TRUE(QFile::exists(Resources() + QStringLiteral("maps/yangzhou")));

    // Nothing to do: no download, no panel.
    {
        jhtest::Scene scene;
        EXPECT_TRUE(RunLaunch(scene).isEmpty());
        EXPECT_FALSE(logininit::download.activeSelf());
    }

    // A deleted bundle and a changed token are fetched again, and only they.
    QFile::remove(Resources() + QStringLiteral("src"));
    // The two causes are kept apart: src loses its file but keeps its token, while yangzhou keeps
    // its file and gets a token that no longer matches. Either one alone must be enough, which
    // makes the total 2.
    Json local = AbJson();
    local["yangzhou"] = "stale-token";
    WriteFile(Settings::DataDir() + QStringLiteral("/ab.json"), QByteArray::fromStdString(local.dump()));
    {
        jhtest::Scene scene;
        EXPECT_EQ(RunLaunch(scene), (QStringList{QStringLiteral("更新中(1/2)"), QStringLiteral("更新中(2/2)")}));
    }
    EXPECT_TRUE(QFile::exists(Resources() + QStringLiteral("src")));
    // The stale token has been replaced by the served one, so a further launch would find nothing
    // to fetch.
    EXPECT_EQ(AbJson(), remote);
}

TEST(Download, HostileNamesAreNeverWritten)
{
    jhtest::Stub stub;
    // Seven names, of which only "good" is acceptable. In the raw string a\\b is JSON escaping and
    // reaches the client as a\b with one backslash.
    const std::string list = R"({"../escape":"1","/tmp/jh-absolute":"1","":"1","a/b":"1","..":"1","a\\b":"1","good":"1"})";
    stub.http().Get("/vorn/ab.php", [list](const httplib::Request&, httplib::Response& res) {
        res.set_content("\xEF\xBB\xBF" + list, "application/json"); // with a byte-order mark
    });
    // The pattern answers whatever follows maps/, so a file that is absent afterwards is not
    // explained by an error reply for its name.
    stub.http().Get(R"(/vorn/maps/(.*))", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("map bytes", "application/octet-stream");
    });
    stub.start();
    jhtest::UseService(stub.host());
    // The search below starts one level above the data directory, to notice files that climb out
    // of it.
    const QString parent = QFileInfo(Settings::DataDir()).absolutePath();
    {
        jhtest::Scene scene;
        ASSERT_TRUE(scene.ok());
        // Refused names are dropped before counting: the total is 1, not 7.
        EXPECT_EQ(RunLaunch(scene), QStringList{QStringLiteral("更新中(1/1)")});
    }
    EXPECT_TRUE(QFile::exists(Resources() + QStringLiteral("maps/good")));
    EXPECT_EQ(AbJson(), Json::parse(R"({"good":"1"})"));
    // A "../escape" joined to resources/maps/ would land in resources, and joined to resources/ it
    // would land in the data directory, so both places are checked.
    EXPECT_FALSE(QFile::exists(Resources() + QStringLiteral("escape")));
    EXPECT_FALSE(QFile::exists(Settings::DataDir() + QStringLiteral("/escape")));
    // This path lies outside the directory searched below and needs a check of its own.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/jh-absolute")));
    // Nothing but the one map file and the list appeared anywhere near.
    QStringList files;
    QDirIterator it(parent, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(parent).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted before they are compared.
    files.sort();
    EXPECT_EQ(files, (QStringList{"data/ab.json", "data/resources/maps/good", "settings.ini"}));
}

TEST(Download, SafeNameTable)
{
    // Both separators, the drive colon and control characters are refused anywhere in the name,
    // not just at its start.
    for (const char* bad : {"", ".", "..", "../x", "x/..", "/etc/passwd", "a/b", "a\\b", "C:evil", "x\ny"})
        EXPECT_FALSE(launch::bundles::SafeName(QString::fromUtf8(bad))) << bad;
    // Two dots inside a name are fine, as in "a..b"; they are refused as the whole name or as a
    // path part. Non-ASCII names pass too.
    for (const char* good : {"main", "yangzhou", "wu-dang_2", "a..b", "扬州"})
        EXPECT_TRUE(launch::bundles::SafeName(QString::fromUtf8(good))) << good;
}

TEST(Download, InterruptedDownloadIsNotTakenForDone)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/ab.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"broken":"2","main":"2"})", "application/json");
    });
    // Promises 100000 bytes, sends a few, then drops the connection.
    stub.http().Get("/vorn/maps/broken", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The first call has offset 0 and sends 7 bytes; the next one
                                     // comes with offset 7 and returns false, which makes httplib
                                     // abandon the response.
                                     if (offset > 0)
                                         return false;
                                     sink.write("partial", 7);
                                     return true;
                                 });
    });
    stub.http().Get("/vorn/ab/main", [](const httplib::Request&, httplib::Response& res) {
        // The error reply carries a body, so receiving bytes is not enough to count as success.
        res.status = 500;
        res.set_content("error page", "text/plain");
    });
    stub.start();
    jhtest::UseService(stub.host());
    // An older map with token "1" is in place while the server lists "2", so the launch has a
    // reason to fetch it and something to lose if it overwrites too early.
    WriteFile(Resources() + QStringLiteral("maps/broken"), "old complete map");
    WriteFile(Settings::DataDir() + QStringLiteral("/ab.json"), R"({"broken":"1"})");
    {
        jhtest::Scene scene;
        ASSERT_TRUE(scene.ok());
        // Both files fail, yet the counter reaches 2/2: one failure does not stop the next
        // download. The longer settle time leaves room for the broken connection to be noticed.
        EXPECT_EQ(RunLaunch(scene, 1500), (QStringList{QStringLiteral("更新中(1/2)"), QStringLiteral("更新中(2/2)")}));
    }
    QFile old(Resources() + QStringLiteral("maps/broken"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old complete map"));
    EXPECT_FALSE(QFile::exists(Resources() + QStringLiteral("main"))) << "an error page is not the file";
    // The old token stays for broken and main gets no entry, so both still differ from the served
    // list and the next launch tries them again.
    EXPECT_EQ(AbJson(), Json::parse(R"({"broken":"1"})"));
    // No temporary file is left behind either.
    EXPECT_EQ(QDir(Resources() + QStringLiteral("maps")).entryList(QDir::Files), QStringList{"broken"});
}

TEST(Download, ClientPackageInstallsOnlyWhenComplete)
{
    jhtest::Stub stub;
    stub.http().Get("/pkg/jianghu.apk", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(20000, 'p'), "application/vnd.android.package-archive");
    });
    stub.start();
    jhtest::UseService(stub.host());
    QStringList installs;
    RecordInstalls(installs);
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    const QString good = Settings::DataDir() + QStringLiteral("/jianghu.apk");
    const QString missing = Settings::DataDir() + QStringLiteral("/missing.apk");
    ui::Node bar = logininit::download_Slider;
    // The stub has no route for this path and httplib answers 404. It is requested before the good
    // package and shares its slider.
    scene.ctl().DownloadVideoFile(QUrl(stub.host() + QStringLiteral("/pkg/nothing.apk")), missing, bar);
    scene.ctl().DownloadVideoFile(QUrl(stub.host() + QStringLiteral("/pkg/jianghu.apk")), good, bar);
    ASSERT_TRUE(scene.until([&] { return !installs.isEmpty(); }));
    // The predicate never holds, so this only lets time pass, in which a wrong second install
    // would still be recorded.
    scene.until([] { return false; }, 200);
    launch::Hooks::Plugin = nullptr;
    EXPECT_EQ(installs, QStringList{good}) << "a failed download installs nothing";
    EXPECT_EQ(QFileInfo(good).size(), 20000);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(bar.find("Text").text(), QStringLiteral("100.00%"));
}

namespace {

// A one-shot HTTP server that announces more than it sends and then closes
// its side cleanly (FIN, no reset), the way a proxy that gives up does.
class ShortBodyServer {
public:
    ShortBodyServer()
    {
        mListen = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the value initialisation, so the system picks a free one;
        // getsockname reads it back for url().
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(mListen, 1);
        socklen_t len = sizeof a;
        ::getsockname(mListen, reinterpret_cast<sockaddr*>(&a), &len);
        mPort = ntohs(a.sin_port);
        // The thread uses the object through this, so the object must stay in place until the
        // destructor has joined.
        mThread = std::thread([this] {
            const int peer = ::accept(mListen, nullptr, nullptr);
            // Reached when the destructor shuts the listening socket down before a client has
            // connected.
            if (peer < 0)
                return;
            char request[4096];
            (void)::recv(peer, request, sizeof request, 0);
            // The header announces 20000 bytes and the body holds 12.
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                      "Content-Length: 20000\r\nConnection: close\r\n\r\npartial body";
            (void)::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(peer, SHUT_WR);
            char drain[256];
            // Reads until the client closes. Closing a socket with unread input can send a reset,
            // which would turn the clean end into a connection error.
            while (::recv(peer, drain, sizeof drain, 0) > 0) {
            }
            ::close(peer);
        });
    }
    // The shutdown wakes a thread still blocked in accept, which close alone need not do; without
    // it the join could wait forever.
    ~ShortBodyServer()
    {
        ::shutdown(mListen, SHUT_RDWR);
        ::close(mListen);
        mThread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/pkg/jianghu.apk").arg(mPort); }

private:
    int mListen = -1;
    int mPort = 0;
    std::thread mThread;
};

} // namespace

TEST(Download, ShortBodyWithACleanCloseIsNotCommitted)
{
    // Declared before the scene and so destroyed after it: the server thread ends only when the
    // client side of the connection has closed.
    ShortBodyServer server;
    QStringList installs;
    RecordInstalls(installs);
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    const QString target = Settings::DataDir() + QStringLiteral("/jianghu.apk");
    WriteFile(target, "the package from before");
    scene.ctl().DownloadVideoFile(QUrl(server.url()), target, logininit::download_Slider);
    // Success here means that nothing happens, so there is no event to wait for, only a fixed
    // time.
    scene.until([] { return false; }, 800);
    launch::Hooks::Plugin = nullptr;
    EXPECT_TRUE(installs.isEmpty()) << "a short body is never installed";
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the package from before"));
    // The pattern also matches names that add a suffix to the package name, so a leftover partial
    // file beside the target would show up.
    EXPECT_EQ(QDir(Settings::DataDir()).entryList({QStringLiteral("jianghu.apk*")}, QDir::Files),
              QStringList{QStringLiteral("jianghu.apk")})
        << "no temporary file is left behind";
}
