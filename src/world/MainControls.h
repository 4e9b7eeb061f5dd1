#pragma once
// The fixed controls of the game screen, wired once at scene start
// (Button_enenv, which first attaches the close buttons with Close_but): the
// main bar, quick travel, shop and challenge buttons, command entry, room
// description toggle, map lock, chat window and its channels, emoji picker,
// contact tabs, challenge and team buttons, shop quantity stepper, the
// new-character panel and the settings panel with log-out.
//
// The panels below this layer (sheet, backpack, friends, mail) are called
// through their InIt::Script_ pointers; the two above it through hooks.
#include <QString>
#include <functional>

class MainControls {
public:
    static void Button_enenv();
    static void Close_but();

    // Hooks up to the layers above this one, which it cannot name.
    struct Panels {
        std::function<void(bool)> Guild;   // guild views (the guild module); false: no guild
        std::function<void()> Login_Scene; // log-out: back to the launch scene (the app)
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
