/*
 * Makes deletions in a text input take whole tokens, a token being a match of the given
 * expression. KeepTokensWhole() attaches a TokenKeeper to the item that has the cursor; on
 * textChanged it compares the remembered text with the new one through WholeTokenEdit() and writes
 * back the widened deletion, if there is one.
 */
#include "ui/WholeTokens.h"

#include <QObject>
#include <QQuickItem>

#include <algorithm>

namespace ui {

std::optional<TokenEdit> WholeTokenEdit(const QString& before, const QString& after, const QRegularExpression& token)
{
    // Only a pure deletion of one run: the common prefix and suffix cover after.
    if (after.size() >= before.size())
        return std::nullopt;
    qsizetype head = 0;
    while (head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The bound keeps the suffix off the prefix: "aaa" cut to "aa" gives head 2 and tail 0, not an
    // overlap.
    while (tail < after.size() - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (head + tail != after.size())
        return std::nullopt;
    qsizetype from = head;
    qsizetype to = before.size() - tail; // [from, to) was removed
    bool grown = false;
    // With tokens like [b], "a[b]c" losing its "]" gives the removed range [3, 4). The match [1,
    // 4) widens it to [1, 4), leaving "ac" with the cursor at 1.
    for (const QRegularExpressionMatch& m : token.globalMatch(before)) {
        if (m.capturedEnd() <= from || m.capturedStart() >= to)
            continue;
        if (m.capturedStart() < from || m.capturedEnd() > to)
            grown = true;
        from = std::min(from, m.capturedStart());
        to = std::max(to, m.capturedEnd());
    }
    // Plain text or complete tokens were removed, so the user's edit stands.
    if (!grown)
        return std::nullopt;
    return TokenEdit{before.left(from) + before.mid(to), int(from)};
}

namespace {

// Lives as a child of the text item; remembers the text between changes.
class TokenKeeper : public QObject {
    Q_OBJECT
public:
    TokenKeeper(QQuickItem* text, QRegularExpression token)
        : QObject(text), mText(text), mToken(std::move(token)), mLast(text->property("text").toString())
    {
        setObjectName(QStringLiteral("WholeTokens"));
        // Connected by signature, since textChanged() belongs to the item's run-time type, not to
        // QQuickItem.
        connect(text, SIGNAL(textChanged()), this, SLOT(changed()));
    }

public slots:
    void changed()
    {
        const QString now = mText->property("text").toString();
        if (auto fixed = WholeTokenEdit(mLast, now, mToken)) {
            mLast = fixed->text; // the write below comes back here as no change
            mText->setProperty("text", fixed->text);
            // An index into the shortened text, so it is set after the text.
            mText->setProperty("cursorPosition", fixed->cursor);
            return;
        }
        mLast = now;
    }

private:
    QQuickItem* mText;
    QRegularExpression mToken;
    QString mLast;
};

} // namespace

void KeepTokensWhole(const Node& input, const QRegularExpression& token)
{
    QQuickItem* text = input.item();
    if (Node inner = input.find(QStringLiteral("Text")); inner && inner.has("cursorPosition"))
        text = inner.item();
    if (!text || text->metaObject()->indexOfProperty("cursorPosition") < 0)
        return;
    if (text->findChild<QObject*>(QStringLiteral("WholeTokens"), Qt::FindDirectChildrenOnly))
        return; // once per input
    new TokenKeeper(text, token);
}

} // namespace ui

#include "WholeTokens.moc"
