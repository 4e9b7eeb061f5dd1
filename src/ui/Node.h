#pragma once
// A handle over one item of a Qt Quick scene. Panels work only through this
// handle, never through Qt Quick types, so this header stays free of them.
#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>

class QQuickItem;

namespace ui {

// A Node is a handle: copies refer to the same item, and const handles can
// change the item (constness is the handle's, not the item's). A handle
// becomes invalid once its item is freed.
class Node {
public:
    Node() = default;
    explicit Node(QQuickItem* item);

    QQuickItem* item() const;
    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const Node& other) const { return item() == other.item(); }
    bool operator!=(const Node& other) const { return item() != other.item(); }

    // Name (the item's objectName).
    QString name() const;
    void setName(const QString& name) const;

    // Child by slash-separated path of names ("Viewport/Content/Text"). At each
    // step the last child with that name wins. Steps through a Flickable's
    // unnamed content item. Returns an invalid node when a step is missing.
    Node find(const QString& path) const;

    // Tree.
    Node parent() const;
    QList<Node> children() const; // visual children in sibling order, nameless helpers included
    int childCount() const;
    Node child(int index) const;
    Node firstChild() const;
    Node lastChild() const;
    int siblingIndex() const;
    void setSiblingIndex(int index) const;
    void setAsFirstSibling() const;
    void setAsLastSibling() const;
    // Reparent. keepWorldPosition keeps the item where it is on screen.
    void setParent(const Node& parent, bool keepWorldPosition = false) const;
    // Leaves its parent at once (hidden and detached) and is freed at the end
    // of the frame; handles stay valid until then.
    void destroy() const;

    // Own active flag, independent of the parent's visibility: a child of a
    // hidden holder keeps its flag and shows again when the holder shows.
    bool activeSelf() const;
    bool activeInHierarchy() const;
    void setActive(bool on) const;

    // Properties. set() drops any QML binding on the property first, so a
    // value written from C++ is never overwritten by the binding later.
    QVariant get(const char* property) const;
    bool set(const char* property, const QVariant& value) const;
    bool has(const char* property) const;

    // Text of the node (a Text item, or the "Text" child of a control, or an
    // input). setText shows plain text; setRichText converts the game markup
    // (see RichText.h) and escapes everything else; it shows at most
    // RichText::kMaxShown characters of it.
    QString text() const;
    void setText(const QString& text) const;
    void setRichText(const QString& markup) const;

    // Picture by atlas and name ("men", "12"); an empty atlas clears it.
    void setPicture(const QString& atlas, const QString& name) const;
    QString pictureName() const;

    // Geometry in the parent's coordinates, and in scene (world) coordinates.
    QPointF position() const;
    void setPosition(const QPointF& pos) const;
    QPointF worldPosition() const;
    void setWorldPosition(const QPointF& pos) const;
    QSizeF size() const;
    void setSize(const QSizeF& size) const;
    qreal scale() const;
    void setScale(qreal scale) const;
    qreal opacity() const;
    void setOpacity(qreal opacity) const;
    // Degrees, counter-clockwise positive (converted to Qt's clockwise once, here).
    qreal rotation() const;
    void setRotation(qreal degrees) const;
    qreal z() const;
    void setZ(qreal z) const;
    QPointF mapToNode(const Node& other, const QPointF& localPoint) const;

    // Buttons: any item with a signal clicked(). setClick replaces every
    // action with this one: a reused node carries exactly one. onClick adds
    // one more (a fresh clone, or a second action on purpose).
    void setClick(std::function<void()> action) const;
    void onClick(std::function<void()> action) const;
    void clearClicks() const;
    void click() const; // as a tap would

    // Toggles: items with property bool isOn. Actions run only when the
    // toggle switches on, by tap or by code. Toggles that share a non-empty
    // "group" property under one parent are exclusive.
    bool isOn() const;
    void setOn(bool on) const;
    void setToggleOn(std::function<void()> action) const; // replaces, as setClick
    void onToggleOn(std::function<void()> action) const;
    void clearToggles() const;

    // Links of a rich-text label ("<link=ID>"): the action gets the ID.
    void onLink(std::function<void(const QString&)> action) const;
    void clearLinks() const;
    QString linkAt(const QPointF& scenePoint) const; // empty when no link there

    // Text inputs.
    void setFocus(bool on) const;
    bool hasFocus() const;
    void setSubmit(std::function<void()> action) const; // Enter in an input; replaces, as setClick
    void onSubmit(std::function<void()> action) const;
    void clearSubmits() const;

    // Sliders: property real value in [0, 1].
    qreal value() const;
    void setValue(qreal v) const;

    // Scroll views (a Flickable, a JScroll, or a node with a "Viewport"
    // Flickable): normalized vertical position, 0 = bottom, 1 = top; 0 when
    // the content fits. Setting it lays the content out first; a view set to
    // its bottom stays there through resizes and re-wrapped lines until the
    // player moves it.
    qreal verticalPosition() const;
    void setVerticalPosition(qreal pos) const;

    // Layouts rebuilt at once: polish this subtree now (Column, Row, Grid,
    // Flow, JGrid and anything else that lays out on polish).
    void rebuildLayout() const;
    // Vertical content-size fitting: while on, the height follows the
    // preferred height (implicit height, else the bottom of the children).
    void setFitHeight(bool on) const;
    bool fitsHeight() const;
    qreal preferredHeight() const;

private:
    QPointer<QQuickItem> mItem;
};

// Clone a Template node (a Jianghu.Ui Template item) under parent: a new,
// independent tree built from the template's declaration. The clone is
// active, named after the template unless renamed.
Node clone(const Node& templ, const Node& parent);

bool isTemplate(const Node& node);

// Runs for every tap or click() of a node with actions bound from C++, before
// them (the game's button sound); empty: nothing.
void setClickObserver(std::function<void(const Node&)> observer);

// A new empty node (a plain item) named name under parent, active; e.g. the
// hidden holder of a node pool.
Node createNode(const Node& parent, const QString& name);

// Children of parent whose name equals name; last() of it is Find_obj.
Node findLastChild(const Node& parent, const QString& name);

// Nodes under a scene point, front to back as drawn (higher z first, then the
// later sibling; children before their parent, children with negative z
// after it). Hidden subtrees are skipped; zero-size nodes are not hits
// themselves but their children are walked; clipping nodes cut their
// children to their area.
QList<Node> nodesAt(const Node& root, const QPointF& scenePoint);

inline size_t qHash(const Node& node, size_t seed = 0)
{
    return ::qHash(static_cast<const void*>(node.item()), seed);
}

} // namespace ui
