/*
 * Polls the connection through a frame watcher and turns its state into the panel: Watch decides
 * whether the line is down, notes the attempt count at the moment it drops, and has Show rebuild
 * the text while it stays down. The watcher captures this, so the destructor must remove it before
 * the object goes.
 */
#include "world/Reconnect.h"

#include "core/Data.h"
#include "protocol/MudSocket.h"
#include "ui/FrameLoop.h"
#include "world/MainControls.h"

#include <QString>
#include <algorithm>
#include <chrono>

Reconnect::Reconnect(const ui::Node& panel)
    : mPanel(panel),
      mText(panel.find(QStringLiteral("text"))),
      mTry(panel.find(QStringLiteral("Button"))),
      mLogOut(panel.find(QStringLiteral("logout")))
{
    mTry.setClick([] {
        if (MudSocket* s = Data::socket)
            s->Reconnect();
    });
    mLogOut.setClick([] { MainControls::LogOut(); });
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Watch(); });
}

Reconnect::~Reconnect()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

void Reconnect::Watch()
{
    const MudSocket* socket = Data::socket;
    // Only a connection that was up and went: the first connect shows nothing.
    const bool down = socket && socket->Connections() > 0 && !socket->Up();
    // Taken only on the change from up to down, so the count starts anew at each drop: 7 attempts
    // then and 9 now read as 2.
    if (down && !mDown)
        mAttemptsAtDrop = socket->Attempts();
    mDown = down;
    if (down)
        Show(*socket);
    if (mPanel.activeSelf() != down)
        mPanel.setActive(down);
}

void Reconnect::Show(const MudSocket& socket)
{
    const std::uint64_t attempts = socket.Attempts() - mAttemptsAtDrop;
    QString text = QStringLiteral("与服务器的连接已断开。");
    if (attempts > 0)
        text += QStringLiteral("\n已重连%1次").arg(attempts);
    if (const std::int64_t at = socket.NextAttemptAt()) {
        const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
        // Rounds up, so 1 ms left reads as 1 and 2000 ms as 2; a moment already past gives 0, not
        // a negative number.
        const std::int64_t seconds = std::max<std::int64_t>(0, (at - now + 999) / 1000);
        text += (attempts > 0 ? QStringLiteral("，") : QStringLiteral("\n"))
              + QStringLiteral("%1秒后再试").arg(seconds);
    } else {
        text += (attempts > 0 ? QStringLiteral("，") : QStringLiteral("\n")) + QStringLiteral("正在连接……");
    }
    // The text is rebuilt on each call but set only when it differs.
    if (mText.text() != text)
        mText.setText(text);
}
