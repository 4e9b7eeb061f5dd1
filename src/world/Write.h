#pragma once
// The stack of short notices ("Write1" on the canvas): each "write" message
// shows one for Delay_Time, then it fades and goes. At most three show; a
// fourth pushes out the oldest.
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <deque>

class Write {
public:
    explicit Write(const ui::Node& node);
    Write(const Write&) = delete;
    Write& operator=(const Write&) = delete;

    void The_Write(const QString& text);
    // The notices showing, oldest first.
    const std::deque<ui::Node>& Notices() const { return mNotices; }

    ui::Node Text;            // the notice template, with a child "Text"
    float Delay_Time = 1.5f; // seconds shown before the fade

    static constexpr std::size_t kMaxShown = 3;
    static constexpr int kFadeMs = 500;

private:
    void onWrite(const Handler::Args& a);

    ui::Node mNode;
    std::deque<ui::Node> mNotices;
    Handlers mHandlers;
};
