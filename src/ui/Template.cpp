#include "ui/Template.h"

#include "ui/AccessibleItems.h"
#include "ui/Node.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace ui {

Template::Template(QQuickItem* parent) : QQuickItem(parent)
{
    setVisible(false);
}

void Template::setComponent(QQmlComponent* component)
{
    if (mComponent == component)
        return;
    mComponent = component;
    emit componentChanged();
}

void Template::setSubject(const QString& subject)
{
    if (mSubject == subject)
        return;
    mSubject = subject;
    emit subjectChanged();
}

QQuickItem* Template::create(QQuickItem* parent) const
{
    if (!mComponent)
        return nullptr;
    QQmlContext* context = mComponent->creationContext();
    if (!context)
        context = qmlContext(this);
    QObject* obj = mComponent->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(obj);
    if (!item) {
        delete obj;
        return nullptr;
    }
    item->setParent(parent);
    item->setParentItem(parent);
    item->setObjectName(objectName()); // a clone goes by the template's name
    mComponent->completeCreate();
    exposeControls(item); // rows made at run time reach screen readers too
    markRow(item, mSubject);
    return item;
}

void Template::release(QQuickItem* clone)
{
    if (!clone || clone == this)
        return;
    Node(clone).destroy();
}

} // namespace ui
