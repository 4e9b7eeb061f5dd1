/*
 * Sorts boxes into tiles by their top-left corner and works out the areas around a view that
 * decide which items have nodes. Add also records the largest width and height, by which ForEach
 * widens its search to catch boxes starting in an earlier tile.
 */
#include "world/MapSight.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellWidth = 220, kCellHeight = 125;

QRectF grown(const QRectF& view, double factor)
{
    const double mx = std::max(kCellWidth, view.width()) * factor;
    const double my = std::max(kCellHeight, view.height()) * factor;
    return view.adjusted(-mx, -my, mx, my);
}

} // namespace

void MapSight::Clear()
{
    mTiles.clear();
    mMaxWidth = mMaxHeight = 0;
}

std::uint64_t MapSight::TileKey(std::int64_t tx, std::int64_t ty)
{
    return (std::uint64_t(std::uint32_t(tx)) << 32) | std::uint32_t(ty);
}

std::int64_t MapSight::TileX(double x)
{
    // The clamp keeps tile numbers within 32 bits, so TileKey can pack two of them without loss.
    return std::int64_t(std::clamp(std::floor(x / kTileWidth), -2e9, 2e9));
}

std::int64_t MapSight::TileY(double y)
{
    return std::int64_t(std::clamp(std::floor(y / kTileHeight), -2e9, 2e9));
}

void MapSight::Add(Kind kind, std::int32_t index, const QRectF& box)
{
    const QRectF b = box.normalized();
    mMaxWidth = std::max(mMaxWidth, b.width());
    mMaxHeight = std::max(mMaxHeight, b.height());
    mTiles[TileKey(TileX(b.left()), TileY(b.top()))].push_back({b, index, kind});
}

QRectF MapSight::Near(const QRectF& view) { return grown(view, 1); }

QRectF MapSight::Kept(const QRectF& view) { return grown(view, 1.5); }

bool MapSight::Serves(const QRectF& near, const QRectF& view)
{
    // Half the margin may be used up before the area is moved.
    const double mx = std::max(kCellWidth, view.width()) / 2;
    // For an unchanged view 1000 wide, Near adds 1000 on each side, and the view may shift 500
    // sideways before this turns false.
    const double my = std::max(kCellHeight, view.height()) / 2;
    return near.adjusted(mx, my, -mx, -my).contains(view);
}
