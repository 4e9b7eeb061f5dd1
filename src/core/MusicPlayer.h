#pragma once
// The background music player of the game scene. It keeps its volume and
// whether it should play even when no music file is installed, so the
// settings behave the same with or without sound assets.
#include <QPointer>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();

    // The music file: <assets>/sounds/music.{ogg,mp3,wav}; "" when none.
    static QString MusicFile();

    void setVolume(float volume); // 0..1
    float volume() const { return mVolume; }
    void play();
    void pause();
    bool playing() const { return mPlaying; }

private:
    bool ensurePlayer();

    float mVolume = 1.0f;
    bool mPlaying = false;
    bool mTried = false;
    // Owned by the application object, so they go before the media backend.
    QPointer<QAudioOutput> mOutput;
    QPointer<QMediaPlayer> mPlayer;
};
