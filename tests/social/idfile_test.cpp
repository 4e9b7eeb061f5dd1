// The unread file and the read list: look-ups, changes within one frame that
// build on each other, corrupt files, and the atomic write.
#include "social/IdFile.h"

#include "common/TestSupport.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using social::IdFile::Add;
using social::IdFile::AddAll;
using social::IdFile::Has;
using social::IdFile::Read;
using social::IdFile::Remove;

namespace {

// GoogleTest builds a new fixture object for each test, so dir is asked for again every time and
// both action queues start empty.
class IdFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
        mPrevious = Settings::DataDir();
        Settings::SetDataDir(dir);
    }
    void TearDown() override
    {
        // Runs writes still queued while the data folder is still the temporary one; after the
        // next line it is not.
        InIt::actionlist.Drain();
        Settings::SetDataDir(mPrevious);
    }
    void frame() { InIt::actionlist.Drain(); }
    // An absent file gives a marker text, so a test can tell it from a file that exists but is
    // empty.
    QByteArray bytes(const char* name)
    {
        QFile f(dir + "/" + name + ".json");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const char* name, const QByteArray& b)
    {
        QFile f(dir + "/" + name + ".json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    QString dir = jhtest::tempDir();
    QString mPrevious;
};

} // namespace

TEST_F(IdFileTest, SeveralChangesInOneFrameEachSeeTheOnesBefore)
{
    Add("friends", "10001");
    Add("friends", "10002");
    Add("friends", "10001");
    // Removes an entry whose own add is still queued, so Remove has to work from the pending list,
    // not from the disk. The repeated 10001 above adds nothing: 10001 and 10003 are left, in the
    // order added.
    Remove("friends", "10002");
    Add("friends", "10003");
    EXPECT_TRUE(Has("friends", "10001")) << "read before any write ran";
    EXPECT_FALSE(Has("friends", "10002"));
    EXPECT_EQ(bytes("friends"), "<missing>") << "writes wait for the frame queue";
    frame();
    EXPECT_EQ(bytes("friends"), R"(["10001","10003"])");
    EXPECT_EQ(Read("friends"), (QStringList{"10001", "10003"}));
    AddAll("mail", {"1", "2", "1"});
    AddAll("mail", {"2", "3"});
    frame();
    EXPECT_EQ(bytes("mail"), R"(["1","2","3"])");
}

TEST_F(IdFileTest, CorruptFilesReadAsEmptyAndAreRewritten)
{
    for (const char* name : {"friends", "mail"}) {
        // An array cut off in mid-string. The look-up fails and also queues the rewrite to [],
        // which is why a frame must pass before the bytes are compared.
        put(name, "[\"1000");
        EXPECT_FALSE(Has(name, "1000"));
        frame();
        EXPECT_EQ(bytes(name), "[]") << name;
        put(name, "{\"a\": 1}");
        Remove(name, "a");
        frame();
        EXPECT_EQ(bytes(name), "{\"a\": 1}") << "no array: nothing to remove from";
        Add(name, "7");
        frame();
        EXPECT_EQ(bytes(name), "[\"7\"]") << "an add starts a new array";
    }
    // A look-up alone creates the missing file.
    EXPECT_FALSE(Has("missing", "1"));
    frame();
    EXPECT_EQ(bytes("missing"), "[]");
}

TEST_F(IdFileTest, NumbersInTheFileMatchTheirText)
{
    // The first entry is a bare number, yet it is found and removed by its text; the string beside
    // it stays.
    put("mail", "[1714539900, \"x\"]");
    EXPECT_TRUE(Has("mail", "1714539900"));
    Remove("mail", "1714539900");
    frame();
    EXPECT_EQ(bytes("mail"), R"(["x"])");
}

TEST_F(IdFileTest, AWriteLeavesNoHalfFileBehind)
{
    Add("friends", "1");
    frame();
    // The atomic write goes through a temporary file renamed over the old one.
    const QStringList left = QDir(dir).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{"friends.json"});
}
