/*
 * Gives screen readers names for clickable items and keeps the contents of secret fields out of
 * what they hear. factory supplies the interface for text inputs and controls, while guardText
 * sits in Qt's update handler chain and swaps a secret field's text events for masked ones. Spoken
 * names are gathered from the visible texts by spokenText, and withRowSubject adds the subject
 * that markRow or speakAbout left on an ancestor of the control. gNext is shared by the whole
 * process and holds the handler behind the guard.
 */
#include "ui/AccessibleItems.h"

#include "ui/Node.h"
#include "ui/QtPrivate.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QTextDocumentFragment>

namespace ui {

namespace {

// "姓名:张三" is 张三 after a button's name: a short caption before a colon goes.
QString withoutCaption(const QString& text)
{
    // The colon, plain or full-width, may stand at index 1 to 4. In "姓名:张三" it is at 2 and 张三
    // remains; a text whose first colon comes later stays whole.
    constexpr int kLongestCaption = 4;
    for (int i = 1; i <= kLongestCaption && i < text.size(); ++i)
        if (text[i] == QLatin1Char(':') || text[i] == QChar(0xFF1A))
            return text.mid(i + 1).trimmed();
    return text;
}

// The clone's dynamic property holding its subject's path.
constexpr char kRowSubject[] = "_jhRowSubject";

// What a holder's controls speak about (speakAbout), gone with the holder.
class SpokenSubject : public QObject {
public:
    // The holder is the QObject parent and so owns this object; the object name is what of()
    // searches for.
    explicit SpokenSubject(QObject* holder) : QObject(holder) { setObjectName(QString::fromLatin1(kName)); }
    static SpokenSubject* of(const QObject* holder)
    {
        // Direct children only, so that a holder nested deeper does not lend its subject to this
        // one.
        return dynamic_cast<SpokenSubject*>(
            holder->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }
    // Becomes null by itself when the subject item is destroyed before the holder.
    QPointer<QQuickItem> subject;

private:
    static constexpr char kName[] = "_jhSpokenSubject";
};

// The signature has to match exactly: a clicked signal that carries an argument, as MouseArea's
// does, makes no control.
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
    // Text that is shown literally must not go through the HTML parser, which would swallow
    // anything that looks like a tag.
    if (!item->inherits("QQuickText") || item->property("textFormat").toInt() == kPlainText
        || !Qt::mightBeRichText(text))
        return text.simplified();
    return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
}

void gather(const QQuickItem* item, QStringList& out)
{
    // Returning here drops the whole subtree, so visible children of a fully transparent item are
    // not heard either.
    if (!item->isVisible() || item->opacity() <= 0 || qtprivate::ignoredByReaders(item))
        return;
    const bool field = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    // A declared name stands for the item and everything below it. Input fields are exempt, so
    // their contents are still read.
    if (const QString declared = qtprivate::declaredName(item); !declared.isEmpty() && !field) {
        out << declared.simplified();
        return;
    }
    // A secret field's text property holds the real characters, so it is left out entirely here.
    if (isText(item) && !isSecretField(item)) {
        const QString words = plainOf(item);
        if (!words.isEmpty())
            out << words;
    }
    // The control test is made on children and not on the starting item, so spokenText can be
    // asked about a control itself.
    for (const QQuickItem* child : item->childItems())
        if (!isControl(child))
            gather(child, out);
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // The cast below relies on this check. A null result leaves the object to the other
    // accessibility factories.
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    if (!qtprivate::isAccessible(item))
        return nullptr; // Qt Quick leaves it out of the tree as well
    if (item->inherits("QQuickTextInput") || isControl(item))
        return qtprivate::spokenFace(item);
    return nullptr;
}

// Where the guard passes events on: the handler it replaced, else the platform.
QAccessible::UpdateHandler gNext = nullptr;

// An installed update handler takes the place of Qt's own call to the platform, so each event must
// be passed on here or the screen reader never gets it.
void passOn(QAccessibleEvent* event)
{
    if (gNext)
        gNext(event);
    else
        qtprivate::notifyPlatform(event);
}

QString masked(const QQuickItem* field, const QString& text)
{
    constexpr int kNoEcho = 1; // TextInput.NoEcho
    // Three characters become "***"; with no echo even the length is withheld.
    return field->property("echoMode").toInt() == kNoEcho ? QString() : QString(text.size(), QLatin1Char('*'));
}

bool carriesText(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated
        || type == QAccessible::ValueChanged;
}

void guardText(QAccessibleEvent* event)
{
    if (!carriesText(event->type())) { // most events: names, focus, caret moves
        passOn(event);
        return;
    }
    QObject* object = event->object();
    const auto* field = object && object->isQuickItemType() ? static_cast<QQuickItem*>(object) : nullptr;
    if (!field || !isSecretField(field)) {
        passOn(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        // The replacement keeps object and position, so the reader's offsets still fit. It lives
        // on the stack and is valid only during the passOn call.
        QAccessibleTextInsertEvent safe(object, e->changePosition(), masked(field, e->textInserted()));
        passOn(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent safe(object, e->changePosition(), masked(field, e->textRemoved()));
        passOn(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent safe(object, e->changePosition(), masked(field, e->textRemoved()),
                                        masked(field, e->textInserted()));
        passOn(&safe);
        return;
    }
    case QAccessible::ValueChanged: {
        // A value event carries the whole content, so the masked text is built from the field and
        // the event's own value is dropped.
        QAccessibleValueChangeEvent safe(object, maskedText(field));
        passOn(&safe);
        return;
    }
    default:
        passOn(event);
    }
}

} // namespace

void installAccessibleItems()
{
    static const bool once = [] {
        QAccessible::installFactory(&factory);
        installTextGuard();
        return true;
    }();
    Q_UNUSED(once)
}

void installTextGuard()
{
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(&guardText);
    // If the guard was already in place, current is guardText itself; keeping that as gNext would
    // make passOn and guardText call each other without end.
    if (current != &guardText)
        gNext = current;
}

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
    // Drops repeats anywhere in the list, not just neighbours, and keeps the first.
    parts.removeDuplicates();
    QString out;
    for (const QString& part : parts) {
        // A caption ("贡献:") reads as one with the value after it.
        const bool caption = out.endsWith(QLatin1Char(':')) || out.endsWith(QChar(0xFF1A));
        // The parts "贡献:", "50", "在线" come out as "贡献:50，在线".
        if (!out.isEmpty() && !caption)
            out += QStringLiteral("，");
        out += part;
    }
    return out;
}

void markRow(QQuickItem* row, const QString& subjectPath)
{
    if (row && !subjectPath.isEmpty())
        row->setProperty(kRowSubject, subjectPath);
}

void speakAbout(const Node& holder, const Node& subject)
{
    QQuickItem* item = holder.item();
    if (!item)
        return;
    SpokenSubject* told = SpokenSubject::of(item);
    if (!told)
        told = new SpokenSubject(item);
    // A second call replaces the subject. An empty subject leaves the holder marked, and
    // withRowSubject then stops there with the bare name.
    told->subject = subject.item();
}

QString withRowSubject(const QQuickItem* control, const QString& name)
{
    if (name.isEmpty() || !control->property("accessibleName").toString().isEmpty())
        return name;
    // Climbs from the control's parent, and the nearest marked ancestor decides; rows further out
    // are not asked.
    for (QQuickItem* row = control->parentItem(); row; row = row->parentItem()) {
        const QString path = row->property(kRowSubject).toString();
        const SpokenSubject* told = SpokenSubject::of(row);
        if (path.isEmpty() && !told)
            continue;
        // A subject set by speakAbout wins over the path from markRow on the same item.
        const QQuickItem* subject = told ? told->subject.data() : Node(row).find(path).item();
        // When control and subject are the same item or one contains the other, adding the subject
        // could repeat the control's own words.
        if (!subject || subject == control || control->isAncestorOf(subject) || subject->isAncestorOf(control))
            return name;
        const QString who = withoutCaption(spokenText(subject));
        if (who.isEmpty() || name.contains(who))
            return name;
        // A name that reads a value ("激发：太极拳") takes the subject as a second part.
        const bool value = name.contains(QLatin1Char(':')) || name.contains(QChar(0xFF1A));
        return value ? name + QStringLiteral("，") + who : name + who;
    }
    return name;
}

bool isSecretField(const QQuickItem* item)
{
    constexpr int kNormal = 0; // TextInput.Normal
    // The type check comes first because an item without echoMode would give an invalid property,
    // which reads as 0.
    return item && item->inherits("QQuickTextInput") && item->property("echoMode").toInt() != kNormal;
}

QString maskedText(const QQuickItem* item)
{
    constexpr int kNoEcho = 1; // TextInput.NoEcho
    if (!item || item->property("echoMode").toInt() == kNoEcho)
        return {};
    return QString(item->property("text").toString().size(), QLatin1Char('*'));
}

} // namespace ui
