/*
 * Keeps the C++ actions of one item in a child object of that item, so they are freed with it and
 * each handle finds the same set. of() finds or creates this child; the add methods connect the
 * item's signal on first use and append to a list, and the slot behind the signal runs that list
 * with each action guarded. The same child can hold a scroll view at its end through resizes.
 */
#include "ui/NodeHooks.h"

#include "ui/Log.h"
#include "ui/Node.h"

#include <QQuickItem>

#include <algorithm>

namespace ui {

namespace {
const char* const kHooksName = "__jhHooks";

bool hasSignal(QObject* o, const char* signature)
{
    return o->metaObject()->indexOfSignal(signature) >= 0;
}
} // namespace

static std::function<void(const Node&)>& clickObserver()
{
    // One observer for all nodes, created on first use and empty until one is set.
    static std::function<void(const Node&)> observer;
    return observer;
}

void setClickObserver(std::function<void(const Node&)> observer)
{
    clickObserver() = std::move(observer);
}

NodeHooks::NodeHooks(QQuickItem* item) : QObject(item), mItem(item)
{
    setObjectName(QString::fromLatin1(kHooksName));
}

NodeHooks* NodeHooks::of(QQuickItem* item, bool create)
{
    if (!item)
        return nullptr;
    // Direct children only: a deeper search could return the hooks of a label or button inside
    // this item.
    auto* hooks = item->findChild<NodeHooks*>(QString::fromLatin1(kHooksName), Qt::FindDirectChildrenOnly);
    if (!hooks && create)
        hooks = new NodeHooks(item);
    return hooks;
}

// Connects signal to slot on first use; false (with a warning) when the item
// has no such signal. signal and slot come from SIGNAL()/SLOT().
bool NodeHooks::connectOnce(bool& connected, const char* signal, const char* slot, const char* problem)
{
    // A second connection would run the whole list twice for each signal.
    if (connected)
        return true;
    if (!hasSignal(mItem, signal + 1)) { // past SIGNAL()'s code digit
        qCWarning(lcUi) << "node" << mItem->objectName() << problem;
        return false;
    }
    // Connected by name, because a signal declared in QML has no C++ member to point to.
    connect(mItem, signal, this, slot);
    connected = true;
    return true;
}

void NodeHooks::addClick(Action a)
{
    if (connectOnce(mClickConnected, SIGNAL(clicked()), SLOT(runClicks()), "has no clicked() signal"))
        mClicks.push_back(std::move(a));
}

void NodeHooks::addToggleOn(Action a)
{
    if (connectOnce(mToggleConnected, SIGNAL(isOnChanged()), SLOT(onToggled()), "is not a toggle"))
        mToggles.push_back(std::move(a));
}

void NodeHooks::addSubmit(Action a)
{
    // A control's submitted(), else a bare TextInput's accepted().
    const bool control = hasSignal(mItem, "submitted()");
    if (connectOnce(mSubmitConnected, control ? SIGNAL(submitted()) : SIGNAL(accepted()),
                    SLOT(runSubmits()), "is not a text input"))
        mSubmits.push_back(std::move(a));
}

void NodeHooks::addLink(std::function<void(const QString&)> a)
{
    if (connectOnce(mLinkConnected, SIGNAL(linkActivated(QString)), SLOT(runLinks(QString)),
                    "is not a text label"))
        mLinks.push_back(std::move(a));
}

void NodeHooks::followEnd(bool on)
{
    // Switching off leaves the connections in place; keepAtEnd() then returns early because of
    // this flag.
    mFollowEnd = on;
    mRewrapping = false;
    if (!on || mEndConnected)
        return;
    if (!hasSignal(mItem, "contentHeightChanged()") || !hasSignal(mItem, "movementStarted()")) {
        qCWarning(lcUi) << "node" << mItem->objectName() << "is not a scroll view";
        return;
    }
    connect(mItem, SIGNAL(widthChanged()), this, SLOT(resized()));
    connect(mItem, SIGNAL(heightChanged()), this, SLOT(resized()));
    connect(mItem, SIGNAL(contentHeightChanged()), this, SLOT(contentResized()));
    connect(mItem, SIGNAL(movementStarted()), this, SLOT(stopFollowing()));
    mEndConnected = true;
}

void NodeHooks::resized()
{
    // The content may get its new height only after the resize, so this flag lets contentResized()
    // correct the position again.
    mRewrapping = true;
    keepAtEnd();
}

// New rows are scrolled to by whoever adds them (perhaps smoothly); only
// the lines a resize re-wraps are followed here.
void NodeHooks::contentResized()
{
    if (mRewrapping)
        keepAtEnd();
}

void NodeHooks::keepAtEnd()
{
    // A view in motion is left alone, so the player's drag or flick is not pulled back.
    if (!mFollowEnd || mItem->property("moving").toBool())
        return;
    // With content of 1000, a view shrinking from 400 to 300 moves the end from 600 to 700.
    const qreal range = std::max<qreal>(0, mItem->property("contentHeight").toReal() - mItem->height());
    mItem->setProperty("contentY", mItem->property("originY").toReal() + range);
}

void NodeHooks::runLinks(const QString& link)
{
    const auto copy = mLinks; // an action may rebind the label's links
    for (const auto& fn : copy)
        guarded([&] { fn(link); }, "action");
}

// A copy runs, so an action may clear or rebind the node's actions.
void NodeHooks::run(const std::vector<Action>& actions)
{
    const std::vector<Action> copy = actions;
    for (const Action& a : copy)
        guarded(a, "action");
}

void NodeHooks::runClicks()
{
    // Guarded apart from the actions, so an observer that throws does not stop them. Their list is
    // copied only afterwards, in run().
    if (!mClicks.empty() && clickObserver())
        guarded([this] { clickObserver()(Node(mItem)); }, "click observer");
    run(mClicks);
}

void NodeHooks::onToggled()
{
    // The signal comes for both directions, and only switching on runs the actions.
    if (mItem->property("isOn").toBool())
        run(mToggles);
}

void NodeHooks::runSubmits()
{
    run(mSubmits);
}

} // namespace ui
