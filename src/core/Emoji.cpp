/*
 * Converts between emoji spellings: bracketed names, Unicode emoji and the numbered sprite tags of
 * the atlas. One face table feeds the lookup tables, built on first use. ToTags makes two passes,
 * names first and then Unicode; the tags written by the first are plain ASCII, so the second
 * copies them unchanged.
 */
#include "core/Emoji.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace {

struct Face {
    const char* name;       // shown as "[name]"
    const char32_t* unicode; // the Unicode emoji drawn alike
};

// In atlas order: entry i is the picture "i+1" (scripts/make-atlases draws them).
constexpr std::array<Face, 40> kFaces = {{
    {"微笑", U"🙂"},   {"大笑", U"😀😃😄"}, {"害羞", U"😊"},   {"眨眼", U"😉"},
    {"喜欢", U"😍"},   {"无语", U"😐😑"},   {"难过", U"🙁☹😞"}, {"流泪", U"😢"},
    {"发怒", U"😡"},   {"惊讶", U"😮😯"},   {"晕", U"😵"},      {"睡", U"😴"},
    {"调皮", U"😛"},   {"鬼脸", U"😜"},     {"兴奋", U"🤩"},   {"憨笑", U"😅"},
    {"紧张", U"😰"},   {"呲牙", U"😬"},     {"愉快", U"☺"},    {"咬牙", U"😤"},
    {"脸红", U"😳"},   {"委屈", U"😔"},     {"开心", U"😆"},   {"花痴", U"🥰"},
    {"疲惫", U"😩😫"}, {"冷汗", U"😓"},     {"嘴馋", U"😋"},   {"崇拜", U"😲"},
    {"大哭", U"😭"},   {"生气", U"😠"},     {"得意", U"😌"},   {"坏笑", U"😏"},
    {"难受", U"😖"},   {"期待", U"😗"},     {"抓狂", U"😣"},   {"哇", U"😦"},
    {"惊恐", U"😱"},   {"心动", U"😘"},     {"苦笑", U"😕"},   {"憧憬", U"😇"},
}};

// Indexes count from 0 and pictures from 1, so index 0 gives "<sprite name=1>".
QString tag(int index) { return QStringLiteral("<sprite name=") + QString::number(index + 1) + QLatin1Char('>'); }

struct Tables {
    // The keys include the brackets, so a matched text can be looked up as it stands.
    QHash<QString, int> byLabel;
    QHash<char32_t, int> byUnicode;
    QRegularExpression label;
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables out;
        QStringList alternatives;
        for (int i = 0; i < int(kFaces.size()); ++i) {
            const QString name = QString::fromUtf8(kFaces[i].name);
            out.byLabel.insert(QLatin1Char('[') + name + QLatin1Char(']'), i);
            alternatives << QRegularExpression::escape(name);
            // A face may list several code points, ended by a zero; all of them lead to the same
            // picture.
            for (const char32_t* c = kFaces[i].unicode; *c; ++c)
                out.byUnicode.insert(*c, i);
        }
        out.label = QRegularExpression(QStringLiteral("\\[(?:") + alternatives.join(QLatin1Char('|'))
                                       + QStringLiteral(")\\]"));
        return out;
    }();
    return t;
}

} // namespace

QString Emoji::Label(const QString& name)
{
    bool ok = false;
    const int n = name.toInt(&ok);
    // "3" gives "[害羞]", entry 2 of the table. The range check keeps n - 1 inside it.
    if (!ok || n < 1 || n > int(kFaces.size()))
        return QStringLiteral("<sprite name=") + name + QLatin1Char('>'); // a picture without a name goes as it is
    return QLatin1Char('[') + QString::fromUtf8(kFaces[n - 1].name) + QLatin1Char(']');
}

QString Emoji::ToTags(const QString& typed)
{
    const Tables& t = tables();
    QString labelled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : t.label.globalMatch(typed)) {
        // Copies the text between the previous match and this one, then the tag; done marks how
        // far typed has been consumed.
        labelled += typed.mid(done, m.capturedStart() - done) + tag(t.byLabel.value(m.captured()));
        done = m.capturedEnd();
    }
    labelled += typed.mid(done);

    QString out;
    // Many emoji take two UTF-16 units, so the lookup walks whole code points.
    const QList<uint> points = labelled.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const auto face = t.byUnicode.constFind(char32_t(points[i]));
        if (face == t.byUnicode.cend()) {
            const char32_t c = points[i];
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        out += tag(face.value());
        // Skipped only after a known face: "☺" with the selector becomes just "<sprite name=19>",
        // while a selector elsewhere is copied.
        if (i + 1 < points.size() && points[i + 1] == 0xFE0F)
            ++i; // the emoji presentation selector belongs to the face
    }
    return out;
}

const QRegularExpression& Emoji::LabelPattern() { return tables().label; }
