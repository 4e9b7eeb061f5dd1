#pragma once
// The fixed controls of the game screen, wired once at scene start
// (Button_enenv, which first attaches the close buttons with Close_but): the
// main bar, quick travel, shop and challenge buttons, command entry, room
// description toggle, map lock, chat window and its channels, emoji picker,
// contact tabs, challenge and team buttons, shop quantity stepper, the
// new-character panel and the settings panel with log-out.
//
// Buttons whose panel comes with a later module send their command now and
// call that panel through the hooks below once it sets them.
#include <QString>
#include <functional>

class MainControls {
public:
    static void Button_enenv();
    static void Close_but();

    // Operations of other panels, set by those panels.
    struct Panels {
        std::function<void()> Figure;        // character sheet (after "score"/"skills" are asked)
        std::function<void()> Backpack;      // backpack, when its data is there
        std::function<void()> Backpack_Asked; // "pack" was sent: open it when the reply comes
        std::function<void(bool)> Guild;     // guild views; false: no guild
        std::function<void()> Mail_Notice;   // mail tab: the notice list
        std::function<void()> Clear_Friend;  // closes an open private chat
        std::function<void()> Login_Scene;   // log-out: back to the launch scene
    };
    static inline Panels panels;

    // Chat window.
    static void OpenChat(bool fromMainScreen);
    static void ChannelOn(const QString& code);
    // Dropdown label -> channel code ("闲聊" chat, "门派" fam, "跨服" es,
    // "帮会" party, "队伍" tm, anything else chat).
    static QString ChannelOf(const QString& label);

    // Command entry popup (its history: the up and down keys).
    static void OpenCommandEntry();

    // Shop quantity stepper: the field's next text for button "zs", "fs" or "min".
    static QString Stepper(const QString& button, const QString& field);
    // A random character name; pick(n) gives 0..n-1 (default: the system's
    // random source).
    static QString RandomName(const std::function<int(int)>& pick = {});

    static void LogOut();

private:
    static void wireMainBar();
    static void wireChat();
    static void wireContact();
    static void wirePveAndTeam();
    static void wireRegister();
    static void wireSettings();
    static void wireStepper();
    static void wireMapLock();
    static void wireCommandEntry();
};
