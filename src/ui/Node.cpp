/*
 * Carries out each Node call on the one QQuickItem behind the handle, testing for an item that is
 * gone before touching it. Tree calls go through container() and logicalParent(), so a Flickable's
 * inner content item stays out of sight, and text, picture, focus and scroll calls first look up
 * the part of a control that does the job. Geometry, state and content are written through
 * writeProperty(), so a QML binding does not take the value back. Actions are not held in the
 * handle but in the item's NodeHooks, which all handles to that item share.
 */
#include "ui/Node.h"

#include "ui/Atlas.h"
#include "ui/ContentFit.h"
#include "ui/Log.h"
#include "ui/NodeHooks.h"
#include "ui/QtPrivate.h"
#include "ui/RichText.h"
#include "ui/Template.h"

#include <QFont>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Text.PlainText / Text.StyledText of QtQuick's Text.
constexpr int kPlainText = 0;
constexpr int kStyledText = 4;

bool isFlickable(const QQuickItem* item)
{
    // A null item gives false, so callers pass a parent or a property's result unchecked. The test
    // by class name also accepts types derived from Flickable.
    return item && item->inherits("QQuickFlickable");
}

// Where children of item live: a Flickable keeps them in its content item.
QQuickItem* container(QQuickItem* item)
{
    // A null item comes back as null here, but callers that read childItems() from the result must
    // rule it out first.
    if (isFlickable(item)) {
        if (auto* content = item->property("contentItem").value<QQuickItem*>())
            return content;
    }
    return item;
}

// The parent as panels see it: a Flickable, not its unnamed content item.
QQuickItem* logicalParent(const QQuickItem* item)
{
    QQuickItem* p = item ? item->parentItem() : nullptr;
    // For a row inside a Flickable called "Viewport" the parent item is the nameless content item,
    // and the answer is the Viewport. A content item that was given a name is returned as it is.
    if (p && p->objectName().isEmpty() && isFlickable(p->parentItem())
        && container(p->parentItem()) == p)
        return p->parentItem();
    return p;
}

// Looks at direct children only and from the back, so of two children with the same name the later
// sibling is found. The parent must not be null.
QQuickItem* lastNamed(QQuickItem* parent, const QString& name)
{
    const QList<QQuickItem*> kids = container(parent)->childItems();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it)
        if ((*it)->objectName() == name)
            return *it;
    return nullptr;
}

// The meta-object knows only declared properties; one added at run time with setProperty() gives
// false here.
bool hasProp(const QObject* o, const char* name)
{
    return o->metaObject()->indexOfProperty(name) >= 0;
}

// The item that holds the node's text: itself when it has a text property,
// else its "Text" child.
QQuickItem* textTarget(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (hasProp(item, "text"))
        return item;
    QQuickItem* t = lastNamed(item, QStringLiteral("Text"));
    // The name alone is not enough: a "Text" child without a text property counts as no target,
    // and setText() then does nothing.
    return t && hasProp(t, "text") ? t : nullptr;
}

// The item that shows the node's picture: an Image, or the "Image" child.
QQuickItem* pictureTarget(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (item->inherits("QQuickImage"))
        return item;
    // The "Image" child goes before the control's own source, so on a control that has both,
    // setPicture() changes the child and leaves the control's source alone.
    QQuickItem* img = lastNamed(item, QStringLiteral("Image"));
    if (img && hasProp(img, "source"))
        return img;
    return hasProp(item, "source") ? item : nullptr;
}

// The text input inside an input control.
QQuickItem* inputTarget(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return item;
    QQuickItem* t = lastNamed(item, QStringLiteral("Text"));
    // Without a "Text" child the control itself is the target, so setFocus() can still give it the
    // focus.
    return t ? t : item;
}

QQuickItem* flickableOf(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (isFlickable(item))
        return item;
    // A control may name its view in a "flick" property. When it has none, the empty variant
    // converts to a null pointer, which isFlickable() turns down, and the "Viewport" child is
    // tried next.
    if (auto* f = item->property("flick").value<QQuickItem*>(); isFlickable(f))
        return f;
    QQuickItem* v = lastNamed(item, QStringLiteral("Viewport"));
    return isFlickable(v) ? v : nullptr;
}

