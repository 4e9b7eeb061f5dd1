#pragma once
// The chat window's new-messages indicator goes once the player has scrolled
// to within the bottom tenth of the chat; scrolling up never brings it back
// (only new messages do). The scroll position is watched every frame, and
// Hidden_Io runs whenever it changed.
#include "ui/Node.h"

class Chat_Slid {
public:
    Chat_Slid(const ui::Node& xin, const ui::Node& io);
    ~Chat_Slid();
    Chat_Slid(const Chat_Slid&) = delete;
    Chat_Slid& operator=(const Chat_Slid&) = delete;

    void Hidden_Io();

    static constexpr qreal kBottom = 0.1;

    ui::Node mXin; // the chat's scroll view
    ui::Node mIo;  // the indicator, with its "count"

private:
    int mWatcher = 0;
    qreal mLast = -1;
};
