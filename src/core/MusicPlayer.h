#pragma once
// The background music of the game scene. It keeps its volume and whether it
// should play whatever the sound output (none installed, no music file, no
// audio device), so the settings behave the same with or without sound.
#include <QString>

class MusicPlayer {
public:
    // The music file: <assets>/sounds/music.{ogg,mp3,wav}; "" when none.
    static QString MusicFile();

    void setVolume(float volume); // clamped to 0..1
    float volume() const { return mVolume; }
    void play();
    void pause();
    bool playing() const { return mPlaying; }

private:
    float mVolume = 1.0f;
    bool mPlaying = false;
};
