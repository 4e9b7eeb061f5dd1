#pragma once
// The game's sound output on Qt Multimedia. Nothing of the audio system is
// touched until a sound is first wanted; without an audio device it says so
// once in the log and stays silent, so the game runs the same either way.
#include "core/SoundOutput.h"

#include <QPointer>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace app {

class QtSound : public SoundOutput {
public:
    QtSound();
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void Music_Play(const QString& file, float volume) override;
    void Music_Pause() override;
    void Music_Volume(float volume) override;
    void Effect_Play(const QString& file, float volume) override;

private:
    bool haveDevice(); // asked once

    enum class Device { Unknown, Present, Missing } mDevice = Device::Unknown;
    // Parented to the application object, so they go before the media backend.
    QPointer<QAudioOutput> mOutput;
    QPointer<QMediaPlayer> mPlayer;
    QPointer<QSoundEffect> mEffect;
};

} // namespace app
