/*
 * Checks how versions are compared, how a service call reports failure and what the launch scene
 * makes of both. The comparison and the query builder are called directly. The panel tests serve a
 * version text, build a Scene that asks for it, and read the outcome from logininit's static
 * nodes. LocalVersion and Hooks::Plugin last for the whole process, so they are set before the
 * scene is built and cleared again after use.
 */
#include "LaunchWorld.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/LaunchHooks.h"
#include "launch/Version.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <QCoreApplication>
#include <QElapsedTimer>

using launch::CompareVersion;
using launch::UpdateForm;

namespace {

// Events until the call's reply has finished or five seconds passed.
bool Finished(const launch::ServiceCall& call)
{
    QElapsedTimer t;
    t.start();
    // Processing events lets Qt's network code advance on this thread; a plain sleep would hold
    // the reply up. The state is read again after the loop to tell a finished reply from a
    // timeout.
    while (!call.reply()->isFinished() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return call.reply()->isFinished();
}

} // namespace

TEST(Version, TableAgainstLocal142)
{
    struct Case {
        const char* remote;
        // An empty optional means that the remote text could not be judged, which differs from
        // None, the result for equal versions.
        std::optional<UpdateForm> form;
    };
    // In this table a higher first part requires the update, while a difference in the second or
    // third part only recommends it. A text that does not have three parts recommends it as well.
    const Case cases[] = {
        {"1.4.2", UpdateForm::None},
        {"2.0.0", UpdateForm::Required},
        {"1.5.0", UpdateForm::Recommended},
        {"1.4.3", UpdateForm::Recommended},
        {"1.3.9", UpdateForm::Recommended}, // the patch is compared on its own
        {"1.5", UpdateForm::Recommended},   // not three parts
        {"1.4.2.0", UpdateForm::Recommended},
        {" 1 . 4 . 2 ", UpdateForm::None},  // white space around parts
        {"1.4.x", std::nullopt},            // not a number: no message
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersion(QStringLiteral("1.4.2"), QString::fromLatin1(c.remote)), c.form) << c.remote;
}

TEST(AccountService, QueryValuesCannotAddParameters)
{
    // Unescaped, the & would start a second parameter named ip and the + could be read as a space.
    // Chinese characters go as their UTF-8 bytes, so 侠 becomes %E4%BE%A0.
    const QString q = launch::Query({{"user", QStringLiteral("a+b&ip=1")}, {"pass", QStringLiteral("侠 客")}});
    EXPECT_EQ(q, QStringLiteral("?user=a%2Bb%26ip%3D1&pass=%E4%BE%A0%20%E5%AE%A2"));
}

TEST(AccountService, FailureTextKeepsTheQueryOutOfTheLog)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/login.php", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
    });
    stub.start();
    // Qt's own error text for an HTTP failure quotes the requested URL, so the user name and the
    // digest would reach the log if it were passed on unchanged.
    const QUrl url(stub.host() + QStringLiteral("/vorn/login.php")
                   + launch::Query({{"user", QStringLiteral("wanderer")}, {"pass", QStringLiteral("d1g3st5ecret")}}));
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    ASSERT_TRUE(Finished(call));
    EXPECT_FALSE(call.Body());
    EXPECT_FALSE(call.errorText().contains(QStringLiteral("d1g3st5ecret"))) << call.errorText().toStdString();
    EXPECT_FALSE(call.errorText().contains(QStringLiteral("wanderer")));
}

TEST(AccountService, ACutOffReplyIsNoReply)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/vers.php", [](const httplib::Request&, httplib::Response& res) {
        // "1.4" of a promised 64 bytes, then the connection ends.
        res.set_content_provider(64, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("1.4", 3);
            // Returning false makes the server drop the connection with 61 bytes still owed.
            return false;
        });
    });
    stub.start();
    launch::ServiceCall call = launch::ServiceCall::Get(QUrl(stub.host() + QStringLiteral("/vorn/vers.php")));
    ASSERT_TRUE(Finished(call));
    // Were the fragment accepted, "1.4" would count as a text without three parts and, like "1.5"
    // in the table above, recommend an update.
    EXPECT_FALSE(call.Body());
}

// The panel as the version check leaves it, for a reply served by a stub.
struct Panel {
    bool shown, closable, group;
    QString text;
};