// For a property that writeUnbound() handles, the result tells whether the write took effect.
bool writeProperty(QObject* o, const char* property, const QVariant& value)
{
    if (bool written = false; qtprivate::writeUnbound(o, property, value, written))
        return written;
    // Not a declared property: a dynamic one.
    o->setProperty(property, value);
    // Not the result of setProperty(), because Qt returns false there for a dynamic property even
    // though the value was stored.
    return true;
}

// Children come first, so a parent lays itself out from sizes that are already settled. any is
// only ever raised here; the caller clears it before each round.
void polishTree(QQuickItem* item, bool& any)
{
    for (QQuickItem* c : item->childItems())
        polishTree(c, any);
    if (qtprivate::polishPending(item)) {
        item->ensurePolished();
        any = true;
    }
}

int lineSizeOf(QQuickItem* textItem)
{
    const QFont f = textItem->property("font").value<QFont>();
    // A font set in points reports a pixel size of -1, so the points are converted at 96 dpi: 12
    // pt gives 16 px, and a line of 19 after the factor 1.2. If neither size is positive, 28 is
    // used.
    const int px = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 96.0 / 72.0);
    return px > 0 ? qRound(px * 1.2) : 28;
}

} // namespace

Node::Node(QQuickItem* item) : mItem(item) {}

QQuickItem* Node::item() const { return mItem.data(); }
bool Node::valid() const { return !mItem.isNull(); }

QString Node::name() const { return mItem ? mItem->objectName() : QString(); }

void Node::setName(const QString& name) const
{
    if (mItem)
        mItem->setObjectName(name);
}

Node Node::find(const QString& path) const
{
    // An empty path returns the node itself. Empty steps are skipped, so "/A//B" finds the same
    // node as "A/B".
    QQuickItem* cur = mItem;
    if (!cur)
        return {};
    const QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        cur = lastNamed(cur, step);
        if (!cur)
            return {};
    }
    return Node(cur);
}

// Undoes what container() does on the way down, so going from a view to its row and back ends at
// the view.
Node Node::parent() const { return Node(logicalParent(mItem)); }

QList<Node> Node::children() const
{
    QList<Node> out;
    if (!mItem)
        return out;
    const QList<QQuickItem*> kids = container(mItem)->childItems();
    out.reserve(kids.size());
    for (QQuickItem* c : kids)
        out.append(Node(c));
    return out;
}

int Node::childCount() const { return mItem ? int(container(mItem)->childItems().size()) : 0; }

Node Node::child(int index) const
{
    if (!mItem)
        return {};
    const QList<QQuickItem*> kids = container(mItem)->childItems();
    return index >= 0 && index < kids.size() ? Node(kids.at(index)) : Node();
}

Node Node::firstChild() const { return child(0); }
// With no children this asks for child(-1), which the range check turns into an invalid node.
Node Node::lastChild() const { return child(childCount() - 1); }

int Node::siblingIndex() const
{
    if (!mItem || !mItem->parentItem())
        return 0;
    // Counted in the direct parent item. For a row in a Flickable that is the content item, the
    // same list child() indexes, so the two agree.
    return int(mItem->parentItem()->childItems().indexOf(mItem.data()));
}

void Node::setSiblingIndex(int index) const
{
    if (!mItem || !mItem->parentItem())
        return;
    const QList<QQuickItem*> kids = mItem->parentItem()->childItems();
    const int cur = int(kids.indexOf(mItem.data()));
    // The list holds at least this item, so the upper bound is never below zero. A negative index
    // means first, one past the end means last.
    index = std::clamp(index, 0, int(kids.size()) - 1);
    if (index == cur)
        return;
    // The side depends on the direction, because the items in between shift by one. In A B C D,
    // moving B to 3 must put it after D (A C D B), while moving D to 1 must put it before B (A D B
    // C); either way the item ends at exactly the index asked for.
    if (index < cur)
        mItem->stackBefore(kids.at(index));
    else
        mItem->stackAfter(kids.at(index));
    mItem->parentItem()->polish(); // layouts follow the new order
}

void Node::setAsFirstSibling() const { setSiblingIndex(0); }

