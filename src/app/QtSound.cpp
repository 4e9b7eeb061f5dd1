/*
 * Plays one looping music track and one effect through Qt objects that are made on first use and
 * then reused. Both play methods ask for a device first; pausing and volume act only on what an
 * earlier Music_Play made, and otherwise do nothing.
 */
#include "app/QtSound.h"

#include "app/Log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace app {

QtSound::QtSound() = default;

QtSound::~QtSound()
{
    // If the application object has already deleted its children, these pointers read null and
    // nothing is deleted twice. The player goes before the output it plays into.
    delete mEffect;
    delete mPlayer;
    delete mOutput;
}

bool QtSound::haveDevice()
{
    // The answer is kept for this object's life, so a device plugged in later is not noticed.
    if (mDevice == Device::Unknown) {
        const bool present = QCoreApplication::instance() && !QMediaDevices::defaultAudioOutput().isNull();
        mDevice = present ? Device::Present : Device::Missing;
        if (!present)
            qCInfo(lcApp) << "no audio output device: music and button sounds stay silent";
    }
    return mDevice == Device::Present;
}

void QtSound::Music_Play(const QString& file, float volume)
{
    if (!haveDevice())
        return;
    if (!mPlayer) {
        mOutput = new QAudioOutput(QCoreApplication::instance());
        mPlayer = new QMediaPlayer(QCoreApplication::instance());
        mPlayer->setAudioOutput(mOutput);
        mPlayer->setLoops(QMediaPlayer::Infinite);
        QObject::connect(mPlayer, &QMediaPlayer::errorOccurred, mPlayer,
                         [](QMediaPlayer::Error, const QString& text) { qCWarning(lcApp) << "music:" << text; });
    }
    const QUrl url = QUrl::fromLocalFile(file);
    // The same file keeps its source, so after Music_Pause the track goes on from where it
    // stopped.
    if (mPlayer->source() != url)
        mPlayer->setSource(url);
    mOutput->setVolume(volume);
    mPlayer->play();
}

void QtSound::Music_Pause()
{
    if (mPlayer)
        mPlayer->pause();
}

void QtSound::Music_Volume(float volume)
{
    if (mOutput)
        mOutput->setVolume(volume);
}

void QtSound::Effect_Play(const QString& file, float volume)
{
    if (!haveDevice())
        return;
    if (!mEffect)
        mEffect = new QSoundEffect(QCoreApplication::instance());
    const QUrl url = QUrl::fromLocalFile(file);
    if (mEffect->source() != url)
        mEffect->setSource(url);
    mEffect->setVolume(volume);
    mEffect->play();
}

} // namespace app
