/*
 * Checks that InIt's static nodes are filled from its path table, then drives the new-character
 * text, head chooser, emoji picker and rising notice through them. Tests build a small QML scene,
 * hand its root to InIt::Obtain or InIt::Create, and act on the static nodes and on Data's static
 * fields. That state outlives a test, so the fixture empties both action queues beforehand and
 * lets go of the scene afterwards. No frame loop runs here: text queued by the typewriter reaches
 * the scene only when a test drains actionlist itself.
 */
#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "ui/Atlas.h"

#include "CoreScene.h"
#include "DataDirScope.h"
#include "common/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

namespace {

// Nested Items for every registry path, as a scene laid out exactly by the table.
struct Tree {
    // Sorted by name, so the generated scene does not depend on the table's order. Held by pointer
    // because Tree is still incomplete at this point.
    std::map<QString, std::unique_ptr<Tree>> kids;
    // Recurses depth first, writing children inside their parent's braces; a node without kids
    // becomes an empty Item. Names are pasted in unescaped, so a path step must not hold a quote
    // or a backslash.
    QByteArray qml(const QString& name) const
    {
        QByteArray out = "Item { objectName: \"" + name.toUtf8() + "\"\n";
        for (const auto& [kid, tree] : kids)
            out += tree->qml(kid);
        return out + "}\n";
    }
};

QByteArray sceneFromTable()
{
    Tree root;
    for (const auto& entry : InIt::RegistryTable()) {
        Tree* at = &root;
        // Paths with a common start share nodes: after "Canvas/a", the path "Canvas/b" finds
        // Canvas already made and adds only b. An empty path has no steps and leaves the root as
        // it is.
        for (const QString& step : QString::fromLatin1(entry.path).split('/', Qt::SkipEmptyParts)) {
            auto& slot = at->kids[step];
            if (!slot)
                slot = std::make_unique<Tree>();
            at = slot.get();
        }
    }
    return root.qml("Main Camera");
}

// Atlases written into a temporary assets root for the picture choosers.
class Atlases {
public:
    // The old root is read before setRoot replaces it, and the files exist before the switch.
    // Clearing the cache keeps atlases loaded from the old root from answering for the new one.
    Atlases()
    {
        previous = ui::Atlas::root();
        const QString dir = jhtest::tempDir();
        QDir().mkpath(dir + "/atlases");
        write(dir, "emoji", {"smile", "cry"});
        write(dir, "men", {"1", "2"});
        write(dir, "women", {"3"});
        ui::Atlas::setRoot(dir);
        ui::Atlas::clearCache();
    }
    ~Atlases()
    {
        ui::Atlas::setRoot(previous);
        ui::Atlas::clearCache();
    }

private:
    static void write(const QString& dir, const QString& name, const QStringList& pictures)
    {
        // One 16 by 16 cell per picture, side by side: two pictures give a 32 by 16 sheet with x
        // at 0 and 16. Every cell is the same red, so tests tell pictures apart by name.
        QImage sheet(16 * pictures.size(), 16, QImage::Format_ARGB32);
        sheet.fill(Qt::red);
        sheet.save(dir + "/atlases/" + name + ".png");
        QByteArray table = "{\"pictures\": [";
        for (int i = 0; i < pictures.size(); ++i)
            table += (i ? "," : "") + QString(R"({"name":"%1","x":%2,"y":0,"w":16,"h":16})").arg(pictures[i]).arg(i * 16).toUtf8();
        QFile f(dir + "/atlases/" + name + ".json");
        f.open(QIODevice::WriteOnly);
        f.write(table + "]}");
    }
    QString previous;
};

// The register panels after the text start hidden, so finding one shown proves that a step opened
// it. Content holds one shown and one hidden entry because the chooser must treat them
// differently, and friends starts hidden so that only one chat input is on show.
const QByteArray kNewCharacterScene = R"(
Item { objectName: "Main Camera"
  Item { objectName: "Canvas"
    Item { objectName: "register"
      Text { objectName: "register_text" }
      Item { objectName: "register_gender"; visible: false }
      Item { objectName: "register_into"; visible: false }
      Item { objectName: "register_name"; visible: false }
      Item { objectName: "register_head"; visible: false
        Item { objectName: "Viewport"
          Item { objectName: "Content"
            Item { objectName: "old" }
            Item { objectName: "kept"; visible: false } } } } }
    Template { objectName: "textrise"; Item { Text { objectName: "textrise" } } }
    Item { objectName: "liaotian"
      Item { objectName: "liaotian_xin"; Item { objectName: "Viewport"; Item { objectName: "Content" } } }
      Item { objectName: "liaotian_exit"; JInput { objectName: "liaotian_InputField" } } }
    Item { objectName: "contact"
      Item { objectName: "friends"; visible: false
        Item { objectName: "exit"; JInput { objectName: "InputField" } } } }
    Item { objectName: "emojis"
      Item { objectName: "Viewport"
        Item { objectName: "Content" }
        Template { objectName: "liaotian_emoji"; JButton { width: 40; height: 40 } } } }
  }
})";

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        InIt::actionlist.Clear();
        InIt::actionlist1.Clear();
    }
    void TearDown() override
    {
        // The test's Scene is a local and is already destroyed here, so the static nodes must not
        // go on referring to it. The pause function goes too, as it may capture a local of the
        // test.
        InIt::Obtain(ui::Node());
        InIt::Set_Reg_Text_Sleep(nullptr);
    }
};

} // namespace

