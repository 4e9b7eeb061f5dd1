/*
 * Exercises the queued file writes, the chat log reader, the text helpers and the preference store
 * in a temporary folder. SaveFile puts writes and chat replays on InIt::actionlist, and they reach
 * the disk or the ChatRow callback only when that queue is drained; work for the end of the frame
 * goes to actionlist1. Reads made before a drain must still include the waiting text. The queues,
 * ChatRow and the chat template nodes are global, so tests that set them put them back.
 */
#include "core/Data.h"
#include "core/Encode.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "core/Settings.h"

#include "CoreScene.h"
#include "DataDirScope.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include <random>

namespace {

// Each test gets a fresh data folder and empty queues.
class Storage : public ::testing::Test {
protected:
    // The queues outlive a test, so an action left over from an earlier one would otherwise run in
    // this one's folder.
    void SetUp() override
    {
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
    }

    // The "<missing>" marker keeps a file that cannot be opened apart from one that exists and is
    // empty, which EmptyJson relies on below.
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(dir + "/" + name + ".json");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Must stay declared before data, which is initialised from it; members are built in
    // declaration order.
    QString dir = jhtest::tempDir();
    jhtest::DataDirScope data{dir};
};

// The order matters: an action on the first list may add to the second, as the chat replay does
// with its scroll, and that must still run in this frame.
void drainFrame()
{
    InIt::actionlist.Drain();
    InIt::actionlist1.Drain();
}

} // namespace

TEST_F(Storage, WritesAreQueuedAndRunInOrder)
{
    SaveFile::SaveJson("chat", "{\"a\":1}|#");
    SaveFile::SaveJson("chat", "中文|#");
    EXPECT_FALSE(QFile::exists(dir + "/chat.json")) << "nothing is written before the drain";
    drainFrame();
    EXPECT_EQ(fileBytes("chat"), QString("{\"a\":1}|#中文|#").toUtf8());

    SaveFile::SaveJson("mail", "[1]");
    SaveFile::ResetJson("mail", "[2]");
    drainFrame();
    EXPECT_EQ(fileBytes("mail"), "[2]") << "a reset in the same frame leaves only its text";

    SaveFile::EmptyJson("friends");
    drainFrame();
    EXPECT_EQ(fileBytes("friends"), "");
    EXPECT_EQ(SaveFile::Read_JsonFile("mail"), "[2]");
}

