#pragma once
// The fight screen's two calls into the character panels: the backpack's
// medicine count and the character sheet's field update. Each does nothing
// while its panel is absent from the scene.
#include <QString>
#include <cstdint>
#include <optional>

namespace peers {

// Get_Med_Count of the backpack; none without one.
std::optional<std::int64_t> MedCount(const QString& name);
// Updat_Score of the character sheet.
void UpdatScore(const QString& field, const QString& value);

} // namespace peers