TEST_F(Registry, ObtainFindsEveryNameAtItsPath)
{
    jhtest::Scene s(sceneFromTable());
    ASSERT_TRUE(s.root);
    InIt::Obtain(s.node());
    for (const auto& entry : InIt::RegistryTable()) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(entry.node->valid());
        // The scene comes from the same table, so this checks the lookup and not the shipped
        // layout. Where the path finds nothing below the root, the entry is expected to be the
        // root itself.
        EXPECT_EQ(*entry.node, s.node().find(QString::fromLatin1(entry.path)).valid()
                                   ? s.node().find(QString::fromLatin1(entry.path)) : s.node());
    }
    EXPECT_EQ(InIt::cameras, s.node());
    EXPECT_EQ(InIt::mCanvas.name(), "Canvas");
    EXPECT_EQ(InIt::liaotian_InputField.name(), "liaotian_InputField");
    // An exact count: adding or removing a registry entry means changing this number as well.
    EXPECT_EQ(InIt::RegistryTable().size(), 148u);
}

// fight_taopao occurs twice, in the fight panel and in popup, so a search of the whole scene could
// return the wrong one. reconnect and fight_items occur nowhere and must come back invalid.
TEST_F(Registry, ANodeElsewhereInItsPanelIsFoundAndAMissingOneStaysEmpty)
{
    jhtest::Scene s(R"(
Item { objectName: "Main Camera"
  Item { objectName: "Canvas"
    Item { objectName: "fight"; Item { objectName: "bar"; Item { objectName: "fight_taopao" } } }
    Item { objectName: "popup"; Item { objectName: "fight_taopao" } } } })");
    InIt::Obtain(s.node());
    EXPECT_EQ(InIt::fight, s["Canvas/fight"]);
    EXPECT_EQ(InIt::fight_taopao, s["Canvas/fight/bar/fight_taopao"]) << "looked up under its own panel only";
    EXPECT_FALSE(InIt::reconnect.valid());
    EXPECT_FALSE(InIt::fight_items.valid());
    EXPECT_EQ(InIt::Find_obj("fight_taopao", s["Canvas/popup"]), s["Canvas/popup/fight_taopao"]);
    EXPECT_FALSE(InIt::Find_obj("none", s["Canvas/popup"]).valid());
}

TEST_F(Registry, TypewriterQueuesOneActionPerCharacterThenTheNextStep)
{
    jhtest::Scene s(kNewCharacterScene);
    InIt::Obtain(s.node());
    std::vector<int> pauses;
    // Replaces the real pause, which would hold the test for 23 times 250 ms, nearly six seconds,
    // and records each requested length instead.
    InIt::Set_Reg_Text_Sleep([&](int ms) { pauses.push_back(ms); });
    const QString text = "在一个月黑风高的夜晚，一个婴儿降临到这个世上。";
    ASSERT_EQ(text.size(), 23);
    Data::Data_str = text;
    // Chooses what the closing step opens: 2 shows register_gender here, while the tests below use
    // 3 for register_into and 1 for the head chooser.
    Data::Data_regs = 2;

    InIt::Reg_Text();
    // 23 characters plus the closing step. Reg_Text runs on the calling thread, so everything is
    // queued before the drain.
    EXPECT_EQ(InIt::actionlist.Size(), 24u);
    EXPECT_EQ(pauses, std::vector<int>(23, 250));
    Data::Data_str = "changed meanwhile"; // each action carries its own character
    InIt::actionlist.Drain();
    EXPECT_EQ(InIt::register_text.text(), text);
    EXPECT_TRUE(InIt::register_gender.activeSelf());
    EXPECT_FALSE(InIt::register_into.activeSelf());
    EXPECT_EQ(Data::Data_regs, 0);
    EXPECT_TRUE(Data::Data_str.isEmpty());
}

TEST_F(Registry, TypewriterOnItsOwnThread)
{
    jhtest::Scene s(kNewCharacterScene);
    InIt::Obtain(s.node());
    InIt::Set_Reg_Text_Sleep([](int) {});
    Data::Data_str = "十六年后。";
    Data::Data_regs = 3;
    InIt::Start_Reg_Text();
    // Written right after the start, so the typewriter must have taken its own copy of the text
    // before Start_Reg_Text returned.
    Data::Data_str = "下一段"; // the interface thread goes on; the typewriter types what it was started with
    // Five characters and the closing step make six actions. The spin limit turns a stalled
    // typewriter into a failed check instead of a hang.
    for (int spins = 0; InIt::actionlist.Size() < 6 && spins < 5000000; ++spins)
        std::this_thread::yield();
    InIt::actionlist.Drain();
    EXPECT_EQ(InIt::register_text.text(), "十六年后。");
    EXPECT_TRUE(InIt::register_into.activeSelf());
}