void Node::setAsLastSibling() const
{
    if (mItem && mItem->parentItem())
        setSiblingIndex(int(mItem->parentItem()->childItems().size()) - 1);
}

void Node::setParent(const Node& parent, bool keepWorldPosition) const
{
    if (!mItem)
        return;
    QQuickItem* target = parent.mItem ? container(parent.mItem) : nullptr;
    // Must be read before the parent changes, since the scene position is worked out through the
    // current parents.
    const QPointF world = worldPosition();
    // With an invalid parent both the visual and the owning parent become null: the item leaves
    // the scene, and no parent will free it any more.
    mItem->setParentItem(target);
    mItem->setParent(target); // owned by its new parent from now on
    // Only the item's origin is kept in place. Scale and rotation of the new parent still apply,
    // so its size or angle on screen may change.
    if (keepWorldPosition && target)
        setPosition(target->mapFromScene(world));
}

void Node::destroy() const
{
    if (!mItem)
        return;
    QQuickItem* item = mItem;
    item->setVisible(false);
    // Leaving both trees now means the old parent no longer counts or finds the item, so a list
    // can be cleared and refilled in one go although the memory is freed later.
    item->setParentItem(nullptr);
    item->setParent(nullptr);
    // Freed once control returns to the event loop, that is after this frame.
    item->deleteLater();
}

// isVisible() is also false when an ancestor is hidden, so the item's own flag has to be read
// separately.
bool Node::activeSelf() const { return mItem && qtprivate::explicitVisible(mItem); }
bool Node::activeInHierarchy() const { return mItem && mItem->isVisible(); }

void Node::setActive(bool on) const
{
    if (!mItem)
        return;
    // Not setVisible(), which would leave a binding on visible in place, ready to change the flag
    // again.
    writeProperty(mItem, "visible", on);
}

QVariant Node::get(const char* property) const
{
    if (!mItem)
        return {};
    // QQmlProperty also understands grouped names such as "font.pixelSize", which
    // QObject::property() does not. Names it cannot resolve, dynamic properties among them, are
    // read the plain way.
    QQmlProperty prop(mItem.data(), QString::fromLatin1(property));
    return prop.isValid() ? prop.read() : mItem->property(property);
}

bool Node::set(const char* property, const QVariant& value) const
{
    return mItem && writeProperty(mItem, property, value);
}

bool Node::has(const char* property) const
{
    if (!mItem)
        return false;
    return QQmlProperty(mItem.data(), QString::fromLatin1(property)).isValid()
        || mItem->property(property).isValid();
}

QString Node::text() const
{
    QQuickItem* t = textTarget(mItem);
    return t ? t->property("text").toString() : QString();
}

void Node::setText(const QString& text) const
{
    QQuickItem* t = textTarget(mItem);
    if (!t)
        return;
    // The format goes first, so a label that last showed markup never parses the new plain text as
    // tags. Inputs without a textFormat skip this step.
    if (hasProp(t, "textFormat"))
        writeProperty(t, "textFormat", kPlainText);
    writeProperty(t, "text", text);
}

void Node::setRichText(const QString& markup) const
{
    QQuickItem* t = textTarget(mItem);
    if (!t)
        return;
    if (hasProp(t, "textFormat"))
        writeProperty(t, "textFormat", kStyledText);
    // The pictures inside the text are requested as soon as the text is set, so the provider has
    // to be there before. An item without a QML engine gets none.
    if (QQmlEngine* engine = qmlEngine(t))
        Atlas::installProvider(engine);
    // The markup is bounded before it is converted, so the tags that toStyled() produces do not
    // count towards the bound.
    writeProperty(t, "text", RichText::toStyled(RichText::bounded(markup), {lineSizeOf(t)}));
}

void Node::setPicture(const QString& atlas, const QString& name) const
{
    QQuickItem* img = pictureTarget(mItem);
    if (!img)
        return;
    if (atlas.isEmpty()) {
        writeProperty(img, "source", QUrl());
        mItem->setProperty("jhPicture", QString());
        return;
    }
    if (QQmlEngine* engine = qmlEngine(img))
        Atlas::installProvider(engine);
    writeProperty(img, "source", Atlas::url(atlas, name));
    // The name is kept on the node's own item, even when the picture sits in its "Image" child.
    // pictureName() therefore has to be asked of the same node, not of the child.
    mItem->setProperty("jhPicture", name);
}

