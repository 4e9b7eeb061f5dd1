// Against the real Secret Service of the session (scripts/test runs the tests
// under scripts/with-keyring: a private bus and an unlocked throw-away keyring).
#include "LaunchWorld.h"

#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "launch/CredentialStore.h"
#include "launch/LocalFiles.h"
#include "launch/PasswordSave.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

using launch::CredentialStore;

namespace {

// Looks only at the variable. A bus that is named but has no Secret Service behind it makes the
// tests fail, not skip.
bool HaveSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and the test would go on.
#define REQUIRE_SECRET_SERVICE()                                                                    \
    if (!HaveSessionBus())                                                                          \
    GTEST_SKIP() << "no D-Bus session bus: run under scripts/with-keyring (scripts/test does) to use " \
                    "a real Secret Service"

// The job finishes through the event loop, so events have to be processed while waiting. After 15
// seconds the result is returned as it stands, and a timeout shows only through the caller's check
// of status or secret.
CredentialStore::Result Wait(const CredentialStore::Job& job)
{
    QElapsedTimer t;
    t.start();
    while (!job->done && t.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return job->result;
}

// Every file under the data folder's parent that holds secret.
QStringList FilesHolding(const QString& secret)
{
    QStringList hits;
    // The parent is the temp folder made by UseService, so settings.ini is searched along with the
    // data folder. Hidden files are not listed by this filter; FilesUnder adds them.
    QDirIterator it(QFileInfo(Settings::DataDir()).absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Compares raw UTF-8 bytes, so a password counts when it is written in plain form. A file
        // that cannot be opened is passed over.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret.toUtf8()))
            hits << f.fileName();
    }
    return hits;
}

// A login service with one character, in a fresh data folder.
struct OneCharacterService {
    jhtest::Stub stub;
    OneCharacterService()
    {
        // Accepts whatever name and password it is given, and its single character is the one row
        // that Enter waits for.
        stub.http().Get("/vorn/login.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"validation":true,"phone":"13800000000","data":[{"name":"李四","uid":"9","loginkey":"k9"}]})",
                            "application/json");
        });
        // The stub has no port until it is started, so host() is read only afterwards.
        stub.start();
        jhtest::UseService(stub.host());
    }
};

// Logs in and taps the one character.
bool Enter(jhtest::Scene& scene, const QString& user, const QString& pass)
{
    // The ok() check comes first because logIn() uses the controller, which is null when the scene
    // failed to load.
    if (!scene.ok() || !scene.logIn(user, pass, 1))
        return false;
    // True means only that the character was tapped. Whether the game was entered is seen through
    // Switches::count().
    scene.ctl().mUserContent.child(0).click();
    return true;
}

} // namespace

// Uses the store directly and never logs in, so no service has to answer at the address. The
// non-ASCII account and the password with a plus sign and a space must come back unchanged.
TEST(Credentials, RoundTripInTheSecretService)
{
    REQUIRE_SECRET_SERVICE();
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(Wait(CredentialStore::Read("nobody")).status, CredentialStore::Status::NotFound);
    ASSERT_EQ(Wait(CredentialStore::Write("侠客", "pa+ss 密码")).status, CredentialStore::Status::Ok);
    CredentialStore::Result r = Wait(CredentialStore::Read("侠客"));
    EXPECT_EQ(r.status, CredentialStore::Status::Ok);
    EXPECT_EQ(r.secret, QStringLiteral("pa+ss 密码"));
    // Profiles (data folders) keep their own entries.
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(Wait(CredentialStore::Read("侠客")).status, CredentialStore::Status::NotFound);
}

