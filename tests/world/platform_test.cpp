/*
 * Checks which URLs Platform hands to the desktop and which it drops. Every test starts with a
 * UrlCatcher standing in for the browser and file manager, and with settings loaded from a small
 * deploy.ini that names the payment host and the group page. The tests then call Platform directly
 * or by method name and compare the catcher's list, where a refused call shows up as a missing
 * entry.
 */
#include "common/TestSupport.h"
#include "core/Settings.h"
#include "world/Platform.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Takes the URLs that would go to the system browser or file manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        // Qt calls the handler by slot name through the meta-object, so open has to stay a slot
        // with this exact name and a QUrl parameter.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        // The handlers are registered for the whole process, so they are given back here and later
        // tests get the default opening again.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString ini = jhtest::tempDir() + QStringLiteral("/deploy.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[launch]\npay_host=https://pay.example.com\n"
                "[community]\ngroup_page=https://group.example.com/join?from=game\n");
        // Closing writes out the buffered text, so Load finds the complete file.
        f.close();
        Settings::Load(ini);
        Platform::SetCurrent(nullptr);
    }
    // Loads without the temporary path again, so these hosts do not stay in force for later tests.
    void TearDown() override { Settings::Load(); }
    // As a member it is built before SetUp and destroyed after TearDown, and each test starts with
    // an empty list.
    UrlCatcher catcher;
};

// The configured page already carries from=game, so the key has to join the existing query, not
// replace it: both values are read back.
TEST_F(PlatformTest, GroupPageOpensWithTheJoinKey)
{
    EXPECT_TRUE(Platform::joinQQGroup(QStringLiteral("Ab3-xY9")));
    ASSERT_EQ(catcher.opened.size(), 1);
    const QUrl url = catcher.opened.first();
    EXPECT_EQ(url.host(), QStringLiteral("group.example.com"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("key")), QStringLiteral("Ab3-xY9"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("from")), QStringLiteral("game"));
}

TEST_F(PlatformTest, GroupKeyWithOtherCharactersOpensNothingAndAnswersFalse)
{
    // The keys cover empty, a space, query separators and a path. Put in unescaped, "key&admin=1"
    // would become two parameters.
    for (const char* key : {"", "a b", "key&admin=1", "../x"}) {
        EXPECT_FALSE(Platform::joinQQGroup(QString::fromLatin1(key))) << key;
    }
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST_F(PlatformTest, OnlyPagesOnThePaymentHostAreOpened)
{
    const QString page = QStringLiteral("https://pay.example.com/vorn/wxpay/h5.php?WIDtotal_amount=6&uid=1");
    Platform::Web_Url(page);
    // Each of these differs from the accepted page in host, scheme, port or user part. The list
    // still holding one entry afterwards shows that all were dropped.
    for (const char* other : {"https://evil.example.com/vorn/wxpay/h5.php", "http://pay.example.com/x",
                              "https://pay.example.com:8443/x", "file:///etc/passwd",
                              "javascript:alert(1)", "https://user@pay.example.com/x"})
        Platform::Web_Url(QString::fromLatin1(other));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl(page));
}

TEST_F(PlatformTest, InstallerCallShowsThePackageInItsFolder)
{
    const QString dir = jhtest::tempDir();
    QFile apk(dir + QStringLiteral("/jianghu-2.apk"));
    ASSERT_TRUE(apk.open(QIODevice::WriteOnly));
    apk.write("PK");
    apk.close();
    Platform::installAPK(apk.fileName());
    // A package that does not exist opens nothing, so the count stays at the one folder from the
    // call before.
    Platform::installAPK(dir + QStringLiteral("/missing.apk"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(dir));
}

TEST_F(PlatformTest, CallsByMethodName)
{
    EXPECT_TRUE(Platform::Call(QStringLiteral("joinQQGroup"), {QStringLiteral("k-1")}));
    // A known method without its argument answers false, as does an unknown name. Only the two
    // accepted calls add to the list.
    EXPECT_FALSE(Platform::Call(QStringLiteral("joinQQGroup")));
    EXPECT_FALSE(Platform::Call(QStringLiteral("format_disk"), {QStringLiteral("x")}));
    EXPECT_TRUE(Platform::Call(QStringLiteral("Web_Url"), {QStringLiteral("https://pay.example.com/a")}));
    EXPECT_EQ(catcher.opened.size(), 2);
}

// Runs last in this binary's order of use: the splash goes once per process.
TEST_F(PlatformTest, SplashShowsUntilHiddenAndNotAgain)
{
    Platform::ShowSplash();
    EXPECT_TRUE(Platform::SplashShown());
    EXPECT_TRUE(Platform::Call(QStringLiteral("hidesplash")));
    EXPECT_FALSE(Platform::SplashShown());
    Platform::ShowSplash();
    EXPECT_FALSE(Platform::SplashShown());
}

} // namespace

#include "platform_test.moc"
