/*
 * Turns values of the score and skill JSON into the strings, ratios and small structs the panel
 * shows. No function here keeps state or touches a node, so they can be called in any order.
 */
#include "character/SheetText.h"

#include <algorithm>

namespace sheet {

QString Field(const Json& score, const char* key)
{
    return json::qtext(score, key);
}

QString Pair(const Json& score, const char* a, const char* b)
{
    return Field(score, a) + QLatin1Char('/') + Field(score, b);
}

namespace {

// Accepts a JSON number or text holding one, so 120 and " 120 " read alike; text that does not
// parse gives none.
std::optional<double> number(const Json& score, const char* key)
{
    const Json* v = json::child(score, key);
    if (!v)
        return std::nullopt;
    if (v->is_number())
        return v->get<double>();
    if (v->is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v->get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> Fill(const Json& score, const char* cur, const char* max)
{
    const auto c = number(score, cur);
    const auto m = number(score, max);
    // A max of 0 is refused before the division. The ratio is not clamped: 50 of 200 gives 0.25,
    // 250 of 200 gives 1.25.
    if (!c || !m || *m == 0)
        return std::nullopt;
    return *c / *m;
}

bool Flag(const Json& score, const char* key)
{
    const std::string t = json::text(score, key);
    return !t.empty() && t != "0";
}

QString Desc_Text(const QString& desc)
{
    QString out = desc;
    out.replace(QLatin1String("<#"), QLatin1String("<color=#"));
    return out;
}

QString Chinese_types(const QString& type)
{
    static const struct {
        const char* id;
        const char* label;
    } kTypes[] = {
        {"all", "全部"},   {"dodge", "轻功"}, {"sword", "剑法"},   {"blade", "刀法"},
        {"club", "棍法"},  {"force", "内功"}, {"unarmed", "拳法"}, {"jiben", "基本"},
    };
    for (const auto& t : kTypes)
        if (type == QLatin1String(t.id))
            return QString::fromUtf8(t.label);
    return type;
}

QString Level_Text(const Json& skill)
{
    return json::qtext(skill, "level") + QStringLiteral("级");
}

Points Location(long long l, int n)
{
    Points p;
    // With n = 8, l = 3 lights points 0 to 2 and marks 3; l = 8 lights all eight, marks -1 and
    // hides the attempts; l = -1 lights and marks none.
    p.open = int(std::clamp<long long>(l, 0, n));
    p.marked = l >= 0 && l < n ? int(l) : -1;
    p.attempts = l < n;
    return p;
}

} // namespace sheet