TEST(Credentials, EnteringStoresPasswordsOnlyInTheStore)
{
    REQUIRE_SECRET_SERVICE();
    OneCharacterService service;
    {
        // Declared before the scene and so destroyed after it, which keeps the hook valid for as
        // long as the scene can switch.
        jhtest::Switches switches;
        jhtest::Scene scene;
        ASSERT_TRUE(Enter(scene, "lisi", "Zq9-secret"));
        ASSERT_TRUE(scene.until([&] { return switches.count() == 1; }, 15000));
        // No game screen runs here to empty its queue, so the test does it; a notice about a
        // failed save would be waiting there.
        InIt::actionlist.Drain();
        EXPECT_FALSE(scene.rices().join("").contains(QStringLiteral("密码未保存")));
    }
    EXPECT_EQ(Wait(CredentialStore::Read("lisi")).secret, QStringLiteral("Zq9-secret"));
    // Entering stores the password twice: under the account's name for the saved-account list, and
    // under "pass" for filling the form at the next launch.
    EXPECT_EQ(Wait(CredentialStore::Read("pass")).secret, QStringLiteral("Zq9-secret"));
    // The list file keeps the account name as a key, with an empty string where a password could
    // stand.
    EXPECT_EQ(launch::files::UserList(), Json::parse(R"({"lisi":""})"));
    EXPECT_EQ(FilesHolding(QStringLiteral("Zq9-secret")), QStringList()) << "no password in any file";

    // The next launch fills the form from the preference and the store, and
    // the saved-account list fills the password of the account picked.
    jhtest::Scene next;
    // The store answers later through events, so the field is waited for and not read at once.
    ASSERT_TRUE(next.until([] { return logininit::login_pass.text() == QStringLiteral("Zq9-secret"); }));
    EXPECT_EQ(logininit::login_user.text(), QStringLiteral("lisi"));
    ASSERT_EQ(logininit::user_Content.childCount(), 1);
    // Emptied so that the next wait can be met only by picking the account, not by text left from
    // the first fill.
    logininit::login_pass.setText(QString());
    logininit::user_drop.click();
    EXPECT_TRUE(logininit::user_list.activeSelf());
    logininit::user_Content.child(0).click();
    ASSERT_TRUE(next.until([] { return logininit::login_pass.text() == QStringLiteral("Zq9-secret"); }));
    ASSERT_TRUE(next.until([] { return !logininit::user_list.activeSelf(); }, 3000)) << "the list closes after its shrink";
}

TEST(Credentials, ClearPasswordsOfEarlierVersionsMoveIntoTheStore)
{
    REQUIRE_SECRET_SERVICE();
    jhtest::UseService(QStringLiteral("http://127.0.0.1:9"));
    {
        // The block ends the QSettings object, which writes the values to disk before the scene
        // reads them.
        QSettings prefs(GameDataManager::FilePath(), QSettings::IniFormat);
        prefs.setValue("user", "old1");
        prefs.setValue("pass", "Legacy-pw1");
    }
    launch::files::WriteNow(QStringLiteral("userlist"), QStringLiteral(R"({"old1":"Legacy-pw1","old2":"Legacy-pw2"})"));
    jhtest::Scene scene;
    ASSERT_TRUE(scene.ok());
    // Checked before any frame has run: the old clear preference fills the field at once, without
    // waiting for the store.
    EXPECT_EQ(logininit::login_pass.text(), QStringLiteral("Legacy-pw1"));
    // The shared beginning matches both Legacy-pw1 and Legacy-pw2, so the wait ends only when
    // neither is left in the preference or in the list.
    ASSERT_TRUE(scene.until([] { return FilesHolding(QStringLiteral("Legacy-pw")).isEmpty(); }))
        << FilesHolding(QStringLiteral("Legacy-pw")).join(", ").toStdString();
    // old1 is looked up as the last used password and old2 by its account name, which covers both
    // old places a password was kept.
    EXPECT_EQ(Wait(CredentialStore::Read("pass")).secret, QStringLiteral("Legacy-pw1"));
    EXPECT_EQ(Wait(CredentialStore::Read("old2")).secret, QStringLiteral("Legacy-pw2"));
    EXPECT_EQ(launch::files::UserList(), Json::parse(R"({"old1":"","old2":""})"));
    // Only the password leaves the preferences; the account name stays to fill the form.
    EXPECT_EQ(GameDataManager::GetString("user"), QStringLiteral("old1"));
}

