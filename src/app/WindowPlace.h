#pragma once
// Where the window opens: the size and place it had when it last closed
// (kept in the data folder), moved back onto the screen if need be; else
// landscape on a screen wider than tall and phone-shaped on a portrait one.
#include <QRect>
#include <optional>

namespace app {

// The opening geometry for a screen's available area and the saved one.
QRect openingGeometry(const QRect& available, const std::optional<QRect>& saved);

// The geometry kept from the last run, if any ("window.ini" in the data folder).
std::optional<QRect> savedWindowGeometry();
void saveWindowGeometry(const QRect& geometry);

} // namespace app
