/*
 * Turns numbers and message fields into plain values that the fight screen can apply: bar
 * fractions, texts, colours, row kinds and button steps. The functions share no state and their
 * results depend only on their arguments, so they can be called in any order. Bar text makes a
 * round trip: ValueText writes it, and ValueBefore and ValueAfter read the numbers back.
 */
#include "combat/FightRules.h"

#include <cmath>

namespace fightrules {

double Fraction(std::int64_t value, std::int64_t max)
{
    return max <= 0 ? 0.0 : double(value) / double(max);
}

int BarMs(double fraction)
{
    // A fraction of 0.25 gives 250 ms. There is no upper cap: a value of 150 with a maximum of 100
    // gives 1500 ms.
    return fraction <= 0 ? 0 : int(std::lround(fraction * 1000.0));
}

QString ChangeText(std::int64_t old, std::int64_t value)
{
    // From 100 to 130 gives a green "+30", from 100 to 80 a "-20"; the subtraction is turned round
    // so that the sign is written only once.
    if (value > old)
        return QStringLiteral("<color=#27B527>+%1</color>").arg(value - old);
    return QStringLiteral("-%1").arg(old - value);
}

QString ValueText(std::int64_t value, std::int64_t max)
{
    return QStringLiteral("%1/%2").arg(value).arg(max);
}

namespace {

std::int64_t number(const QString& part)
{
    bool ok = false;
    const qlonglong n = part.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

std::int64_t ValueBefore(const QString& text)
{
    return number(text.section(QLatin1Char('/'), 0, 0));
}

std::int64_t ValueAfter(const QString& text)
{
    // "120/300" gives 300. The check for the slash makes a bare "120" read as 0 here, while
    // ValueBefore still reads it as 120.
    return text.contains(QLatin1Char('/')) ? number(text.section(QLatin1Char('/'), 1, 1)) : 0;
}

std::vector<PerformStep> PlanPerform(const Json& obj, const std::function<bool(const QString&)>& exists)
{
    std::vector<PerformStep> steps;
    if (!obj.is_object())
        return steps;
    for (const auto& [key, entry] : obj.items()) {
        const QString name = json::qs(key);
        if (exists(name)) {
            const std::int64_t cd = json::integer(entry, "pfm_cd");
            // Ends the whole plan, not just this entry: steps already collected are returned and
            // later entries are not looked at.
            if (cd <= 0)
                break;
            // The cap of 24 hours is 86,400,000 ms, which fits an int; without it a large 64-bit
            // cooldown could not be converted faithfully.
            steps.push_back({PerformStep::Cover, name, int(std::min<std::int64_t>(cd, 24LL * 3600 * 1000)), {}});
        } else if (json::has(entry, "cmd")) {
            steps.push_back({PerformStep::Add, name, 0, json::qtext(entry, "cmd")});
        }
    }
    return steps;
}

RowKind KindOf(const QString& type, bool speakerOnOwnSide)
{
    if (type == QLatin1String("style1"))
        return OwnSpeech;
    if (type == QLatin1String("style2"))
        return speakerOnOwnSide ? OwnSpeech : OtherSpeech;
    if (type == QLatin1String("end"))
        return EndRow;
    return Plain;
}

Speaker ReadSpeaker(const Json& data)
{
    const std::optional<Json> parsed = data.is_string() ? json::parse(data.get<std::string>()) : std::optional<Json>(data);
    if (!parsed || !parsed->is_object())
        return {};
    return {json::qtext(*parsed, "id"), json::qtext(*parsed, "gender"), json::qtext(*parsed, "icon")};
}

QColor MedColour(std::int64_t count)
{
    return count <= 0 ? QColor(73, 73, 73, 210) : QColor(92, 195, 45, 210);
}

QString CardName(const QString& entityId, const QString& id, const QString& idUser)
{
    return entityId == id ? idUser : entityId;
}

bool IsOwn(const QString& entityId, const QString& id, const QString& idUser)
{
    return entityId == id || entityId == idUser;
}

bool IsTap(const QPointF& press, const QPointF& release)
{
    // The axes are tested separately, so a move of (30, 30) is still a tap although its length is
    // about 42, and (31, 0) is not.
    return std::abs(release.x() - press.x()) <= kTapSlop && std::abs(release.y() - press.y()) <= kTapSlop;
}

} // namespace fightrules
