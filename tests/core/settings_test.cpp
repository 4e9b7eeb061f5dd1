/*
 * Checks how Settings::Load fills settings that the whole process shares: defaults alone, an ini
 * file laid over them, and a path with no file behind it. Because a load outlives the test that
 * made it, the tests that load from a path hold a guard that loads the defaults again on the way
 * out. The data folder is checked apart from that, redirected for the length of one scope.
 */
#include "core/Settings.h"

#include "DataDirScope.h"
#include "common/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Works from the destructor so that the defaults also come back when a failed ASSERT leaves the
// test early.
struct SettingsReset {
    ~SettingsReset() { Settings::Load(); }
};

} // namespace

TEST(Settings, EmbeddedDefaultsPointAtTheDevelopmentWorld)
{
    Settings::Load();
    EXPECT_EQ(Settings::LaunchHost(), "http://127.0.0.1:8710");
    EXPECT_EQ(Settings::PayHost(), "http://127.0.0.1:8710");
    EXPECT_EQ(Settings::ServerIp(), "127.0.0.1");
    EXPECT_EQ(Settings::ServerPort(), 1110);
    EXPECT_EQ(Settings::DefaultKey().size(), 32);
    EXPECT_EQ(Settings::LoginToken().size(), 32);
    EXPECT_EQ(Settings::GroupKey(), "jianghu-dev-group");
    EXPECT_EQ(Settings::GroupPage(), "http://127.0.0.1:8710/community");
}

TEST(Settings, FileOverridesOnlyTheKeysItHolds)
{
    SettingsReset reset;
    const QString path = jhtest::tempDir() + "/override.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Holds one unreadable value and leaves the pay host out, so both routes to a default are
    // taken. The comma in group_page must come back as part of one string.
    f.write("[game]\nserver_ip=10.0.0.7\nserver_port=not-a-port\n[launch]\nhost=https://accounts.example\n[community]\ngroup_page=http://127.0.0.1/page?a=1,2\n");
    f.close();

    Settings::Load(path);
    EXPECT_EQ(Settings::ServerIp(), "10.0.0.7");
    EXPECT_EQ(Settings::LaunchHost(), "https://accounts.example");
    EXPECT_EQ(Settings::ServerPort(), 1110) << "an unreadable number falls back to the default";
    EXPECT_EQ(Settings::PayHost(), "http://127.0.0.1:8710");
    EXPECT_EQ(Settings::GroupPage(), "http://127.0.0.1/page?a=1,2");
}

TEST(Settings, MissingFileKeepsDefaults)
{
    SettingsReset reset;
    Settings::Load(jhtest::tempDir() + "/absent.ini");
    EXPECT_EQ(Settings::ServerIp(), "127.0.0.1");
}

TEST(Settings, DataDirIsCreatedOnUse)
{
    const QString dir = jhtest::tempDir() + "/profile-a";
    jhtest::DataDirScope data(dir);
    EXPECT_EQ(Settings::DataDir(), dir);
    EXPECT_TRUE(QFile::exists(dir));
}
