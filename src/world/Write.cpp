/*
 * Shows each notice as a clone of a template and keeps a handle to it in a deque, oldest first.
 * Every clone gets its own task, which waits, fades it and destroys it; the deque is tidied only
 * when the next notice comes.
 */
#include "world/Write.h"

#include "core/Json.h"
#include "ui/Task.h"
#include "ui/Tween.h"

namespace {

ui::Task fadeLater(ui::Node notice, int delayMs)
{
    co_await ui::Delay{delayMs};
    if (!notice)
        co_return; // pushed out meanwhile
    ui::tween::alpha(notice, 0.2, Write::kFadeMs, [notice] { notice.destroy(); });
}

} // namespace

Write::Write(const ui::Node& node) : Text(node.find(QStringLiteral("Text"))), mNode(node)
{
    mHandlers.Add(this, {{"write", &Write::onWrite}});
}

void Write::onWrite(const Handler::Args& a)
{
    The_Write(json::qs(json::text(a.Value())));
}

void Write::The_Write(const QString& text)
{
    ui::Node notice = ui::clone(Text, mNode);
    if (!notice)
        return;
    notice.setName(QStringLiteral("notice")); // the template keeps the name "Text"
    notice.find(QStringLiteral("Text")).setRichText(text);
    notice.setActive(true);
    // Notices that went by themselves leave the list first.
    std::erase_if(mNotices, [](const ui::Node& n) { return !n || !n.parent(); });
    // Counted after the faded ones are erased, so they cannot push out a notice still showing.
    if (mNotices.size() >= kMaxShown) {
        mNotices.front().destroy();
        mNotices.pop_front();
    }
    mNotices.push_back(notice);
    // Seconds to milliseconds: 1.5 becomes 1500.
    fadeLater(notice, int(Delay_Time * 1000));
}
