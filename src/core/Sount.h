#pragma once
// Sound settings of the game screen: background music and button sounds,
// their switches and volumes, kept as preferences and watched every frame.
#include "core/MusicPlayer.h"
#include "ui/Node.h"

class Sount {
public:
    static inline bool Music_Back_bool = true;
    static inline bool Music_Button_bool = true;
    static inline float back_volume = 1.0f;
    static inline float but_volume = 1.0f;

    // The background music player (carried by the scene's camera).
    static MusicPlayer& Music();

    // Loads the stored settings into the statics, the music player and the
    // controls of the settings panel (InIt::theset). Run at game scene creation.
    static void Music_InIt();

    // Binds the settings panel's controls and watches them every frame while
    // this object lives.
    explicit Sount(const ui::Node& theset);
    ~Sount();
    Sount(const Sount&) = delete;
    Sount& operator=(const Sount&) = delete;

    // Writes back what changed on the controls since the last frame.
    void Music_Volumel();

    // Plays the button sound of node (its property "sound", else
    // ButtonSoundFile()) at but_volume when button sounds are on; true when
    // it went to the sound output.
    static bool IfPlay(const ui::Node& node);
    static QString ButtonSoundFile();
    static void Music_Switch();

    ui::Node volume;  // music volume slider
    ui::Node volume1; // button volume slider
    ui::Node back;    // music switch
    ui::Node buttons; // button-sound switch
    MusicPlayer* obj = nullptr;

private:
    int mWatcher = -1;
};
