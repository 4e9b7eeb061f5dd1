/*
 * Keeps four sound preferences in step between storage, the shared statics, the music player and
 * the settings controls. Music_InIt pushes the stored values outwards. From then on a Sount object
 * polls its controls each frame, and Music_Volumel carries differences back to the statics, the
 * player and storage. IfPlay reads the same statics to decide whether a button sounds and how
 * loudly.
 */
#include "core/Sount.h"

#include "core/GameDataManager.h"
#include "core/InIt.h"
#include "core/SoundOutput.h"
#include "ui/Atlas.h"
#include "ui/FrameLoop.h"

#include <QFileInfo>

namespace {

const QString kMusicBack = QStringLiteral("Music_Back");
const QString kMusicButton = QStringLiteral("Music_Button");
const QString kBackVolume = QStringLiteral("back_volume");
const QString kButVolume = QStringLiteral("but_volume");

} // namespace

MusicPlayer& Sount::Music()
{
    static MusicPlayer player;
    return player;
}

void Sount::Music_InIt()
{
    back_volume = GameDataManager::GetFloat(kBackVolume);
    but_volume = GameDataManager::GetFloat(kButVolume);
    Music().setVolume(back_volume);
    Music_Button_bool = GameDataManager::GetBool(kMusicButton);
    Music_Back_bool = GameDataManager::GetBool(kMusicBack);
    if (Music_Back_bool)
        Music().play();
    else
        Music().pause();

    // Without a settings panel the statics and the player are already set; just the controls are
    // left alone.
    const ui::Node& set = InIt::theset;
    if (!set)
        return;
    set.find(QStringLiteral("buts/back")).setOn(Music_Back_bool);
    set.find(QStringLiteral("buts/button")).setOn(Music_Button_bool);
    set.find(QStringLiteral("volume")).setValue(back_volume);
    set.find(QStringLiteral("volume_but")).setValue(but_volume);
}

Sount::Sount(const ui::Node& theset)
    : volume(theset.find(QStringLiteral("volume")))
    , volume1(theset.find(QStringLiteral("volume_but")))
    , back(theset.find(QStringLiteral("buts/back")))
    , buttons(theset.find(QStringLiteral("buts/button")))
    , obj(&Music())
{
    // The watcher calls through this, so it must not outlive the object; the destructor removes it
    // by this id.
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Music_Volumel(); });
}

Sount::~Sount()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

void Sount::Music_Volumel()
{
    // The slider value is narrowed to float before comparing. A double 0.1 never equals its float
    // copy, so an unconverted comparison would save the volume again on every frame.
    if (volume && static_cast<float>(volume.value()) != back_volume) {
        back_volume = static_cast<float>(volume.value());
        obj->setVolume(back_volume);
        GameDataManager::SetFloat(kBackVolume, back_volume);
    }
    if (volume1 && static_cast<float>(volume1.value()) != but_volume) {
        but_volume = static_cast<float>(volume1.value());
        GameDataManager::SetFloat(kButVolume, but_volume);
    }
    if (buttons && buttons.isOn() != Music_Button_bool) {
        Music_Button_bool = buttons.isOn();
        GameDataManager::SetBool(kMusicButton, Music_Button_bool);
    }
    if (back && back.isOn() != Music_Back_bool) {
        Music_Back_bool = back.isOn();
        if (Music_Back_bool)
            obj->play();
        else
            obj->pause();
        GameDataManager::SetBool(kMusicBack, Music_Back_bool);
    }
}

QString Sount::ButtonSoundFile()
{
    return ui::Atlas::root() + QStringLiteral("/sounds/button.wav");
}

bool Sount::IfPlay(const ui::Node& node)
{
    if (!node || !Music_Button_bool)
        return false;
    SoundOutput* out = SoundOutput::Current();
    if (!out)
        return false;
    // A node may name its own sound in the property "sound".
    QString file = node.has("sound") ? node.get("sound").toString() : QString();
    if (file.isEmpty())
        file = ButtonSoundFile();
    // A missing file is caught before the output is called, so true always means that a sound was
    // handed over.
    if (!QFileInfo::exists(file))
        return false;
    out->Effect_Play(file, but_volume);
    return true;
}

void Sount::Music_Switch()
{
    Music_Button_bool = !Music_Button_bool;
}
