// Sound in the real game scene, through a recording output (no audio system
// is touched): a tapped button plays the button sound only while button
// sounds are on, and the stored music setting starts the music.
#include "app/GameScene.h"
#include "app/SceneSwitcher.h"
#include "common/RecordingSound.h"
#include "common/TapPairs.h"
#include "common/TestSupport.h"
#include "core/Data.h"
#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/Settings.h"
#include "core/Sount.h"
#include "ui/FrameLoop.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <gtest/gtest.h>

using app::SceneSwitcher;

namespace {

struct GameSound : ::testing::Test {
    void SetUp() override
    {
        Settings::SetDataDir(jhtest::tempDir());
        QTcpServer probe; // a port nobody answers on
        probe.listen(QHostAddress::LocalHost, 0);
        Data::me.Server_ip = QStringLiteral("127.0.0.1");
        Data::me.Server_port = probe.serverPort();
        probe.close();
    }
    void TearDown() override { Sount::Music().pause(); }

    // Opens the game scene and waits for its start.
    void open()
    {
        ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Game));
        auto* game = static_cast<app::GameScene*>(switcher.scene());
        for (int i = 0; i < 300 && !game->started(); ++i)
            jhtest::processEvents(10);
        ASSERT_TRUE(game->started());
    }
    // A tap on node through the window, as the platform delivers it.
    void tap(const ui::Node& node)
    {
        ASSERT_TRUE(node.activeInHierarchy());
        jhtest::TapAt(switcher.view(), jhtest::ShownRect(node).center());
    }

    jhtest::RecordingSound sound;
    SceneSwitcher switcher;
};

} // namespace

TEST_F(GameSound, AButtonTapPlaysTheButtonSoundOnlyWhileSwitchedOn)
{
    GameDataManager::SetBool("Music_Button", true);
    GameDataManager::SetFloat("but_volume", 0.7f);
    open();
    const ui::Node set = InIt::mudmain.find(QStringLiteral("botton/set"));
    tap(set);
    ASSERT_TRUE(InIt::theset.activeInHierarchy()) << "the tap reached the button";
    EXPECT_EQ(sound.effects, QStringList{Sount::ButtonSoundFile()});
    EXPECT_FLOAT_EQ(sound.effectVolume, 0.7f);

    // Switched off on the settings panel: the next frame takes it, then taps are silent.
    InIt::theset.find(QStringLiteral("buts/button")).setOn(false);
    ui::FrameLoop::instance().step();
    EXPECT_FALSE(GameDataManager::GetBool("Music_Button"));
    sound.effects.clear();
    tap(InIt::mudmain.find(QStringLiteral("botton/beibao")));
    tap(InIt::theset.find(QStringLiteral("exchange")));
    EXPECT_EQ(sound.effects, QStringList());
}

TEST_F(GameSound, FirstRunIsSilentAndTheStoredMusicSettingPlays)
{
    open();
    tap(InIt::mudmain.find(QStringLiteral("botton/set")));
    EXPECT_TRUE(sound.effects.isEmpty()) << "button sounds start off";
    EXPECT_FALSE(sound.musicPlaying);
    ASSERT_TRUE(switcher.open(SceneSwitcher::Kind::Launch));

    GameDataManager::SetBool("Music_Back", true);
    GameDataManager::SetFloat("back_volume", 0.3f);
    open();
    EXPECT_TRUE(sound.musicPlaying);
    EXPECT_FLOAT_EQ(sound.musicVolume, 0.3f);
    EXPECT_TRUE(InIt::theset.find(QStringLiteral("buts/back")).isOn());
}