// Runs one whole start-up with the given reply and local version. The panel is read in the return
// statement, while the scene still exists.
static Panel VersionPanel(const std::string& body, const QString& local)
{
    jhtest::Stub stub;
    stub.http().Get("/vorn/vers.php", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    stub.start();
    jhtest::UseService(stub.host());
    // Set before the scene is built, since the scene starts the version check itself.
    logininit::LocalVersion = local;
    jhtest::Scene scene;
    EXPECT_TRUE(scene.ok());
    // The version reply is the first of the scene's requests to settle here;
    // the others get 404 from the stub and end silently.
    scene.until([&] { return false; }, 400);
    // Cleared so that a later test does not compare against this version.
    logininit::LocalVersion.clear();
    return {logininit::download.activeSelf(), logininit::download_but.activeSelf(), logininit::download_qq.activeSelf(),
            logininit::download_text.text()};
}

TEST(Version, PanelFormsThroughTheService)
{
    Panel required = VersionPanel("2.0.0", QStringLiteral("1.4.2"));
    EXPECT_TRUE(required.shown);
    EXPECT_FALSE(required.closable);
    EXPECT_TRUE(required.group);
    EXPECT_EQ(required.text, QStringLiteral("检测到新客户端！\n请更新客户端！\n请进q群861204739群文件下载app更新游戏！"));

    Panel recommended = VersionPanel("1.5", QStringLiteral("1.4.2"));
    EXPECT_TRUE(recommended.shown);
    EXPECT_TRUE(recommended.closable);
    EXPECT_EQ(recommended.text,
              QStringLiteral("检测到新客户端！\n请更新游戏以获得更好的体验！\n请进q群861204739群文件下载app更新游戏！"));

    // A byte-order mark in front of an equal version is not a difference.
    EXPECT_FALSE(VersionPanel("\xEF\xBB\xBF" "1.4.2", QStringLiteral("1.4.2")).shown);
    // A text that cannot be judged must leave the panel hidden, just as an equal version does.
    EXPECT_FALSE(VersionPanel("1.4.x", QStringLiteral("1.4.2")).shown);
}

TEST(Version, DevelopmentWorldMatchesTheBuild)
{
    jhtest::World world;
    ASSERT_TRUE(world.ok()) << world.log().toStdString();
    jhtest::UseService(world.host());
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    bool screenDone = false;
    // The lambda also stores its result, so the assertion can tell an answer from a timeout. The
    // second wait below simply gives the version reply time to arrive.
    scene.until([&] { return screenDone = logininit::AnimText.activeSelf(); });
    ASSERT_TRUE(screenDone) << "the service check did not answer";
    scene.until([] { return false; }, 300);
    EXPECT_FALSE(logininit::download_but.activeSelf() && logininit::download.activeSelf());
    // These five characters open both the required and the recommended message, so one comparison
    // excludes either.
    EXPECT_NE(logininit::download_text.text().left(5), QStringLiteral("检测到新客"));
}

TEST(LaunchOrder, FreshRecordAndSplashHiddenOncePerProcess)
{
    QStringList calls;
    // Takes the place of the platform plugin and records the name of each method called.
    launch::Hooks::Plugin = [&](const QString& method, const QStringList&) {
        calls << method;
        return true;
    };
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    Data::Is_Logind = false;
    // A stale record that the first scene must replace with an empty one.
    Data::me.UID = QStringLiteral("left over");
    {
        jhtest::Scene first;
        ASSERT_TRUE(first.ok());
        EXPECT_TRUE(Data::me.UID.isEmpty()) << "a new, empty player record";
        EXPECT_EQ(first.ctl().file_path, Settings::DataDir() + QStringLiteral("/resources/"));
        EXPECT_TRUE(first.ctl().Script_Screen);
    }
    jhtest::Scene back; // returning from the game
    ASSERT_TRUE(back.ok());
    // The first scene hid the splash; the second one must add no further call.
    EXPECT_EQ(calls, QStringList{QStringLiteral("hidesplash")});
    logininit::download_qq.click();
    EXPECT_EQ(calls.last(), QStringLiteral("joinQQGroup"));
    // The hook refers to the local list of calls, so it must not outlive this test.
    launch::Hooks::Plugin = nullptr;
}
