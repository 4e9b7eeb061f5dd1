/*
 * Converts the game's inline markup for colour, underline, bold, sprites and links into Qt
 * StyledText, or strips it to plain text; it also escapes and shortens strings. One left-to-right
 * scan tries a tag at each '<', and whatever is not recognised goes through as ordinary
 * characters. Open tags sit on a stack, so the output stays properly nested and closed even when
 * the input overlaps its tags or leaves them open. A converter holds the state of a single run, so
 * each conversion makes a new one.
 */
#include "ui/RichText.h"

#include "ui/Atlas.h"

#include <QUrl>
#include <array>
#include <vector>

namespace ui::RichText {

namespace {

enum class Kind { Color, Underline, Bold, Link };

struct Open {
    Kind kind;
    QString tag; // the StyledText opening tag, for reopening
};

constexpr int kMaxDepth = 32;
// Counts both brackets, so a body has at most 94 characters. It also bounds how far the scan looks
// ahead from each '<'.
constexpr int kMaxTagLength = 96;

struct NamedColor {
    const char* name;
    const char* hex;
};

constexpr std::array kNamedColors = {
    NamedColor{"black", "#000000"},  NamedColor{"blue", "#0000ff"},   NamedColor{"brown", "#a52a2a"},
    NamedColor{"cyan", "#00ffff"},   NamedColor{"green", "#008000"},  NamedColor{"grey", "#808080"},
    NamedColor{"gray", "#808080"},   NamedColor{"lime", "#00ff00"},   NamedColor{"magenta", "#ff00ff"},
    NamedColor{"orange", "#ffa500"}, NamedColor{"purple", "#800080"}, NamedColor{"red", "#ff0000"},
    NamedColor{"white", "#ffffff"},  NamedColor{"yellow", "#ffff00"},
};

QString closingTag(Kind k)
{
    switch (k) {
    case Kind::Color: return QStringLiteral("</font>");
    case Kind::Underline: return QStringLiteral("</u>");
    case Kind::Bold: return QStringLiteral("</b>");
    case Kind::Link: return QStringLiteral("</a>");
    }
    return {};
}

// An empty string passes; colorValue checks the length itself.
bool isHex(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return true;
}

// Strips outer blanks, then one pair of matching quotes. Blanks inside the quotes stay, and a lone
// or mismatched quote is left in place.
QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// "#RRGGBB" or "#RRGGBBAA" (game order) or a colour name -> a Qt colour text.
QString colorValue(const QString& value)
{
    const QString v = unquote(value);
    if (v.startsWith(QLatin1Char('#'))) {
        const QString hex = v.mid(1).toLower();
        if (!isHex(hex))
            return {};
        if (hex.size() == 6)
            return QLatin1Char('#') + hex;
        // For example, "#FF800040" becomes "#40ff8000". Any other length gives an empty string,
        // which makes openColor refuse the tag, and it then shows as text.
        if (hex.size() == 8) // Qt wants the alpha first
            return QLatin1Char('#') + hex.right(2) + hex.left(6);
        return {};
    }
    for (const NamedColor& c : kNamedColors)
        if (v.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.hex);
    return {};
}

bool safeName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    return true;
}

// Looser than safeName, as blanks and most punctuation may appear in an id. The characters refused
// here could end the href attribute or start a tag or entity, and openLink inserts the id without
// escaping it.
bool safeLinkId(const QString& id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (QChar c : id)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('"') || c == QLatin1Char('\'')
            || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&'))
            return false;
    return true;
}

// StyledText folds runs of blanks like HTML does: every blank after another
// (or at a line start) becomes a non-breaking one, so spacing survives.
void appendEscaped(QString& out, QChar c, bool& afterBlank)
{
    const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
    switch (c.unicode()) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '"': out += QLatin1String("&quot;"); break;
    // A new line counts as following a blank, so its indentation survives. The early return keeps
    // the flag from being reset below.
    case '\n': out += QLatin1String("<br>"); afterBlank = true; return;
    // Dropped without touching the flag, so a CR LF pair gives a single line break.
    case '\r': return;
    // A tab is four blanks wide; the first stays an ordinary one, where a line may wrap, unless it
    // follows another blank.
    case '\t': out += afterBlank ? QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;") : QLatin1String(" &nbsp;&nbsp;&nbsp;"); break;
    case ' ': out += afterBlank ? QLatin1String("&nbsp;") : QLatin1String(" "); break;
    default: out += c;
    }
    afterBlank = blank;
}

class Converter {
public:
    Converter(const Options& o, bool plain) : mOptions(o), mPlain(plain) {}

    QString run(const QString& in)
    {
        mOut.reserve(in.size() + 32);
        int i = 0;
        while (i < in.size()) {
            if (in[i] == QLatin1Char('<')) {
                const int end = tagEnd(in, i);
                // tag() writes nothing when it returns false, so a refused tag can still be
                // printed literally: its '<' goes out as a character and the scan resumes right
                // after it.
                if (end > 0 && tag(in.mid(i + 1, end - i - 1))) {
                    i = end + 1;
                    continue;
                }
            }
            // Plain output is not markup, so characters are copied unescaped.
            if (mPlain)
                mOut += in[i] == QLatin1Char('\r') ? QString() : QString(in[i]);
            else
                appendEscaped(mOut, in[i], mAfterBlank);
            ++i;
        }
        // Tags the input never closed are closed here, innermost first.
        while (!mStack.empty())
            popTop();
        return mOut;
    }

private:
    static int tagEnd(const QString& in, int start)
    {
        const int limit = std::min<int>(in.size(), start + kMaxTagLength);
        for (int j = start + 1; j < limit; ++j) {
            if (in[j] == QLatin1Char('>'))
                return j;
            // Another '<' or a line end rules out a tag. In "1 < 2" followed by a bold tag, the
            // first '<' is therefore text and the second still gets its chance.
            if (in[j] == QLatin1Char('<') || in[j] == QLatin1Char('\n'))
                return -1;
        }
        return -1;
    }

