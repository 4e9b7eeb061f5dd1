#include "core/ObjectPool.h"

#include "core/Log.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The top of the template's scene: the window's content item when shown,
// else the root of its item tree.
QQuickItem* sceneTop(const ui::Node& node)
{
    QQuickItem* item = node.item();
    if (!item)
        return nullptr;
    if (item->window())
        return item->window()->contentItem();
    QQuickItem* top = item;
    while (top->parentItem())
        top = top->parentItem();
    return top == item ? nullptr : top;
}

} // namespace

ObjectPool::ObjectPool(const QString& name, const ui::Node& templ, std::int32_t size)
    : CoPy_Obj(templ)
    , Count(size * 2)
{
    // A plain holder item; it owns the spares through the item tree.
    auto* holder = new QQuickItem(sceneTop(templ));
    Pool = ui::Node(holder);
    Pool.setName(name);
    Pool.setActive(false);
    if (!templ)
        qCWarning(lcCore) << "pool" << name << "has no template";
}

ObjectPool::~ObjectPool()
{
    // The spares go with their pool (a holder already freed with its scene
    // is simply gone).
    if (Pool)
        Pool.destroy();
}

ui::Node ObjectPool::Get()
{
    ui::Node node = Pool.childCount() > 0 ? Pool.lastChild() : ui::clone(CoPy_Obj, Pool);
    if (node && !node.activeSelf())
        node.setActive(true);
    return node;
}

void ObjectPool::Put(ui::Node node)
{
    if (!node)
        return;
    if (Pool.childCount() > Count) {
        node.destroy();
        return;
    }
    // The holder takes the width of the list the node leaves, so a parked
    // row keeps its width and its text is not laid out again.
    const QQuickItem* from = node.item() ? node.item()->parentItem() : nullptr;
    const qreal width = from ? from->width() : 0;
    if (width > 0 && Pool.size().width() != width)
        Pool.setSize(QSizeF(width, Pool.size().height()));
    node.setParent(Pool);
}

void ObjectPool::Put_All(const ui::Node& parent)
{
    for (int i = parent.childCount() - 1; i >= 0; --i)
        Put(parent.child(i));
}
