/*
 * Decides which Qt Quick items get a spoken interface of their own and what text a screen reader
 * hears for them. The factory answers Qt's lookups for text inputs and for items with a clicked()
 * signal; it passes over items that are not accessible, which is why exposeControls has to mark
 * hand-made controls. spokenText walks the visible tree and keeps secret fields out of the result.
 */
#include "ui/AccessibleItems.h"

#include "ui/QtPrivate.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTextDocumentFragment>

namespace ui {

namespace {

bool isControl(const QQuickItem* item) { return item->metaObject()->indexOfSignal("clicked()") >= 0; }

bool isText(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// A Text's words without its markup (StyledText and rich text alike).
QString plainOf(const QQuickItem* item)
{
    const QString text = item->property("text").toString();
    constexpr int kPlainText = 0; // Text.PlainText
    if (!item->inherits("QQuickText") || item->property("textFormat").toInt() == kPlainText
        || !Qt::mightBeRichText(text))
        return text.simplified();
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

// A hidden, fully transparent or ignored item ends the walk for its whole subtree. Controls are
// skipped only as children, so a control passed in as the start still yields the texts inside it.
void gather(const QQuickItem* item, QStringList& out)
{
    if (!item->isVisible() || item->opacity() <= 0 || qtprivate::ignoredByReaders(item))
        return;
    if (isText(item) && !isSecretField(item)) {
        const QString words = plainOf(item);
        if (!words.isEmpty())
            out << words;
    }
    for (const QQuickItem* child : item->childItems())
        if (!isControl(child))
            gather(child, out);
}

// Null hands the object back to Qt, which goes on to the other installed factories.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    if (!qtprivate::isAccessible(item))
        return nullptr; // Qt Quick leaves it out of the tree as well
    if (item->inherits("QQuickTextInput") || isControl(item))
        return qtprivate::spokenFace(item);
    return nullptr;
}

} // namespace

void installAccessibleItems() { QAccessible::installFactory(&factory); }

void exposeControls(QQuickItem* root)
{
    if (!root)
        return;
    if (isControl(root))
        qtprivate::exposeAs(root, QAccessible::Button);
    for (QQuickItem* child : root->childItems())
        exposeControls(child);
}

QString spokenText(const QQuickItem* item)
{
    QStringList parts;
    if (item)
        gather(item, parts);
    // The first of equal texts keeps its place: "A", "B", "A" reads as "A，B".
    parts.removeDuplicates();
    QString out;
    for (const QString& part : parts) {
        // A caption ("贡献:") reads as one with the value after it.
        const bool caption = out.endsWith(QLatin1Char(':')) || out.endsWith(QChar(0xFF1A));
        if (!out.isEmpty() && !caption)
            out += QStringLiteral("，");
        out += part;
    }
    return out;
}

bool isSecretField(const QQuickItem* item)
{
    constexpr int kNormal = 0; // TextInput.Normal
    return item && item->inherits("QQuickTextInput") && item->property("echoMode").toInt() != kNormal;
}

QString maskedText(const QQuickItem* item)
{
    constexpr int kNoEcho = 1; // TextInput.NoEcho
    // Without an echo even the length stays unspoken; otherwise "abc" gives "***".
    if (!item || item->property("echoMode").toInt() == kNoEcho)
        return {};
    return QString(item->property("text").toString().size(), QLatin1Char('*'));
}

} // namespace ui
