#pragma once
// A sound output that records what the game asks of it and plays nothing, so
// sound tests never touch an audio system. Installed for its lifetime.
#include "core/SoundOutput.h"

#include <QString>
#include <QStringList>

namespace jhtest {

class RecordingSound : public SoundOutput {
public:
    RecordingSound() : mBefore(Current()) { Install(this); }
    ~RecordingSound() override { Install(mBefore); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void Music_Play(const QString& file, float volume) override
    {
        musicPlaying = true;
        musicFile = file;
        musicVolume = volume;
        log << QStringLiteral("play");
    }
    void Music_Pause() override
    {
        musicPlaying = false;
        log << QStringLiteral("pause");
    }
    void Music_Volume(float volume) override { musicVolume = volume; }
    void Effect_Play(const QString& file, float volume) override
    {
        effects << file;
        effectVolume = volume;
    }

    bool musicPlaying = false;
    QString musicFile;
    float musicVolume = -1;
    QStringList log;     // "play" and "pause" of the music, in order
    QStringList effects; // files of the short sounds played, in order
    float effectVolume = -1;

private:
    SoundOutput* mBefore;
};

} // namespace jhtest