TEST_F(Storage, AppendsWaitingTogetherAreOneWriteAndReadsSeeEachByteOnce)
{
    for (int n = 0; n < 50; ++n)
        SaveFile::SaveJson("chat", QString("%1|#").arg(n));
    EXPECT_EQ(InIt::actionlist.Size(), 1u) << "a burst of lines opens the log once";
    SaveFile::ResetJson("mail", "[1]");
    SaveFile::SaveJson("mail", ",2");
    SaveFile::SaveJson("chat", "tail|#");
    // One action per file. The append to mail joined the reset before it, and the tail joined the
    // waiting chat write even though mail was queued in between.
    EXPECT_EQ(InIt::actionlist.Size(), 2u);

    QString expected;
    for (int n = 0; n < 50; ++n)
        expected += QString("%1|#").arg(n);
    expected += "tail|#";
    // Nothing has been drained yet, so this text comes wholly from the waiting writes.
    EXPECT_EQ(SaveFile::Read_JsonFile("chat"), expected);
    EXPECT_EQ(SaveFile::Read_JsonFile("mail"), "[1],2");

    // One write done, the next still queued: the file and what waits, once each.
    std::int64_t clock = 0;
    // Each reading of this clock is 1'000'000'000 later than the last, so the 1 ms budget is used
    // up after one action: chat is written and mail stays queued.
    InIt::actionlist.SetClock([&clock] { return clock += 1'000'000'000; });
    InIt::actionlist.Drain(std::chrono::milliseconds(1));
    // The lambda refers to the local clock variable, so it has to be removed before the test
    // returns.
    InIt::actionlist.SetClock({});
    SaveFile::SaveJson("chat", "later|#");
    EXPECT_EQ(fileBytes("chat"), expected.toUtf8());
    // The first part is now on disk and "later|#" is still waiting. Counting the finished write
    // again as queued text would double the first part.
    EXPECT_EQ(SaveFile::Read_JsonFile("chat"), expected + "later|#");
    drainFrame();
    EXPECT_EQ(fileBytes("chat"), (expected + "later|#").toUtf8());
    EXPECT_EQ(fileBytes("mail"), "[1],2");
}

TEST_F(Storage, ReadingAMissingFileGivesEmptyTextAndCreatesNothing)
{
    EXPECT_EQ(SaveFile::Read_JsonFile("userlist"), "");
    EXPECT_FALSE(QFile::exists(dir + "/userlist.json"));
    // A name that leads out of the data folder is refused for writing and reads back as empty
    // text.
    SaveFile::ResetJson("../escape", "x");
    drainFrame();
    EXPECT_FALSE(QFile::exists(QDir(dir).absoluteFilePath("../escape.json")));
    EXPECT_EQ(SaveFile::Read_JsonFile("../escape"), "");
}

TEST(SaveFile, GenerateMD5)
{
    EXPECT_EQ(SaveFile::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SaveFile::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SaveFile::GenerateMD5("密码123"), "d18902dd4cc8df459a9e769dc749888d");
}

TEST(Encode, ShiftsEveryCodeUnitAndBack)
{
    // Each code unit moves up by three, so 'a' (97) becomes 'd' (100). The byte versions below do
    // the same to a QByteArray.
    EXPECT_EQ(Encode::encode("abc"), "def");
    const QString map = R"({"name":"扬州","Line":["0,0|1,0"]})";
    EXPECT_NE(Encode::encode(map), map);
    EXPECT_EQ(Encode::decode(Encode::encode(map)), map);
    EXPECT_EQ(Encode::encodebyte(QByteArray("ab")), "de");
    EXPECT_EQ(Encode::decodebyte(QByteArray("de")), "ab");
}

TEST(SaveFile, IsJsonStart)
{
    // The text must open and close with a matching pair of brackets once outer white space is
    // ignored: "{" has no end, and "{]" ends with the wrong one.
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"{}", true}, {" \r\n{\"a\":1}\n", true}, {"[1]", true}, {"{", false},
        {"{]", false}, {"", false}, {"x{}", false}, {"[x", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SaveFile::IsJsonStart(text), expected) << text.toStdString();
}

namespace {

// The two-argument arg() fills %1 and %2 in one pass, then arg(n) fills both places of %3.
// chatEntry(8, "chat", "7") gives ch "chat", uid "7", n 8 and a content that also holds 8,
// followed by the "|#" separator.
QByteArray chatEntry(int n, const char* ch, const char* uid = "1")
{
    return QString(R"({"ch":"%1","uid":"%2","n":%3,"content":"第%3条"})").arg(ch, uid).arg(n).toUtf8() + "|#";
}

// Splits the whole log forwards: the reference the backward reader must match.
std::vector<Json> naiveLast(const QByteArray& log, const std::string& type, int limit)
{
    std::vector<Json> all;
    std::vector<QByteArray> pieces;
    qsizetype from = 0;
    // For "a|#b" the separator is at 1, so the piece is "a" and from becomes 3; the rest, "b", is
    // added after the loop. A log that ends in a separator adds an empty piece, which IsJsonStart
    // rejects below.
    for (qsizetype at = log.indexOf("|#"); at >= 0; at = log.indexOf("|#", from)) {
        pieces.push_back(log.mid(from, at - from));
        from = at + 2;
    }
    pieces.push_back(log.mid(from));
    for (const QByteArray& p : pieces) {
        auto j = json::parse(p.trimmed().toStdString());
        // The test of j comes before it is dereferenced, so a piece that does not parse is passed
        // over.
        if (SaveFile::IsJsonStart(p) && j && j->is_object() && (type == "all" || json::text(*j, "ch") == type))
            all.push_back(*j);
    }
    // Drops from the front, where the oldest entries are: 40 matches with a limit of 30 lose the
    // first 10.
    if (static_cast<int>(all.size()) > limit)
        all.erase(all.begin(), all.end() - limit);
    return all;
}

std::vector<int> numbers(const std::vector<Json>& entries)
{
    std::vector<int> n;
    for (const Json& e : entries)
        n.push_back(static_cast<int>(json::integer(e, "n", -1)));
    return n;
}

} // namespace

TEST_F(Storage, ChatLogReplayQueuedBetweenAppendsSeesOnlyTheEarlierOnes)
{
    SaveFile::SaveJson("chat", QString::fromUtf8(chatEntry(1, "chat")));
    std::vector<int> shown;
    SaveFile::ChatRow = [&](const Json& entry, const ui::Node&) { shown.push_back(int(json::integer(entry, "n"))); };
    SaveFile::LoadChatJson("chat", "all");
    // If this entry were joined to the append already waiting ahead of the replay, it would be in
    // the file when the replay runs and be shown there too.
    SaveFile::SaveJson("chat", QString::fromUtf8(chatEntry(2, "chat"))); // its row comes from its own message
    drainFrame();
    SaveFile::ChatRow = nullptr;
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(fileBytes("chat"), chatEntry(1, "chat") + chatEntry(2, "chat"));
}

TEST_F(Storage, ChatLogShowsTheNewestThirtyOfTheChannelOldestFirst)
{
    QByteArray log;
    std::vector<int> chatNumbers;
    for (int n = 0; n < 60; ++n) {
        // Picks 2, 8, 14 and so on up to 56. Entry 8 is therefore the second chat entry, index 1
        // in ownTemplate, and its uid matches the player's UID set below.
        const bool chat = n % 6 == 2; // 10 chat entries spread among 50 system ones
        log += chatEntry(n, chat ? "chat" : "sys", n == 8 ? "7" : "1");
        if (chat)
            chatNumbers.push_back(n);
    }
    // Text that is not JSON, an array and a blank tail. None may produce a row or use up one of
    // the thirty places.
    log += "not json|#[1,2]|#  \n";
    QFile f(dir + "/chat.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(log);
    f.close();

    Data::me.UID = "7";
    jhtest::Scene s(R"(Item { Item { objectName: "other" } Item { objectName: "own" } })");
    InIt::liaotian_text = s["other"];
    InIt::liaotian_text1 = s["own"];
    std::vector<int> shown;
    std::vector<bool> ownTemplate;
    SaveFile::ChatRow = [&](const Json& entry, const ui::Node& templ) {
        shown.push_back(static_cast<int>(json::integer(entry, "n")));
        ownTemplate.push_back(templ == InIt::liaotian_text1);
    };

    SaveFile::LoadChatJson("chat", "chat");
    InIt::actionlist.Drain();
    EXPECT_EQ(shown, chatNumbers);
    EXPECT_EQ(InIt::actionlist1.Size(), 1u) << "the scroll to the bottom waits for the end of the frame";
    EXPECT_EQ(ownTemplate[1], true) << "entry 8 is the player's own";
    EXPECT_EQ(std::count(ownTemplate.begin(), ownTemplate.end(), true), 1);
    InIt::actionlist1.Drain();

    shown.clear();
    SaveFile::LoadChatJson("chat", "all");
    drainFrame();
    std::vector<int> newest30;
    // The log holds entries 0 to 59, so the newest thirty are 30 to 59.
    for (int n = 30; n < 60; ++n)
        newest30.push_back(n);
    EXPECT_EQ(shown, newest30);

    shown.clear();
    SaveFile::LoadChatJson("absent", "all");
    drainFrame();
    EXPECT_TRUE(shown.empty());
    // The callback captures local vectors by reference and the two nodes belong to the local
    // scene, so both are released before the test returns.
    SaveFile::ChatRow = nullptr;
    InIt::liaotian_text = InIt::liaotian_text1 = ui::Node();
}

TEST_F(Storage, BackwardReaderMatchesAForwardSplitAcrossChunkBoundaries)
{
    // The fixed seed builds the same logs on each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    const char* channels[] = {"chat", "sys", "rumor"};
    for (int round = 0; round < 6; ++round) {
        QByteArray log;
        // Grows from 50 entries to 2050. With padding of 0 to 119 characters, entries and
        // separators fall at uneven offsets in the file.
        const int count = 50 + round * 400;
        for (int n = 0; n < count; ++n) {
            QByteArray pad(static_cast<int>(rng() % 120), 'x');
            log += QString(R"({"ch":"%1","n":%2,"pad":"%3"})").arg(channels[rng() % 3]).arg(n).arg(QString(pad)).toUtf8();
            log += (rng() % 9 == 0) ? "|#|#" : "|#"; // empty pieces too
        }
        if (round % 2)
            log.chop(2); // no separator after the last entry
        const QString path = dir + QString("/log%1.json").arg(round);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(log);
        f.close();
        // "none" matches no entry, so the reader has to get to the start of the file and return
        // nothing.
        for (const char* type : {"all", "chat", "rumor", "none"}) {
            SCOPED_TRACE(std::string(type) + " round " + std::to_string(round));
            EXPECT_EQ(numbers(SaveFile::LastChatEntries(path, type)), numbers(naiveLast(log, type, 30)));
        }
    }
}

TEST_F(Storage, PreferencesStoreBoolsAsTextAndConvertOnRead)
{
    // Keys that were not stored read as false, "", 0 and 0.0.
    EXPECT_FALSE(GameDataManager::GetBool("Music_Back"));
    EXPECT_EQ(GameDataManager::GetString("user"), "");
    EXPECT_EQ(GameDataManager::GetInt("LastServer"), 0);
    EXPECT_EQ(GameDataManager::GetFloat("back_volume"), 0.0f);

    GameDataManager::SetBool("Music_Back", true);
    GameDataManager::SetBool("is_effect", false);
    GameDataManager::SetString("user", "张三");
    GameDataManager::SetInt("LastServer", 3);
    GameDataManager::SetFloat("back_volume", 0.5f);
    EXPECT_TRUE(GameDataManager::GetBool("Music_Back"));

    QSettings raw(GameDataManager::FilePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Music_BackBool").toString(), "True");
    EXPECT_EQ(raw.value("is_effectBool").toString(), "False");

    // Another process sees only text: read everything back in a child run.
    QProcess child;
    // The child inherits the environment and is told this test's folder, since it would otherwise
    // not know where the preferences were written.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JH_PREFERENCES_CHILD_DIR", dir);
    child.setProcessEnvironment(env);
    // Starts this same test program with a filter for the one disabled test, which an ordinary run
    // passes over.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=Preferences.DISABLED_ReadInAnotherProcess"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code alone is not enough: a filter that matches no test can also end with 0.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// Run only as the child of the test above.
TEST(Preferences, DISABLED_ReadInAnotherProcess)
{
    const QString dir = qEnvironmentVariable("JH_PREFERENCES_CHILD_DIR");
    // Fails at once when run without the parent, before any preference is read.
    ASSERT_FALSE(dir.isEmpty());
    Settings::SetDataDir(dir);
    EXPECT_TRUE(GameDataManager::GetBool("Music_Back"));
    EXPECT_FALSE(GameDataManager::GetBool("is_effect"));
    // The parent stored neither this key nor but_volume, so both must read as their defaults in
    // the new process.
    EXPECT_FALSE(GameDataManager::GetBool("Music_Button"));
    EXPECT_EQ(GameDataManager::GetString("user"), "张三");
    EXPECT_EQ(GameDataManager::GetInt("LastServer"), 3);
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("back_volume"), 0.5f);
    EXPECT_EQ(GameDataManager::GetFloat("but_volume"), 0.0f);
}
