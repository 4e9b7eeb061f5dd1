/*
 * Compares a node's visibility with that of the previous frame and runs a callback on the change
 * from shown to hidden; a node that starts hidden must be shown first.
 */
#include "combat/AnimEvents.h"

#include "ui/FrameLoop.h"

HiddenWatch::HiddenWatch(ui::Node node, std::function<void()> onHidden)
    : mNode(std::move(node))
    , mOnHidden(std::move(onHidden))
    , mWasShown(mNode.activeInHierarchy())
{
    mWatcher = ui::FrameLoop::instance().addWatcher([this] {
        const bool shown = mNode && mNode.activeInHierarchy();
        if (mWasShown && !shown)
            mOnHidden();
        mWasShown = shown;
    });
}

HiddenWatch::~HiddenWatch()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
}

// obj is declared before mWatch, so it exists before the callback can use it.
AnimEvents::AnimEvents(ui::Node node, ui::Node target)
    : obj(std::move(target))
    , mWatch(std::move(node), [this] { obj.destroy(); })
{
}

Modle::Modle(ui::Node node, ui::Node target)
    : obj(std::move(target))
    , mWatch(std::move(node), [this] { obj.setActive(false); })
{
}
