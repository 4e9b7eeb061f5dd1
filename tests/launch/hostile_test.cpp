// A hostile account service: replies too large to hold, replies and
// downloads that drip, downloads that redirect elsewhere. Every one ends, in
// bounded memory, and what was not fetched whole is never stored.
#include "LaunchWorld.h"

#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/FileDownload.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Resident memory of this process in bytes.
qint64 Rss()
{
    // Each line of the status file starts with a key such as "VmRSS:" followed by its value, so
    // the loop reads one word per line. If the file cannot be opened the loop never runs and the
    // result is 0.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            qint64 kb = 0;
            status >> kb;
            // The kernel gives the figure in kB: 2048 becomes 2097152 bytes.
            return kb * 1024;
        }
        // Skips the rest of the line, so that the next word read is a key again and not a value.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The address sanitizer keeps freed blocks in quarantine, so resident memory
// under it says nothing about what the client holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRssShowsWhatIsHeld = false;
#else
constexpr bool kRssShowsWhatIsHeld = true;
#endif

// Limits shrunk for the test, restored after it.
class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the first limit is changed, because TearDown writes the
        // whole struct back.
        saved = launch::CallLimits();
        launch::CallLimits().replyDeadlineMs = 1500;
        launch::CallLimits().downloadDeadlineMs = 4000;
        launch::CallLimits().minDownloadRate = 20000;
        // The dripping download sends one byte per 100 ms, about 5 in a window of this length,
        // against a minimum rate of 20000.
        launch::CallLimits().rateWindowMs = 500;
        launch::CallLimits().downloadBuffer = 256 << 10;
        // The flag is static and TearDown leaves it true. Without this line the endless replies of
        // the next test would stop at their first call.
        stopping = false;
    }
    void TearDown() override
    {
        stopping = true;
        launch::CallLimits() = saved;
    }

public:
    // Ends the stub's endless replies when the test is over.
    static inline std::atomic<bool> stopping{false};

protected:
    // Held by value, so the changes made through CallLimits() do not reach it.
    launch::Limits saved;
};

// Sends one byte every everyMs without an end and without announcing a length. Something keeps
// arriving, so waiting for silence would not end the transfer; a total deadline or a minimum rate
// does. The body never becomes complete JSON.
void Drip(httplib::Response& res, int everyMs)
{
    res.set_chunked_content_provider("application/json", [everyMs](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
        // Returning false makes httplib give up the reply. That happens when the test is over or
        // when the write fails because the client has gone.
        return !Hostile::stopping && sink.write("{", 1);
    });
}

} // namespace

TEST_F(Hostile, ServiceRepliesAreBoundedInSizeAndTime)
{
    jhtest::Stub stub;
    // 64 KiB of spaces. Leading white space is legal in JSON, so the content alone gives a parser
    // no reason to stop early.
    const std::string chunk(64 << 10, ' ');
    stub.http().Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
        // Announces 500 MiB, so the length header already tells the client that the reply is too
        // large. The chunked "/endless" below carries no length, and only counting what arrives
        // shows its size.
        res.set_content_provider(500u << 20, "application/json", [&](size_t, size_t, httplib::DataSink& sink) {
            return !stopping && sink.write(chunk.data(), chunk.size());
        });
    });
    stub.http().Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            return !stopping && sink.write(chunk.data(), chunk.size());
        });
    });
    // At 50 ms a byte, about 30 bytes arrive within the 1500 ms reply deadline: far too few to
    // reach a size limit, so this case rests on time.
    stub.http().Get("/drip", [](const httplib::Request&, httplib::Response& res) { Drip(res, 50); });
    stub.http().Get("/fine", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"validation":true})", "application/json");
    });
    stub.start();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());

    const struct {
        const char* path;
        bool readable;
    } cases[] = {{"/announced", false}, {"/endless", false}, {"/drip", false}, {"/fine", true}};
    for (const auto& c : cases) {
        const qint64 before = Rss();
        // The peak is sampled at every poll and compared with a reading taken just before the
        // call, so each case is charged only with its own growth.
        qint64 peak = before;
        launch::ServiceCall call = launch::ServiceCall::Get(QUrl(stub.host() + QString::fromLatin1(c.path)));
        EXPECT_TRUE(scene.until([&] {
            peak = std::max(peak, Rss());
            return call.finished();
        }, 15000)) << c.path << " never ended";
        EXPECT_EQ(call.Object().has_value(), c.readable) << c.path;
        if (kRssShowsWhatIsHeld)
            EXPECT_LT(peak - before, qint64(64) << 20) << c.path;
    }
}

