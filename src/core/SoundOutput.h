#pragma once
// Where the game's sounds go. The game speaks only to this interface: the app
// installs its Qt Multimedia output, tests a recording one. While none is
// installed nothing is heard, and nothing touches the audio system.
#include <QString>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // The looping background music: start (or resume) file at volume 0..1.
    virtual void Music_Play(const QString& file, float volume) = 0;
    virtual void Music_Pause() = 0;
    virtual void Music_Volume(float volume) = 0;
    // One short sound (a button's), over any still playing.
    virtual void Effect_Play(const QString& file, float volume) = 0;

    // The output in use, or null. The installer keeps it alive while installed.
    static SoundOutput* Current() { return sCurrent; }
    static void Install(SoundOutput* output) { sCurrent = output; }

private:
    static inline SoundOutput* sCurrent = nullptr;
};
