/*
 * Splits two version texts at their dots, turns the parts into numbers and grades the difference,
 * with the major part tested first because it decides whether the update can be declined.
 */
#include "launch/Version.h"

#include <QStringList>
#include <array>

#ifndef JH_VERSION
// Used when the build does not define the version itself.
#define JH_VERSION "0.0.0"
#endif

namespace launch {

namespace {

// The caller must have checked that there are three parts, as they are indexed without a test.
std::optional<std::array<long long, 3>> Parts(const QStringList& parts)
{
    std::array<long long, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

} // namespace

std::optional<UpdateForm> CompareVersion(const QString& local, const QString& remote)
{
    const QStringList l = local.split(QLatin1Char('.'));
    const QStringList r = remote.split(QLatin1Char('.'));
    if (l.size() != 3 || r.size() != 3)
        return UpdateForm::Recommended;
    auto mine = Parts(l);
    auto theirs = Parts(r);
    if (!mine || !theirs)
        return std::nullopt;
    if ((*mine)[0] < (*theirs)[0])
        return UpdateForm::Required;
    // With 1.2.3 here and 1.3.0 offered, the majors are equal and 2 < 3 recommends the update.
    if ((*mine)[1] < (*theirs)[1] || (*mine)[2] < (*theirs)[2])
        return UpdateForm::Recommended;
    return UpdateForm::None;
}

QString AppVersion()
{
    return QStringLiteral(JH_VERSION);
}

} // namespace launch