TEST_F(Hostile, DownloadsStreamFollowOnlyTheirOwnHostAndEnd)
{
    jhtest::Stub stub;
    // Three times the size of the body would not matter to the test, but it must stay well above
    // the 40 MiB of growth allowed below.
    const std::string body(96 << 20, 'm'); // held whole, it would show as ~100 MB more
    stub.http().Get("/maps/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // Hands over at most 64 KiB per call. httplib calls again
                                     // with the advanced offset until the announced length is
                                     // sent.
                                     return sink.write(body.data() + offset, std::min<size_t>(length, 64 << 10));
                                 });
    });
    stub.http().Get("/maps/small", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("small map", "application/octet-stream");
    });
    // The port is known only once the stub has started, so the handler captures this by reference
    // and reads it when the request comes.
    int port = 0;
    stub.http().Get("/maps/elsewhere", [&port](const httplib::Request&, httplib::Response& res) {
        // Leads to the same stub under the name localhost, so a client that followed it would find
        // a working map. The -1 expected below therefore means that the redirect was refused.
        res.set_redirect("http://localhost:" + std::to_string(port) + "/maps/small");
    });
    // A relative target stays on the same host and port and is followed. The 9 bytes of "small
    // map" are stored under the requested name, "same".
    stub.http().Get("/maps/same", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/maps/small"); });
    stub.http().Get("/maps/drip", [](const httplib::Request&, httplib::Response& res) { Drip(res, 100); });
    stub.start();
    port = QUrl(stub.host()).port();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());

    const struct {
        const char* path;
        qint64 size; // stored size, -1: nothing stored
    } cases[] = {
        {"/maps/big", qint64(body.size())},
        {"/maps/same", 9},
        {"/maps/elsewhere", -1},
        {"/maps/drip", -1},
    };
    const QString dir = Settings::DataDir() + QStringLiteral("/resources/maps/");
    for (const auto& c : cases) {
        const QString target = dir + QFileInfo(QString::fromLatin1(c.path)).fileName();
        const qint64 before = Rss();
        qint64 peak = before;
        launch::FileDownload fetch(QUrl(stub.host() + QString::fromLatin1(c.path)), target);
        EXPECT_TRUE(scene.until([&] {
            peak = std::max(peak, Rss());
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a busy interface thread
            return fetch.done();
        }, 10000)) << c.path << " never ended";
        EXPECT_EQ(fetch.succeeded(), c.size >= 0) << c.path << ": " << fetch.error().toStdString();
        // A missing file counts as -1, which keeps it apart from an empty file of size 0.
        EXPECT_EQ(QFileInfo(target).exists() ? QFileInfo(target).size() : -1, c.size) << c.path;
        if (kRssShowsWhatIsHeld)
            EXPECT_LT(peak - before, qint64(40) << 20) << c.path << ": the body goes to the file, not to memory";
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList{"big", "same"})) << "no temporary file is left";
}

// A failed update says so and offers to try again or to go on without it.
TEST_F(Hostile, FailedUpdateOffersRetryAndGoingOn)
{
    jhtest::Stub stub;
    // Atomic because the test sets it while the stub's handler reads it on another thread.
    std::atomic<bool> healthy{false};
    int port = 0;
    stub.http().Get("/vorn/ab.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"m1":"1","m2":"1"})", "application/json");
    });
    // m1 is served from the start, while m2 is redirected to another host name until healthy is
    // set. The update thus fails halfway, with one map fetched and one not.
    stub.http().Get(R"(/vorn/maps/(m\d))", [&](const httplib::Request& req, httplib::Response& res) {
        if (healthy || req.matches[1] == "m1")
            res.set_content("map " + std::string(req.matches[1]), "application/octet-stream");
        else
            res.set_redirect("http://localhost:" + std::to_string(port) + "/vorn/maps/m1");
    });
    stub.start();
    port = QUrl(stub.host()).port();
    jhtest::UseService(stub.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    ASSERT_TRUE(scene.until([] { return logininit::download_retry.activeSelf(); }));
    EXPECT_TRUE(logininit::download.activeSelf());
    EXPECT_TRUE(logininit::download_but.activeSelf()) << "going on without the update";
    EXPECT_TRUE(logininit::download_text.text().contains(QStringLiteral("更新失败")));
    const QString maps = Settings::DataDir() + QStringLiteral("/resources/maps/");
    // The map that arrived whole is kept although the update as a whole failed.
    EXPECT_TRUE(QFile::exists(maps + QStringLiteral("m1")));
    EXPECT_FALSE(QFile::exists(maps + QStringLiteral("m2")));

    // Set before the click, so that the retried request for m2 already meets the working reply.
    healthy = true;
    logininit::download_retry.click();
    ASSERT_TRUE(scene.until([&] { return QFile::exists(maps + QStringLiteral("m2")) && !logininit::download.activeSelf(); }));
    EXPECT_FALSE(logininit::download_retry.activeSelf());
    QFile ab(Settings::DataDir() + QStringLiteral("/ab.json"));
    ASSERT_TRUE(ab.open(QIODevice::ReadOnly));
    // Both sides are parsed, so spacing and key order in the stored list do not matter.
    EXPECT_EQ(Json::parse(ab.readAll().toStdString()), Json::parse(R"({"m1":"1","m2":"1"})"));
}
