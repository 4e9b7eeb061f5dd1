/*
 * Works out the window's opening rectangle and keeps the last one in an ini file. A usable saved
 * rectangle is moved onto the screen; otherwise a design shape is shrunk to fit and centred.
 */
#include "app/WindowPlace.h"

#include "core/Settings.h"

#include <QSettings>
#include <algorithm>

namespace app {

namespace {

constexpr QSize kPhone(720, 1280);
constexpr QSize kLandscape(1280, 720);
constexpr int kMargin = 40; // room for the window frame and a panel of the desktop
constexpr QSize kSmallest(180, 180);

QString windowFile()
{
    return Settings::DataDir() + QStringLiteral("/window.ini");
}

// The design shape, made smaller (same shape) where the screen is smaller.
QSize fitted(QSize design, const QSize& avail)
{
    // The smaller ratio keeps the shape, and 1.0 prevents enlarging. 1280x720 on a 1024x580 area
    // gives min(1, 984/1280, 540/720) = 0.75, hence 960x540.
    const double s = std::min({1.0, double(avail.width() - kMargin) / design.width(),
                               double(avail.height() - kMargin) / design.height()});
    return s < 1.0 ? QSize(std::max(1, int(design.width() * s)), std::max(1, int(design.height() * s))) : design;
}

QRect centred(const QSize& size, const QRect& available)
{
    QRect r(QPoint(), size);
    r.moveCenter(available.center());
    return r;
}

} // namespace

QRect openingGeometry(const QRect& available, const std::optional<QRect>& saved)
{
    // An area under 180 on either side, an empty one included, gets the full design size at 0,0;
    // taking the margin off it could leave nothing to fit into.
    if (available.width() < kSmallest.width() || available.height() < kSmallest.height())
        return QRect(QPoint(), available.width() > available.height() ? kLandscape : kPhone);
    if (saved && saved->width() >= kSmallest.width() && saved->height() >= kSmallest.height()) {
        // No larger than the screen, and wholly on it.
        QRect r(saved->topLeft(), saved->size().boundedTo(available.size()));
        // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a window
        // 400 wide saved at 1800 moves to 1520. Bounding the size first keeps the upper limit from
        // falling below the lower, which std::clamp requires.
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
        return r;
    }
    const QSize design = available.width() > available.height() ? kLandscape : kPhone;
    return centred(fitted(design, available.size()), available);
}

std::optional<QRect> savedWindowGeometry()
{
    const QSettings file(windowFile(), QSettings::IniFormat);
    const QRect r = file.value(QStringLiteral("window/geometry")).toRect();
    // A missing file or key reads as a null rectangle, so a first run ends here.
    if (!r.isValid())
        return std::nullopt;
    return r;
}

void saveWindowGeometry(const QRect& geometry)
{
    if (!geometry.isValid())
        return;
    QSettings file(windowFile(), QSettings::IniFormat);
    file.setValue(QStringLiteral("window/geometry"), geometry);
    file.sync();
}

} // namespace app