QString Node::pictureName() const
{
    return mItem ? mItem->property("jhPicture").toString() : QString();
}

QPointF Node::position() const { return mItem ? mItem->position() : QPointF(); }

void Node::setPosition(const QPointF& pos) const
{
    if (!mItem)
        return;
    writeProperty(mItem, "x", pos.x());
    writeProperty(mItem, "y", pos.y());
}

QPointF Node::worldPosition() const
{
    return mItem ? mItem->mapToScene(QPointF(0, 0)) : QPointF();
}

void Node::setWorldPosition(const QPointF& pos) const
{
    if (!mItem)
        return;
    // The direct parent item is used, not logicalParent(): x and y of a row count from the content
    // item, which moves as the view scrolls.
    QQuickItem* p = mItem->parentItem();
    setPosition(p ? p->mapFromScene(pos) : pos);
}

QSizeF Node::size() const { return mItem ? mItem->size() : QSizeF(); }

void Node::setSize(const QSizeF& size) const
{
    if (!mItem)
        return;
    writeProperty(mItem, "width", size.width());
    writeProperty(mItem, "height", size.height());
}

qreal Node::scale() const { return mItem ? mItem->scale() : 1.0; }

void Node::setScale(qreal scale) const
{
    if (mItem)
        writeProperty(mItem, "scale", scale);
}

qreal Node::opacity() const { return mItem ? mItem->opacity() : 1.0; }

void Node::setOpacity(qreal opacity) const
{
    if (mItem)
        writeProperty(mItem, "opacity", opacity);
}

// The game's angles turn counter-clockwise; Qt's turn clockwise (y down).
qreal Node::rotation() const { return mItem ? -mItem->rotation() : 0.0; }

void Node::setRotation(qreal degrees) const
{
    if (mItem)
        writeProperty(mItem, "rotation", -degrees);
}

qreal Node::z() const { return mItem ? mItem->z() : 0.0; }

void Node::setZ(qreal z) const
{
    if (mItem)
        writeProperty(mItem, "z", z);
}

QPointF Node::mapToNode(const Node& other, const QPointF& localPoint) const
{
    if (!mItem)
        return localPoint;
    // An invalid other passes null, which Qt takes as the scene, so the result is then in scene
    // coordinates.
    return mItem->mapToItem(other.mItem, localPoint);
}

void Node::setClick(std::function<void()> action) const
{
    clearClicks();
    onClick(std::move(action));
}

void Node::onClick(std::function<void()> action) const
{
    if (auto* h = NodeHooks::of(mItem, true))
        h->addClick(std::move(action));
}

void Node::clearClicks() const
{
    // Looks up the hooks without creating them, so clearing a node that never had an action leaves
    // it as it was.
    if (auto* h = NodeHooks::of(mItem, false))
        h->clearClicks();
}

void Node::click() const
{
    if (!mItem)
        return;
    // A toggle flips as its tap handler would, then reports the click.
    if (hasProp(mItem, "isOn")) {
        // The state changes before clicked() is sent, so click actions already read the new
        // isOn(). With allowOff false a toggle that is on stays on but still reports the click; a
        // toggle without that property may be switched off.
        const bool on = isOn();
        const bool allowOff = !hasProp(mItem, "allowOff") || mItem->property("allowOff").toBool();
        if (!on)
            setOn(true);
        else if (allowOff)
            setOn(false);
    }
    // The handle is tested again because switching the toggle can run bound actions, and these may
    // have freed the item.
    if (mItem && mItem->metaObject()->indexOfSignal("clicked()") >= 0)
        QMetaObject::invokeMethod(mItem, "clicked");
}

bool Node::isOn() const { return mItem && mItem->property("isOn").toBool(); }

