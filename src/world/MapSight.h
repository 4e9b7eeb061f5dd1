#pragma once
// What of a drawn area is near the view. Only rooms and lines near the view
// get nodes; the rest stays data until the view comes near. Items are kept
// by index with their boxes on the drawing surface, bucketed by tiles of a
// few cells, so that finding the items near a view costs what is there, not
// the size of the area.
#include <QHash>
#include <QRectF>
#include <cstdint>
#include <vector>

class MapSight {
public:
    enum Kind : std::uint8_t { Room, Line };

    // Forgets every item.
    void Clear();
    void Add(Kind kind, std::int32_t index, const QRectF& box);
    // Calls f(kind, index) for every item whose box meets rect.
    template <class F>
    void ForEach(const QRectF& rect, F&& f) const;

    // The area to give nodes for a view: the view and a margin of its size
    // (at least a cell) on every side.
    static QRectF Near(const QRectF& view);
    // Items in this area keep their nodes once they have them: a band wider
    // than Near, so that moving to and fro does not trade nodes.
    static QRectF Kept(const QRectF& view);
    // Whether the area given nodes for one view still serves the view now
    // (the view lies well inside it).
    static bool Serves(const QRectF& near, const QRectF& view);

    static constexpr double kTileWidth = 4 * 220, kTileHeight = 4 * 125;

private:
    struct Entry {
        QRectF box;
        std::int32_t index;
        Kind kind;
    };
    static std::uint64_t TileKey(std::int64_t tx, std::int64_t ty);
    static std::int64_t TileX(double x);
    static std::int64_t TileY(double y);

    QHash<std::uint64_t, std::vector<Entry>> mTiles;
    double mMaxWidth = 0, mMaxHeight = 0; // the largest box, to reach items that start left of or above a rect
};

template <class F>
void MapSight::ForEach(const QRectF& rect, F&& f) const
{
    if (mTiles.isEmpty() || !rect.isValid())
        return;
    const QRectF reach = rect.adjusted(-mMaxWidth, -mMaxHeight, 0, 0);
    const std::int64_t x0 = TileX(reach.left()), x1 = TileX(reach.right());
    const std::int64_t y0 = TileY(reach.top()), y1 = TileY(reach.bottom());
    const auto visit = [&](const std::vector<Entry>& tile) {
        for (const Entry& e : tile)
            if (e.box.intersects(rect) || (e.box.isEmpty() && rect.contains(e.box.topLeft())))
                f(e.kind, e.index);
    };
    // A sparse area may have fewer tiles than the rect spans.
    if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(mTiles.size())) {
        for (auto it = mTiles.cbegin(); it != mTiles.cend(); ++it)
            visit(it.value());
        return;
    }
    for (std::int64_t ty = y0; ty <= y1; ++ty)
        for (std::int64_t tx = x0; tx <= x1; ++tx)
            if (auto it = mTiles.constFind(TileKey(tx, ty)); it != mTiles.cend())
                visit(it.value());
}