TEST_F(Registry, HeadChooserReplacesShownEntriesAndPicksAHead)
{
    struct Case {
        QString gender;
        QStringList heads; // the gender's atlas, in order
    };
    for (const Case& c : {Case{"男", {"1", "2"}}, Case{"女", {"3"}}}) {
        SCOPED_TRACE(c.gender.toStdString());
        // Declared before the scene and so destroyed after it: the temporary atlases stay in place
        // for as long as nodes may show their pictures.
        Atlases atlases;
        jhtest::Scene s(kNewCharacterScene);
        InIt::Obtain(s.node());
        Data::Data_gender = c.gender;
        Data::Data_regs = 1;
        Data::Data_str.clear();
        InIt::Reg_Text(); // nothing to type: only the closing step, which opens the chooser
        InIt::actionlist.Drain();
        ui::Node list = InIt::register_head.find("Viewport/Content");
        EXPECT_TRUE(InIt::register_head.activeSelf());
        // "old" is gone and the hidden "kept" remains first, giving 1 + 2 entries for men and 1 +
        // 1 for women.
        ASSERT_EQ(list.childCount(), 1 + c.heads.size());
        EXPECT_EQ(list.child(0).name(), "kept");
        for (int i = 0; i < c.heads.size(); ++i) {
            EXPECT_EQ(list.child(1 + i).name(), c.heads[i]);
            EXPECT_EQ(list.child(1 + i).pictureName(), c.heads[i]);
        }

        // With "kept" at index 0, index heads.size() is the last head, for example child 2, named
        // "2", for men.
        list.child(c.heads.size()).click();
        EXPECT_EQ(Data::Data_head, c.heads.back());
        EXPECT_FALSE(InIt::register_head.activeSelf());
        EXPECT_TRUE(InIt::register_name.activeSelf());
    }
}

TEST_F(Registry, EmojiPickerAppendsToTheShownInputs)
{
    Atlases atlases;
    jhtest::Scene s(kNewCharacterScene);
    InIt::Obtain(s.node());
    InIt::Start();
    ASSERT_EQ(InIt::emojis.childCount(), 2);
    EXPECT_EQ(InIt::emojis.child(0).name(), "smile");
    ui::Node friendsInput = s["Canvas/contact/friends/exit/InputField"];

    InIt::Find_obj("cry", InIt::emojis).click();
    EXPECT_EQ(InIt::liaotian_InputField.text(), "<sprite name=cry>");
    EXPECT_EQ(friendsInput.text(), "");

    // Swaps which input is on show. The chat input must then keep its earlier text, as a pick goes
    // only to inputs that are visible.
    InIt::friends.setActive(true);
    InIt::liaotian_main.setActive(false);
    InIt::Find_obj("smile", InIt::emojis).click();
    EXPECT_EQ(InIt::liaotian_InputField.text(), "<sprite name=cry>");
    EXPECT_EQ(friendsInput.text(), "<sprite name=smile>");
}

TEST_F(Registry, RisingNoticeClonesTheTemplateUnderTheCanvas)
{
    jhtest::Scene s(kNewCharacterScene);
    InIt::Obtain(s.node());
    const int before = InIt::mCanvas.childCount();
    InIt::Rice("<#FFD700>升级了</color>");
    EXPECT_EQ(Data::Data_rice_text, "<#FFD700>升级了</color>");
    // The time is in whole seconds and the clock may tick between the call and this check, hence
    // the tolerance.
    EXPECT_LE(std::abs(Data::Data_rice_time - QDateTime::currentSecsSinceEpoch()), 2);
    ASSERT_EQ(InIt::mCanvas.childCount(), before + 1);
    ui::Node notice = InIt::mCanvas.lastChild();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(notice.find("textrise").text().contains("升级了"));
}

TEST_F(Registry, CreateReadsTheTouchEffectPreferenceAndCallsTheSceneHook)
{
    jhtest::DataDirScope data;
    int found = 0;
    InIt::Find_Script_Hook = [&] { ++found; };
    // Starts as false, so a true after Create can only have come from the default for an unsaved
    // preference.
    Data::Is_Effects = false;
    jhtest::Scene s(kNewCharacterScene);
    InIt::Create(s.node());
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(Data::Is_Effects) << "a fresh install shows touch effects";
    // Once the switch is saved, it wins.
    for (const bool saved : {false, true}) {
        // false comes first because it differs from the default; a Create that ignored the saved
        // value would fail there.
        GameDataManager::SetBool("is_effect", saved);
        InIt::Create(s.node());
        EXPECT_EQ(Data::Is_Effects, saved);
    }
    // The hook is static and captures the local counter by reference, and TearDown does not reset
    // it.
    InIt::Find_Script_Hook = nullptr;
}
