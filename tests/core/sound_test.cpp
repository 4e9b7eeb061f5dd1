/*
 * Drives Sount against a small settings panel and a recording output, so that what is heard, what
 * the controls show and what is stored can be compared. Music_InIt carries stored preferences into
 * the player and the controls; a Sount object then carries control changes the other way when the
 * frame loop steps. The player, the switches and the panel handle are static state shared between
 * tests, so the fixture sets the handle and some tests pause the music before they end.
 */
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "core/Sount.h"
#include "ui/FrameLoop.h"

#include "CoreScene.h"
#include "DataDirScope.h"
#include "common/RecordingSound.h"
#include "common/TestSupport.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Both sliders start at 0.8, a value no test stores, so a later reading of 0 shows that Music_InIt
// moved them.
const QByteArray kSettingsPanel = R"(
Item { objectName: "TheSet"
    Item { objectName: "buts"
        JToggle { objectName: "back" }
        JToggle { objectName: "button" } }
    JSlider { objectName: "volume"; value: 0.8 }
    JSlider { objectName: "volume_but"; value: 0.8 }
})";

class Sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = std::make_unique<jhtest::Scene>(kSettingsPanel);
        InIt::theset = scene->node();
    }
    void TearDown() override
    {
        // The global handle is emptied here because the scene it points into is destroyed with the
        // fixture, after TearDown.
        InIt::theset = ui::Node();
    }
    // Reads the ini file through its own QSettings instead of GameDataManager, so the tests see
    // the exact key and text on disk. A key that is not there gives "".
    QString stored(const char* key) const
    {
        return QSettings(GameDataManager::FilePath(), QSettings::IniFormat).value(key).toString();
    }

    jhtest::DataDirScope data;
    std::unique_ptr<jhtest::Scene> scene;
    jhtest::RecordingSound sound;
};

} // namespace

TEST_F(Sound, FirstRunStartsSilentWithBothSwitchesOff)
{
    // Started first, so that playing() being false afterwards proves Music_InIt stopped it and not
    // that it was idle all along.
    Sount::Music().play();
    Sount::Music_InIt();
    EXPECT_FALSE(Sount::Music().playing());
    EXPECT_FALSE(sound.musicPlaying);
    EXPECT_EQ(sound.musicVolume, 0.0f);
    EXPECT_FALSE(Sount::Music_Back_bool);
    EXPECT_FALSE(Sount::Music_Button_bool);
    EXPECT_EQ(Sount::Music().volume(), 0.0f);
    EXPECT_FALSE(InIt::theset.find("buts/back").isOn());
    EXPECT_FALSE(InIt::theset.find("buts/button").isOn());
    EXPECT_EQ(InIt::theset.find("volume").value(), 0.0);
    EXPECT_EQ(InIt::theset.find("volume_but").value(), 0.0);
}

TEST_F(Sound, StoredSettingsAreLoadedIntoPlayerAndControls)
{
    GameDataManager::SetBool("Music_Back", true);
    GameDataManager::SetFloat("back_volume", 0.25f);
    GameDataManager::SetFloat("but_volume", 0.75f);
    Sount::Music_InIt();
    EXPECT_TRUE(Sount::Music().playing());
    EXPECT_FLOAT_EQ(Sount::Music().volume(), 0.25f);
    EXPECT_TRUE(sound.musicPlaying);
    EXPECT_TRUE(sound.musicFile.endsWith("sounds/music.ogg")) << sound.musicFile.toStdString();
    EXPECT_FLOAT_EQ(sound.musicVolume, 0.25f);
    EXPECT_TRUE(InIt::theset.find("buts/back").isOn());
    EXPECT_FLOAT_EQ(InIt::theset.find("volume_but").value(), 0.75);
    // The player outlives this test, so it is left paused for the next one.
    Sount::Music().pause();
}

