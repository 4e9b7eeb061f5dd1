#include "ui/NodeHooks.h"

#include "ui/Log.h"

#include <QQuickItem>

namespace ui {

namespace {
const char* const kHooksName = "__jhHooks";

bool hasSignal(QObject* o, const char* signature)
{
    return o->metaObject()->indexOfSignal(signature) >= 0;
}
} // namespace

NodeHooks::NodeHooks(QQuickItem* item) : QObject(item), mItem(item)
{
    setObjectName(QString::fromLatin1(kHooksName));
}

NodeHooks* NodeHooks::of(QQuickItem* item, bool create)
{
    if (!item)
        return nullptr;
    auto* hooks = item->findChild<NodeHooks*>(QString::fromLatin1(kHooksName), Qt::FindDirectChildrenOnly);
    if (!hooks && create)
        hooks = new NodeHooks(item);
    return hooks;
}

void NodeHooks::addClick(Action a)
{
    if (!mClickConnected) {
        if (!hasSignal(mItem, "clicked()")) {
            qCWarning(lcUi) << "node" << mItem->objectName() << "has no clicked() signal";
            return;
        }
        connect(mItem, SIGNAL(clicked()), this, SLOT(runClicks()));
        mClickConnected = true;
    }
    mClicks.push_back(std::move(a));
}

void NodeHooks::addToggleOn(Action a)
{
    if (!mToggleConnected) {
        if (!hasSignal(mItem, "isOnChanged()")) {
            qCWarning(lcUi) << "node" << mItem->objectName() << "is not a toggle";
            return;
        }
        connect(mItem, SIGNAL(isOnChanged()), this, SLOT(onToggled()));
        mToggleConnected = true;
    }
    mToggles.push_back(std::move(a));
}

void NodeHooks::addSubmit(Action a)
{
    if (!mSubmitConnected) {
        if (hasSignal(mItem, "submitted()"))
            connect(mItem, SIGNAL(submitted()), this, SLOT(runSubmits()));
        else if (hasSignal(mItem, "accepted()"))
            connect(mItem, SIGNAL(accepted()), this, SLOT(runSubmits()));
        else {
            qCWarning(lcUi) << "node" << mItem->objectName() << "is not a text input";
            return;
        }
        mSubmitConnected = true;
    }
    mSubmits.push_back(std::move(a));
}

void NodeHooks::addLink(std::function<void(const QString&)> a)
{
    if (!mLinkConnected) {
        if (!hasSignal(mItem, "linkActivated(QString)")) {
            qCWarning(lcUi) << "node" << mItem->objectName() << "is not a text label";
            return;
        }
        connect(mItem, SIGNAL(linkActivated(QString)), this, SLOT(runLinks(QString)));
        mLinkConnected = true;
    }
    mLinks.push_back(std::move(a));
}

void NodeHooks::runLinks(const QString& link)
{
    std::vector<Action> bound;
    for (const auto& fn : mLinks)
        bound.push_back([fn, link] { fn(link); });
    run(bound);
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
    run(mClicks);
}

void NodeHooks::onToggled()
{
    if (mItem->property("isOn").toBool())
        run(mToggles);
}

void NodeHooks::runSubmits()
{
    run(mSubmits);
}

} // namespace ui