// Needs a process of its own (ctest runs each test so): the store must not
// have been reached before the bus is taken away.
TEST(Credentials, NoStoreRemembersTheAccountAndSaysSoOnceInTheGame)
{
    if (CredentialStore::JobsStarted() > 0)
        GTEST_SKIP() << "the store was already reached in this process; run this test alone";
    // Nothing can listen at this path, so connecting fails. The change holds for the whole process
    // and is not undone, one more reason to run alone.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/jianghu-test-bus");
    OneCharacterService service;
    auto switches = std::make_unique<jhtest::Switches>();
    jhtest::Scene scene;
    ASSERT_TRUE(Enter(scene, "nostore", "Nx-secret7"));
    // Entry does not wait on the store: the switch comes with the frame clock standing still.
    ASSERT_TRUE(scene.until([&] { return switches->count() == 1; }, 3000));
    EXPECT_FALSE(scene.rices().join("").contains(QStringLiteral("密码未保存"))) << "nothing is told on the launch screen";
    switches.reset();
    // The outcome waits on the game screen's frame queue and is told there once.
    Data::Data_rice_text.clear();
    QElapsedTimer waited;
    waited.start();
    while (Data::Data_rice_text.isEmpty() && waited.elapsed() < 8000) {
        // Both steps are needed in each round: events bring the store's failure in, and Drain()
        // then runs what was queued for the game screen.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        InIt::actionlist.Drain();
    }
    EXPECT_EQ(Data::Data_rice_text, launch::kPasswordNotSaved);
    Data::Data_rice_text.clear();
    // Entering makes two store writes, so two can fail. After the text is cleared, ten more rounds
    // give a second notice the chance to show up.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        InIt::actionlist.Drain();
    }
    EXPECT_TRUE(Data::Data_rice_text.isEmpty()) << "told once for both entries";
    EXPECT_EQ(GameDataManager::GetString("user"), QStringLiteral("nostore"));
    EXPECT_EQ(launch::files::UserList(), Json::parse(R"({"nostore":""})"));
    EXPECT_EQ(FilesHolding(QStringLiteral("Nx-secret7")), QStringList());
}

namespace {

// Qt takes a plain function as message handler, one that cannot capture anything, so the collected
// lines and the earlier handler live at file level.
QStringList logged;
QtMessageHandler previousHandler = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    logged << msg;
    // Passing the line on keeps the normal log output while the test collects it.
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

// Unlike FilesHolding it takes the folder to search and includes hidden files, since programs
// often keep their settings in dot folders under a home.
QStringList FilesUnder(const QString& dir, const QString& secret)
{
    QStringList hits;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret.toUtf8()))
            hits << f.fileName();
    }
    return hits;
}

} // namespace

// Needs a process of its own, like the test above. With the store out of
// reach the password must not fall back to any clear storage: no file under
// a home of the test's own, no preference, no log line.
TEST(Credentials, AnUnreachableStoreLeavesThePasswordNowhere)
{
    if (CredentialStore::JobsStarted() > 0)
        GTEST_SKIP() << "the store was already reached in this process; run this test alone";
    // Placed inside the test's temp folder, beside the data folder, so the search under the real
    // home is never needed.
    const QString home = QDir(QFileInfo(Settings::DataDir()).absolutePath()).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    // These variables take precedence over HOME. Left set, they would send files to folders the
    // test does not search.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(var);
    qputenv("HOME", home.toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/jianghu-test-bus");
    // Installed before the service and the scene exist, so the log lines of the whole entry are
    // collected.
    previousHandler = qInstallMessageHandler(keepLog);

    const QString secret = QStringLiteral("Ux-unreachable-9");
    OneCharacterService service;
    {
        jhtest::Switches switches;
        jhtest::Scene scene;
        ASSERT_TRUE(Enter(scene, "unreach", secret));
        // Each round waits up to 500 ms of real time and then moves the frame clock by 500, so
        // entry gets at most about 15 seconds on both clocks. The loop ends once the switch is
        // counted.
        for (int i = 0; i < 30 && switches.count() == 0; ++i) {
            scene.until([&] { return switches.count() == 1; }, 500);
            scene.advance(500);
        }
        EXPECT_EQ(switches.count(), 1) << "the game is entered without the store";
        InIt::actionlist.Drain();
        // Let any write still under way give up.
        Wait(CredentialStore::Read(QStringLiteral("unreach")));
    }
    qInstallMessageHandler(previousHandler);

    EXPECT_EQ(FilesUnder(home, secret), QStringList()) << "no password under the home folder";
    EXPECT_EQ(FilesUnder(QFileInfo(Settings::DataDir()).absolutePath(), secret), QStringList()) << "nor near the data";
    // Reading through QSettings compares decoded values, so the escaping used in ini files cannot
    // hide a match.
    QSettings prefs(GameDataManager::FilePath(), QSettings::IniFormat);
    for (const QString& k : prefs.allKeys())
        EXPECT_FALSE(prefs.value(k).toString().contains(secret)) << "preference " << k.toStdString();
    EXPECT_FALSE(logged.join('\n').contains(secret)) << "no log line holds the password";
    // With nothing collected, the check above would pass without proving anything.
    EXPECT_FALSE(logged.isEmpty()) << "the log was collected";
}
