/*
 * Keeps an item's height equal to its preferred height by attaching a Fitter to it as a child
 * object. The Fitter's presence is the on/off state, so nothing else has to be stored, and it goes
 * when the item does.
 */
#include "ui/ContentFit.h"

#include "ui/QtPrivate.h"

#include <QQuickItem>
#include <algorithm>

namespace ui::contentfit {

namespace {

// Fitter has no Q_OBJECT, so this name is what tells it from the item's other child objects.
const char* const kFitterName = "__jhFitHeight";

class Fitter : public QObject {
public:
    explicit Fitter(QQuickItem* item) : QObject(item), mItem(item)
    {
        setObjectName(QString::fromLatin1(kFitterName));
        // A height binding left in place would compete with apply() over the same property.
        qtprivate::removeBinding(item, "height");
        item->childrenRect(); // starts Qt's tracking of the children's extent
        connect(item, &QQuickItem::implicitHeightChanged, this, &Fitter::apply);
        connect(item, &QQuickItem::childrenRectChanged, this, &Fitter::apply);
        apply();
    }
    void apply() { mItem->setHeight(preferredHeight(mItem)); }

private:
    QQuickItem* mItem;
};

Fitter* fitterOf(const QQuickItem* item)
{
    return item ? item->findChild<Fitter*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

qreal preferredHeight(QQuickItem* item)
{
    if (!item)
        return 0;
    if (item->implicitHeight() > 0)
        return item->implicitHeight();
    const QRectF r = item->childrenRect();
    // Measures from the item's top, not from the first child: children starting at y 10 and 50
    // high give 60.
    return std::max<qreal>(0, r.y() + r.height());
}

void setFitHeight(QQuickItem* item, bool on)
{
    if (!item)
        return;
    Fitter* f = fitterOf(item);
    if (on && !f)
        new Fitter(item);
    else if (!on && f)
        delete f;
}

bool fitsHeight(const QQuickItem* item)
{
    return fitterOf(item) != nullptr;
}

} // namespace ui::contentfit
