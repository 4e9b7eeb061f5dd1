/*
 * Each setter stores its value first and then forwards to the current SoundOutput, if there is
 * one. play() looks the file up anew and passes the stored volume along, so a volume set while
 * there was no output still applies.
 */
#include "core/MusicPlayer.h"

#include "core/Log.h"
#include "core/SoundOutput.h"
#include "ui/Atlas.h"

#include <QFileInfo>
#include <algorithm>

QString MusicPlayer::MusicFile()
{
    // The order is a preference: with both music.ogg and music.mp3 present, the ogg wins.
    for (const char* ext : {"ogg", "mp3", "wav"}) {
        const QString path = ui::Atlas::root() + QStringLiteral("/sounds/music.") + QLatin1String(ext);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void MusicPlayer::setVolume(float volume)
{
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (SoundOutput* out = SoundOutput::Current())
        out->Music_Volume(mVolume);
}

void MusicPlayer::play()
{
    mPlaying = true;
    SoundOutput* out = SoundOutput::Current();
    if (!out)
        return;
    const QString file = MusicFile();
    if (file.isEmpty()) {
        // Static, so the message is logged once per process, not on each play().
        static bool told = false;
        if (!std::exchange(told, true))
            qCInfo(lcCore) << "no background music installed";
        return;
    }
    out->Music_Play(file, mVolume);
}

void MusicPlayer::pause()
{
    mPlaying = false;
    if (SoundOutput* out = SoundOutput::Current())
        out->Music_Pause();
}