void Node::setOn(bool on) const
{
    if (!mItem || !hasProp(mItem, "isOn"))
        return;
    // allowOff is not consulted here: it limits taps and click(), while code may always switch a
    // toggle off.
    writeProperty(mItem, "isOn", on);
    if (!on)
        return;
    // Exclusive group among siblings (the control does the same for taps).
    const QString group = mItem->property("group").toString();
    if (group.isEmpty() || !mItem->parentItem())
        return;
    // With tabs A (on) and B in one group, switching B on writes B first and then switches A off,
    // so B's toggle-on actions can run while A is still on. Siblings with another group, or
    // without isOn, are left alone.
    for (QQuickItem* s : mItem->parentItem()->childItems()) {
        if (s != mItem && hasProp(s, "isOn") && s->property("group").toString() == group
            && s->property("isOn").toBool())
            writeProperty(s, "isOn", false);
    }
}

void Node::setToggleOn(std::function<void()> action) const
{
    clearToggles();
    onToggleOn(std::move(action));
}

void Node::onToggleOn(std::function<void()> action) const
{
    if (auto* h = NodeHooks::of(mItem, true))
        h->addToggleOn(std::move(action));
}

void Node::clearToggles() const
{
    if (auto* h = NodeHooks::of(mItem, false))
        h->clearToggles();
}

void Node::onLink(std::function<void(const QString&)> action) const
{
    // The hooks hang on the label, not on the control around it, so binding through either one
    // fills the same list, and clearLinks() must resolve the same target.
    if (auto* h = NodeHooks::of(textTarget(mItem), true))
        h->addLink(std::move(action));
}

void Node::clearLinks() const
{
    if (auto* h = NodeHooks::of(textTarget(mItem), false))
        h->clearLinks();
}

QString Node::linkAt(const QPointF& scenePoint) const
{
    QQuickItem* t = textTarget(mItem);
    if (!t || t->metaObject()->indexOfMethod("linkAt(qreal,qreal)") < 0)
        return {};
    // linkAt() expects a point in the label's own coordinates.
    const QPointF p = t->mapFromScene(scenePoint);
    QString link;
    QMetaObject::invokeMethod(t, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, p.x()), Q_ARG(qreal, p.y()));
    return link;
}

void Node::setFocus(bool on) const
{
    QQuickItem* input = inputTarget(mItem);
    if (!input)
        return;
    // forceActiveFocus() also gives the focus to the enclosing focus scopes, so typing reaches the
    // input at once. Switching off only clears the input's focus within its scope.
    if (on)
        input->forceActiveFocus(Qt::OtherFocusReason);
    else
        input->setFocus(false);
}

bool Node::hasFocus() const
{
    QQuickItem* input = inputTarget(mItem);
    return input && input->hasActiveFocus();
}

void Node::setSubmit(std::function<void()> action) const
{
    clearSubmits();
    onSubmit(std::move(action));
}

void Node::onSubmit(std::function<void()> action) const
{
    // Bound to the node itself, unlike setFocus(), which goes to the inner input. The node's own
    // item must have submitted() or accepted().
    if (auto* h = NodeHooks::of(mItem, true))
        h->addSubmit(std::move(action));
}

void Node::clearSubmits() const
{
    if (auto* h = NodeHooks::of(mItem, false))
        h->clearSubmits();
}

qreal Node::value() const { return mItem ? mItem->property("value").toReal() : 0.0; }

void Node::setValue(qreal v) const
{
    if (mItem)
        writeProperty(mItem, "value", std::clamp(v, 0.0, 1.0));
}

qreal Node::verticalPosition() const
{
    QQuickItem* f = flickableOf(mItem);
    if (!f)
        return 0.0;
    // The distance that can be scrolled. Content of 1000 in a view of 400 gives 600; at a contentY
    // of 150 with originY 0 the result is 1 - 150 / 600 = 0.75.
    const qreal range = f->property("contentHeight").toReal() - f->height();
    if (range <= 0)
        return 0.0;
    const qreal top = f->property("originY").toReal();
    const qreal y = f->property("contentY").toReal() - top;
    // While the view overshoots its edge, contentY lies outside the range, hence the clamp.
    return std::clamp(1.0 - y / range, 0.0, 1.0);
}

