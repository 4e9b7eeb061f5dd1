#include "core/MusicPlayer.h"

#include "core/Log.h"
#include "ui/Atlas.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

MusicPlayer::MusicPlayer() = default;
MusicPlayer::~MusicPlayer()
{
    delete mPlayer;
    delete mOutput;
}

QString MusicPlayer::MusicFile()
{
    for (const char* ext : {"ogg", "mp3", "wav"}) {
        const QString path = ui::Atlas::root() + QStringLiteral("/sounds/music.") + QLatin1String(ext);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// The media backend is started only when there is something to play.
bool MusicPlayer::ensurePlayer()
{
    if (mPlayer && mOutput)
        return true;
    if (mTried)
        return false;
    mTried = true;
    const QString file = MusicFile();
    if (file.isEmpty() || !QCoreApplication::instance()) {
        qCInfo(lcCore) << "no background music installed";
        return false;
    }
    mOutput = new QAudioOutput(QCoreApplication::instance());
    mPlayer = new QMediaPlayer(QCoreApplication::instance());
    mPlayer->setAudioOutput(mOutput);
    mPlayer->setLoops(QMediaPlayer::Infinite);
    mPlayer->setSource(QUrl::fromLocalFile(file));
    mOutput->setVolume(mVolume);
    return true;
}

void MusicPlayer::setVolume(float volume)
{
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mOutput)
        mOutput->setVolume(mVolume);
}

void MusicPlayer::play()
{
    mPlaying = true;
    if (ensurePlayer())
        mPlayer->play();
}

void MusicPlayer::pause()
{
    mPlaying = false;
    if (mPlayer)
        mPlayer->pause();
}