    // One tag body (between < and >); false when it is not game markup.
    bool tag(const QString& body)
    {
        // Keywords match in any case, but values are cut from the original body because link ids
        // and sprite names keep their case. The numbers passed to mid() are the lengths of the
        // matched prefixes.
        const QString lower = body.toLower();
        if (body.startsWith(QLatin1Char('#')))
            return openColor(body);
        if (lower.startsWith(QLatin1String("color=")))
            return openColor(body.mid(6));
        if (lower == QLatin1String("/color"))
            return close(Kind::Color);
        if (lower == QLatin1String("u"))
            return open(Kind::Underline, QStringLiteral("<u>"));
        if (lower == QLatin1String("/u"))
            return close(Kind::Underline);
        if (lower == QLatin1String("b"))
            return open(Kind::Bold, QStringLiteral("<b>"));
        if (lower == QLatin1String("/b"))
            return close(Kind::Bold);
        if (lower.startsWith(QLatin1String("sprite name=")))
            return sprite(unquote(body.mid(12)));
        if (lower.startsWith(QLatin1String("sprite=")))
            return sprite(unquote(body.mid(7)));
        if (lower.startsWith(QLatin1String("link=")))
            return openLink(unquote(body.mid(5)));
        if (lower == QLatin1String("/link"))
            return close(Kind::Link);
        return false;
    }

    bool openColor(const QString& value)
    {
        const QString color = colorValue(value);
        if (color.isEmpty())
            return false;
        return open(Kind::Color, QStringLiteral("<font color=\"%1\">").arg(color));
    }

    bool openLink(const QString& id)
    {
        if (!safeLinkId(id))
            return false;
        // Comes after the id check, so a refused link leaves the one already open untouched.
        close(Kind::Link); // links do not nest
        return open(Kind::Link, QStringLiteral("<a href=\"%1\">").arg(id));
    }

    bool sprite(const QString& name)
    {
        if (!safeName(name))
            return false;
        // A valid sprite is consumed but leaves no trace in plain text.
        if (mPlain)
            return true;
        const QString url = Atlas::url(QStringLiteral("emoji"), name).toString(QUrl::FullyEncoded);
        mOut += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" align=\"middle\">")
                    .arg(url)
                    .arg(mOptions.spriteSize);
        return true;
    }

    bool open(Kind k, const QString& tag)
    {
        if (mStack.size() >= kMaxDepth)
            return true; // swallowed: deeper nesting adds nothing visible
        mStack.push_back({k, tag});
        if (!mPlain)
            mOut += tag;
        return true;
    }

    // Closes the innermost open tag of kind k, reopening the ones inside it.
    bool close(Kind k)
    {
        int at = int(mStack.size()) - 1;
        while (at >= 0 && mStack[at].kind != k)
            --at;
        if (at < 0)
            return true; // nothing to close: dropped
        // Copied before the pops destroy them. With bold and then underline open, closing bold
        // prints the ends of underline and bold, then starts underline again, so the following
        // text stays underlined. Reopening cannot hit the depth limit, as at least one entry has
        // gone.
        std::vector<Open> inner(mStack.begin() + at + 1, mStack.end());
        while (int(mStack.size()) > at)
            popTop();
        for (const Open& o : inner)
            open(o.kind, o.tag);
        return true;
    }

    // Needs a non-empty stack, which both callers check. In plain mode the stack is still kept,
    // but nothing is printed.
    void popTop()
    {
        if (!mPlain)
            mOut += closingTag(mStack.back().kind);
        mStack.pop_back();
    }

    Options mOptions;
    bool mPlain;
    // Starts true because the text begins at a line start. Tags do not change it, so blanks on
    // either side of a tag still count as one run.
    bool mAfterBlank = true;
    QString mOut;
    std::vector<Open> mStack;
};

} // namespace

QString toStyled(const QString& markup, const Options& options)
{
    return Converter(options, false).run(markup);
}

// The limit counts UTF-16 units of markup, tags included, and the ellipsis comes on top of it.
// Tags whose closing part is cut off are closed later by toStyled.
QString bounded(const QString& markup, qsizetype max)
{
    if (markup.size() <= max)
        return markup;
    qsizetype cut = max;
    // Keeps a surrogate pair whole by leaving out its first half as well.
    if (cut > 0 && markup.at(cut - 1).isHighSurrogate())
        --cut;
    // A tag cut in two would show as text: cut before it.
    const qsizetype open = markup.lastIndexOf(QLatin1Char('<'), cut - 1);
    // With max 7, five letters followed by a three-character bold tag and more text have '<' at 5
    // and no '>' among the first 7, so the cut moves back to 5. With max 8 the tag is complete and
    // stays.
    if (open >= 0 && QStringView(markup).left(cut).indexOf(QLatin1Char('>'), open) < 0)
        cut = open;
    return markup.left(cut) + QChar(0x2026);
}

QString toPlain(const QString& markup)
{
    // The default options do not matter here, as plain mode never reads the sprite size.
    return Converter({}, true).run(markup);
}

QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Set as at a line start, so leading blanks are kept.
    bool afterBlank = true;
    for (QChar c : text)
        appendEscaped(out, c, afterBlank);
    return out;
}

} // namespace ui::RichText