void Node::setVerticalPosition(qreal pos) const
{
    QQuickItem* f = flickableOf(mItem);
    if (!f)
        return;
    // Rows added just now count in contentHeight only after the layout has run; without this the
    // bottom would be that of the old content.
    Node(f).rebuildLayout();
    const qreal range = std::max<qreal>(0, f->property("contentHeight").toReal() - f->height());
    const qreal top = f->property("originY").toReal();
    // Position 1 gives the top and 0 gives top + range, the reverse of contentY, which grows
    // downwards. Content that fits has range 0 and goes to the top.
    writeProperty(f, "contentY", top + (1.0 - std::clamp(pos, 0.0, 1.0)) * range);
    // The end is where logs live: a resize or a re-wrap keeps them there.
    if (auto* h = NodeHooks::of(f, pos <= 0))
        h->followEnd(pos <= 0);
}

void Node::rebuildLayout() const
{
    if (!mItem)
        return;
    // Nested layouts settle bottom-up; a parent may ask again after its
    // children moved, so repeat a few rounds until nothing is pending.
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        // A round that polished nothing means the tree has settled. The limit of rounds keeps
        // layouts that set each other off from looping forever.
        polishTree(mItem, any);
        if (!any)
            break;
    }
}

void Node::setFitHeight(bool on) const
{
    contentfit::setFitHeight(mItem, on);
}

bool Node::fitsHeight() const { return contentfit::fitsHeight(mItem); }
qreal Node::preferredHeight() const { return contentfit::preferredHeight(mItem); }

Node clone(const Node& templ, const Node& parent)
{
    auto* t = qobject_cast<Template*>(templ.item());
    if (!t) {
        qCWarning(lcUi) << "clone: not a template:" << templ.name();
        return {};
    }
    // Under a Flickable the clone goes into the content item, so it scrolls with the other rows.
    QQuickItem* target = parent.item() ? container(parent.item()) : nullptr;
    QQuickItem* item = t->create(target);
    if (!item)
        return {};
    item->setVisible(true);
    return Node(item);
}

bool isTemplate(const Node& node)
{
    return qobject_cast<Template*>(node.item()) != nullptr;
}

Node createNode(const Node& parent, const QString& name)
{
    // Without a parent the new item is in no scene and has no owner, so the caller must place it
    // with setParent() or free it with destroy().
    QQuickItem* target = parent.item() ? container(parent.item()) : nullptr;
    auto* item = new QQuickItem(target);
    item->setParent(target);
    item->setObjectName(name);
    return Node(item);
}

Node findLastChild(const Node& parent, const QString& name)
{
    return parent.item() ? Node(lastNamed(parent.item(), name)) : Node();
}

namespace {

void collectAt(QQuickItem* item, const QPointF& scenePoint, QList<Node>& out)
{
    if (!item->isVisible())
        return;
    const bool sized = item->width() > 0 && item->height() > 0;
    // A holder of size 0 x 0 is no hit, yet the walk goes on to its children, which may stick out
    // of it. Only a clipping item that is missed ends the walk, as nothing of its children shows
    // there.
    const bool hit = sized && item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !hit)
        return;
    // Front to back as Qt paints: children with z >= 0 (higher z, then later
    // sibling first), the item itself, then children with negative z.
    const QList<QQuickItem*> kids = item->childItems();
    QList<int> order(kids.size());
    for (int i = 0; i < int(kids.size()); ++i)
        order[i] = i;
    // Equal z falls back to the higher index. Children A (z 0), B (z 2), C (z 0) and D (z -1) are
    // visited as B, C, A, D, with the item itself between A and D.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qreal za = kids[a]->z(), zb = kids[b]->z();
        return za != zb ? za > zb : a > b;
    });
    bool selfDone = false;
    for (int i : order) {
        // The first child with negative z marks the item's own place in the order; selfDone keeps
        // it from being added again.
        if (!selfDone && kids[i]->z() < 0) {
            selfDone = true;
            if (hit)
                out.append(Node(item));
        }
        collectAt(kids[i], scenePoint, out);
    }
    // No child had a negative z, so the item comes last.
    if (!selfDone && hit)
        out.append(Node(item));
}

} // namespace

QList<Node> nodesAt(const Node& root, const QPointF& scenePoint)
{
    QList<Node> out;
    if (root.item())
        collectAt(root.item(), scenePoint, out);
    return out;
}

} // namespace ui
