#pragma once
// The reconnect panel ("reconnect"): shown while the connection to the game
// server is down after it was up once, with the attempt count since the drop,
// a countdown to the next attempt, a button that tries at once ("Button") and
// one that logs out ("logout"). Its backdrop dims and holds back every
// control below, which cannot work without the connection. It watches the
// connection each frame and hides itself when the connection is back.
#include "ui/Node.h"

#include <cstdint>

class MudSocket;

class Reconnect {
public:
    explicit Reconnect(const ui::Node& panel);
    ~Reconnect();
    Reconnect(const Reconnect&) = delete;
    Reconnect& operator=(const Reconnect&) = delete;

private:
    void Watch();
    void Show(const MudSocket& socket);

    ui::Node mPanel, mText, mTry, mLogOut;
    int mWatcher = 0;
    bool mDown = false;
    std::uint64_t mAttemptsAtDrop = 0;
};