TEST_F(Sound, ControlChangesAreAppliedAndStoredInTheSameFrame)
{
    Sount::Music_InIt();
    // Bound to the panel's controls. Changes made through its members take effect at the next
    // loop.step(), which is why a step follows each change before anything is checked.
    Sount watch(InIt::theset);
    auto& loop = ui::FrameLoop::instance();
    loop.step();
    EXPECT_EQ(stored("back_volume"), "") << "nothing is written when nothing changed";

    watch.volume.setValue(0.5);
    loop.step();
    EXPECT_FLOAT_EQ(Sount::Music().volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.musicVolume, 0.5f) << "heard in the frame the slider moved";
    EXPECT_EQ(stored("back_volume"), "0.5");

    watch.back.setOn(true);
    loop.step();
    EXPECT_TRUE(sound.musicPlaying);
    // The switch is stored as the text "True" or "False", under its name with "Bool" added.
    EXPECT_EQ(stored("Music_BackBool"), "True");
    watch.back.setOn(false);
    loop.step();
    EXPECT_FALSE(sound.musicPlaying);
    EXPECT_EQ(stored("Music_BackBool"), "False");
    watch.back.setOn(true);
    loop.step();
    EXPECT_TRUE(sound.musicPlaying) << "resumes";
    // The three switch changes account for the last three entries, play, pause, play. The leading
    // pause was logged before the first of them.
    EXPECT_EQ(sound.log, (QStringList{"pause", "play", "pause", "play"}));

    watch.buttons.setOn(true);
    watch.volume1.setValue(0.3);
    loop.step();
    EXPECT_TRUE(Sount::Music_Button_bool);
    EXPECT_EQ(stored("Music_ButtonBool"), "True");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("but_volume"), 0.3f);
}

TEST_F(Sound, ButtonSoundPlaysWhenSwitchedOnAtItsVolume)
{
    // A copy under another path lets the checks tell a node's own sound from the default one.
    const QString own = Settings::DataDir() + QStringLiteral("/own.wav");
    QFile(Sount::ButtonSoundFile()).copy(own);
    jhtest::Scene buttons(R"(
Item {
    Item { objectName: "plain" }
    Item { objectName: "own"; property string sound }
    Item { objectName: "missing"; property string sound }
})");
    const ui::Node root = buttons.node();
    root.find("own").set("sound", own);
    root.find("missing").set("sound", Settings::DataDir() + QStringLiteral("/no-such.wav"));
    Sount::but_volume = 0.4f;

    // Covers the default sound, a node's own file, a file that does not exist, the switch being
    // off, and a name that find() cannot match. The result of IfPlay has to agree with whether an
    // effect was recorded.
    const struct {
        bool on;
        const char* node;
        QString plays; // "" for nothing
    } cases[] = {
        {true, "plain", Sount::ButtonSoundFile()},
        {true, "own", own},
        {true, "missing", ""},
        {false, "plain", ""},
        {true, "gone", ""},
    };
    for (const auto& c : cases) {
        sound.effects.clear();
        Sount::Music_Button_bool = c.on;
        EXPECT_EQ(Sount::IfPlay(root.find(c.node)), !c.plays.isEmpty()) << c.node;
        EXPECT_EQ(sound.effects, c.plays.isEmpty() ? QStringList() : QStringList{c.plays}) << c.node;
    }
    // The cases after "own" play nothing, so this is still the volume of the last effect that
    // sounded.
    EXPECT_FLOAT_EQ(sound.effectVolume, 0.4f);

    Sount::Music_Button_bool = false;
    Sount::Music_Switch();
    EXPECT_TRUE(Sount::Music_Button_bool);
    Sount::Music_Switch();
    EXPECT_FALSE(Sount::Music_Button_bool);
}

TEST_F(Sound, WithoutAnOutputTheSettingsStillHold)
{
    // With no output installed the player still has to track that it is playing, while the
    // recorder hears nothing.
    SoundOutput::Install(nullptr);
    GameDataManager::SetBool("Music_Back", true);
    GameDataManager::SetBool("Music_Button", true);
    Sount::Music_InIt();
    EXPECT_TRUE(Sount::Music().playing());
    EXPECT_FALSE(Sount::IfPlay(InIt::theset)) << "nothing to play through";
    EXPECT_FALSE(sound.musicPlaying);
    SoundOutput::Install(&sound);
    Sount::Music().pause();
}
