#include "world/ChatView.h"

#include "core/InIt.h"
#include "ui/FrameLoop.h"
#include "ui/Task.h"

#include <QEasingCurve>
#include <algorithm>
#include <cstdint>

namespace ChatView {

namespace {

// The running scroll, by number: a newer one ends the older.
std::uint64_t gScroll = 0;
bool gScrolling = false;

// Runs on the frame-loop clock, so it keeps pace with the frames (and with
// a stepped clock in tests). A drag by the player ends it.
ui::Task scroll(ui::Node view, double from, int ms, std::uint64_t id)
{
    const ui::Node flick = view.find(QStringLiteral("Viewport"));
    const std::int64_t start = ui::FrameLoop::instance().nowMs();
    const QEasingCurve ease(QEasingCurve::OutQuad);
    for (;;) {
        co_await ui::NextFrame{};
        if (id != gScroll || !view)
            co_return;
        if (flick.get("dragging").toBool())
            break;
        const double f = std::clamp(double(ui::FrameLoop::instance().nowMs() - start) / ms, 0.0, 1.0);
        view.setVerticalPosition(from * (1.0 - ease.valueForProgress(f)));
        if (f >= 1.0)
            break;
    }
    gScrolling = false;
}

} // namespace

void ScrollToBottom(int ms)
{
    const ui::Node view = InIt::liaotian_xin;
    view.rebuildLayout();
    ++gScroll;
    gScrolling = false;
    const double from = view.verticalPosition();
    if (ms <= 0 || from <= 0.0) {
        view.setVerticalPosition(0);
        return;
    }
    gScrolling = true;
    scroll(view, from, ms, gScroll);
}

double DistanceFromBottom()
{
    if (gScrolling)
        return 0.0; // on its way down: the newest rows are being followed
    const ui::Node view = InIt::liaotian_xin;
    view.rebuildLayout();
    const ui::Node flick = view.find(QStringLiteral("Viewport"));
    const double range = flick.get("contentHeight").toReal() - flick.get("height").toReal();
    return range > 0 ? view.verticalPosition() * range : 0.0;
}

void CountNew()
{
    const ui::Node count = InIt::liaotian_io.find(QStringLiteral("count"));
    const int n = std::min(99, count.text().toInt() + 1);
    count.setText(QString::number(n));
    InIt::liaotian_io.setActive(true);
}

void ResetBadge()
{
    InIt::liaotian_io.find(QStringLiteral("count")).setText(QStringLiteral("0"));
    InIt::liaotian_io.setActive(false);
}

} // namespace ChatView
