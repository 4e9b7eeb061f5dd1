/*
 * Polls the scroll position through a frame watcher and hides the indicator, its count reset, once
 * the position falls below kBottom.
 */
#include "social/Chat_Slid.h"

#include "ui/FrameLoop.h"

Chat_Slid::Chat_Slid(const ui::Node& xin, const ui::Node& io) : mXin(xin), mIo(io)
{
    mWatcher = ui::FrameLoop::instance().addWatcher([this] {
        if (!mXin)
            return;
        const qreal pos = mXin.verticalPosition();
        if (pos == mLast)
            return;
        mLast = pos;
        Hidden_Io();
    });
}

// The watcher's callback captures this, so it must not outlive the object.
Chat_Slid::~Chat_Slid() { ui::FrameLoop::instance().removeWatcher(mWatcher); }

void Chat_Slid::Hidden_Io()
{
    if (!mIo || mXin.verticalPosition() >= kBottom)
        return;
    mIo.setActive(false);
    // What the indicator counted has now been seen.
    mIo.find(QStringLiteral("count")).setText(QStringLiteral("0"));
}
