#include "world/Map.h"

#include "core/But_Type.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "world/FindPath.h"
#include "world/MapKeys.h"
#include "world/Log.h"

#include <QQuickItem>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

const QString kNoMapFile = QStringLiteral("没有寻找到该地图文件！");

// But_Type kinds of the nodes on the drawing surface.
constexpr int kRoomType = 0;
constexpr int kLineType = 1;

int butType(const ui::Node& node) { return But_Type::Of(node, -1); }

// A value animation on the interface thread; it frees itself when it stops.
// The nodes it moves may go first: a gone node ignores the writes.
QVariantAnimation* animate(QVariant from, QVariant to, int ms, std::function<void(const QVariant&)> apply)
{
    auto* a = new QVariantAnimation;
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(ms);
    a->setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(a, &QVariantAnimation::valueChanged, a, std::move(apply));
    // An explicit stop() triggers the deletion too, so a caller that keeps the pointer needs a
    // QPointer, as mCentring is.
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return a;
}

} // namespace

Map::Map(const ui::Node& mapMain)
    : mMap(mapMain)
{
    mView = mMap.find(QStringLiteral("Viewport"));
    mMapContent = mMap.find(QStringLiteral("Viewport/Content"));
    mMapBut = mMap.find(QStringLiteral("Viewport/but"));
    mMapXian = mMap.find(QStringLiteral("Viewport/xian"));
    mRoomName = InIt::mudmain.find(QStringLiteral("Layout/rich/room_name"));
    mRoomRich = InIt::room_rich;
    mObjContent = InIt::rw;
    mObjBut = InIt::rw_but;
    mObjBut1 = InIt::rw_but1;
    mNpc = InIt::mudmain.find(QStringLiteral("botton/npc"));
    mNpcContent = mNpc.find(QStringLiteral("Viewport/Content"));
    mNpcBut = mNpc.find(QStringLiteral("Viewport/but"));
    mNpcNone = mNpc.find(QStringLiteral("none"));
    mNpcHeight = mNpc.size().height();
    mRoomButs = InIt::mudmain.find(QStringLiteral("Layout/room_buts/Viewport/mRoomButs"));
    mRoomBut = InIt::mudmain.find(QStringLiteral("Layout/room_buts/Viewport/mRoomBut"));
    if (!mMapContent || !mMapBut || !mMapXian)
        qCWarning(lcMap) << "map view lacks its drawing surface or templates";

    mRoomName.setClick([this] { Open_Directory(); });
    Init_Pool();
    mHandlers.Add(this, {
        {"city", &Map::OnCity},
        {"where", &Map::OnWhere},
    });
    mKeys = std::make_unique<MapKeys>([this](const QString& direction) { Step(direction); });
    // Flicks and drags move the view between frames; rooms follow once a frame.
    mWatcher = ui::FrameLoop::instance().addWatcher([this] { Show_Near(); });
    // A turned phone or a dragged window edge keeps the player's room in the
    // middle of the view.
    if (QQuickItem* item = mMap.item()) {
        const auto recentre = [this] {
            if (zho)
                Centre(zho, false);
        };
        mResized[0] = QObject::connect(item, &QQuickItem::widthChanged, item, recentre);
        mResized[1] = QObject::connect(item, &QQuickItem::heightChanged, item, recentre);
    }
}

Map::~Map()
{
    ui::FrameLoop::instance().removeWatcher(mWatcher);
    for (const auto& c : mResized)
        QObject::disconnect(c);
    if (mCentring)
        mCentring->stop();
    Clear_Send();
}

void Map::OnCity(const Handler::Args& a) { City(json::qs(json::text(a.Value()))); }
void Map::OnWhere(const Handler::Args& a) { Where(json::qs(json::text(a.Value()))); }

void Map::Init_Pool()
{
    Player_Pool = std::make_unique<ObjectPool>(QStringLiteral("Map_Player_Pool"), mObjBut, 15);
    Player_Pool1 = std::make_unique<ObjectPool>(QStringLiteral("Map_Player1_Pool"), mObjBut1, 10);
    Map_But_Pool = std::make_unique<ObjectPool>(QStringLiteral("Map_But_Pool"), mMapBut, 80);
    Map_Xian_Pool = std::make_unique<ObjectPool>(QStringLiteral("Map_Xian_Pool"), mMapXian, 80);
    Npc_Pool = std::make_unique<ObjectPool>(QStringLiteral("Map_Npc_Pool"), mNpcBut, 35);
    Room_But_Pool = std::make_unique<ObjectPool>(QStringLiteral("Map_Room_But_Pool"), mRoomBut, 8);
}

void Map::City(const QString& city)
{
    if (city == Data::me.City)
        return;
    // Recorded before the file is read, so a repeat of the same name returns above even when the
    // first try drew nothing.
    Data::me.City = city;
    // Comes before the path check: a refused or missing map leaves an empty surface, not the
    // previous area.
    Reset_Map();
    const std::optional<QString> path = mapfile::PathFor(Settings::DataDir(), city);
    if (!path) {
        qCWarning(lcMap) << "refused map name" << city;
        Main::Writ(kNoMapFile);
        return;
    }
    const mapfile::Result file = mapfile::Read(*path);
    if (file.status == mapfile::Status::Missing) {
        Main::Writ(kNoMapFile);
        return;
    }
    // A Broken file draws nothing and gives the player no message; Read has already logged it.
    if (file.status == mapfile::Status::Ok)
        Map_generation(file.map);
}

void Map::Where(const QString& coord)
{
    Room_But_Pool->Put_All(mRoomButs);
    ++mMoves;
    Data::me.Where.Set_Coord(coord);
    Coordinates(coord);
    if (ui::Node first = InIt::liaotian_buts.firstChild())
        first.setOn(true);
    InIt::liaotian_main.setActive(false);
}

void Map::Map_generation(const Json& map)
{
    MapModel model = MapModel::FromJson(map);
    if (model.areas.empty())
        return;
    Npc_Pool->Put_All(mNpcContent);
    mDirectory.clear();
    mDirectoryNext = 0;
    for (const MapArea& area : model.areas) {
        // Each pass overwrites Exit, so the last area's links remain, matching the area drawn
        // below. With areas A and B the directory lists the characters of both, but rooms, lines
        // and routes come from B.
        Data::me.Exit = area.lines;
        for (const MapRoom& room : area.rooms)
            Add_Directory(room);
    }
    // The graph was built from the previous Exit; dropping it makes the next Go_To build a new
    // one.
    mLinks.reset();
    Fill_Directory(kDirectoryBatch);
    // The new round number ends a Directory_Later still running for an earlier map. With 250
    // entries, 100 are made now, then 100 and 50 on the next two frames.
    if (mDirectoryNext < mDirectory.size())
        Directory_Later(++mDirectoryRound);

    mExtent = model.extent;
    // The last column and row have no gap after them, hence the subtraction. Without rooms the
    // width is 0 - 999 + 1 = -998 cells, which the clamp turns into 0. The extent covers every
    // area in the file, so the surface can be larger than the drawn one needs.
    mMapContent.setSize(QSizeF(std::max(0.0, mExtent.Width() * maplines::kCellWidth - maplines::kGap),
                               std::max(0.0, mExtent.Height() * maplines::kCellHeight - maplines::kGap)));
    mDrawn = std::move(model.areas.back().rooms);
    mRoomIndex.clear();
    mRoomIndex.reserve(qsizetype(mDrawn.size()));
    mRoomAt.clear();
    mRoomAt.reserve(qsizetype(mDrawn.size()));
    // This drops the handles without pooling their nodes, and mShownRooms is left as it is, so the
    // surface must already have been reset.
    mRoomNodes.assign(mDrawn.size(), ui::Node());
    mSight.Clear();
    const QSizeF button = Button_Size();
    for (std::size_t i = 0; i < mDrawn.size(); ++i) {
        const MapRoom& room = mDrawn[i];
        mRoomIndex.insert(room.coord, std::int32_t(i));
        // X fills the high 32 bits and Y the low 32. The cast through uint32 keeps a negative Y
        // from spilling into X: (2, -1) becomes 0x00000002FFFFFFFF. If two keys give the same
        // cell, the later room takes the slot.
        mRoomAt.insert((std::uint64_t(std::uint32_t(room.at.X)) << 32) | std::uint32_t(room.at.Y), std::int32_t(i));
        mSight.Add(MapSight::Room, std::int32_t(i), QRectF(Room_Position(room), button));
    }
    // Last, because links are resolved through both room indexes, and the call ends by showing
    // rooms as well as lines.
    Line_generation(model.areas.back().lines);
}

// The directory entries of one room, queued: a large area has thousands, and
// the directory is closed while the map is drawn, so they are made a batch
// a frame (all at once when the directory opens).
void Map::Add_Directory(const MapRoom& room)
{
    for (const auto& [id, name] : room.npc)
        mDirectory.push_back({id, name, room.name, room.at});
}

void Map::Fill_Directory(std::size_t count)
{
    // Open_Directory passes the whole size as count, which may reach past the end once some
    // entries are made; the minimum holds it in range.
    const std::size_t end = std::min(mDirectory.size(), mDirectoryNext + count);
    for (; mDirectoryNext < end; ++mDirectoryNext) {
        const Directory_Entry& e = mDirectory[mDirectoryNext];
        ui::Node entry = Npc_Pool->Get();
        entry.setParent(mNpcContent);
        entry.setName(e.id);
        entry.find(QStringLiteral("name")).setText(e.name);
        entry.find(QStringLiteral("place")).setText(e.place);
        // The click carries its own copy of the coordinate, since mDirectory is emptied once its
        // entries are made.
        entry.setClick([this, at = e.at] { Go_To(at); });
    }
    Npc_Pool->Count = std::max(Npc_Pool->Count, std::int32_t(mNpcContent.childCount()));
    // Emptying the list and index together is how Directory_Later and Map_generation see that
    // nothing is left to make.
    if (mDirectoryNext == mDirectory.size()) {
        mDirectory.clear();
        mDirectoryNext = 0;
    }
}

ui::Task Map::Directory_Later(int round)
{
    const std::weak_ptr<bool> alive = mAlive;
    for (;;) {
        co_await ui::NextFrame{};
        // The alive test must stay first: the other two read members, which are gone if the map
        // was destroyed during the wait.
        if (alive.expired() || round != mDirectoryRound || mDirectory.empty())
            co_return;
        Fill_Directory(kDirectoryBatch);
    }
}

QPointF Map::Room_Position(const MapRoom& room) const
{
    // Measured from the smallest coordinates, so the westernmost column lies at 0. With minX -2, a
    // room at X 1 is placed three cell widths in.
    return QPointF((room.at.X - mExtent.minX) * maplines::kCellWidth, (room.at.Y - mExtent.minY) * maplines::kCellHeight);
}

// Every room button comes from one template: its size, read once.
QSizeF Map::Button_Size()
{
    // A size with a zero side counts as empty, so it is read again on the next call.
    if (mButtonSize.isEmpty()) {
        const ui::Node button = Map_But_Pool->Get();
        mButtonSize = button.size();
        Map_But_Pool->Put(button);
    }
    return mButtonSize;
}

// The links of the drawn area, each placed between its two rooms, as data;
// the ones near the view get lines at once.
void Map::Line_generation(const Json& lines)
{
    mLines.clear();
    mLineNodes.clear();
    if (!lines.is_array())
        return;
    mLines.reserve(lines.size());
    const QSizeF button = Button_Size();
    for (const Json& element : lines) {
        const std::string text = json::text(element);
        const std::size_t bar = text.find('|');
        // Exactly one bar is accepted: "1,2|1,3" passes, while "1,2" and "1,2|1,3|1,4" are passed
        // over without a warning.
        if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos)
            continue; // not two rooms
        const std::int32_t a = Room_Named(std::string_view(text).substr(0, bar));
        const std::int32_t b = Room_Named(std::string_view(text).substr(bar + 1));
        if (a < 0 || b < 0) {
            qCWarning(lcMap) << "link not drawn:" << json::qs(text);
            continue;
        }
        const MapRoom& first = mDrawn[std::size_t(a)];
        const MapRoom& second = mDrawn[std::size_t(b)];
        const QPointF pa = Room_Position(first);
        Line line{a, b, maplines::Place(maplines::Classify(first.at, second.at), pa, Room_Position(second), button), {}};
        // A line turns about its left end: a square around it holds it at any angle.
        const double reach = line.place.size.width() + line.place.size.height();
        // The sum of the sides is at least the diagonal. A 30 by 4 line has a reach of 34 against
        // a diagonal of about 30.3, so a square of side 68 contains it. A link marked keep has no
        // placement of its own and goes by its first room's button.
        line.box = line.place.keep ? QRectF(pa, button)
                                   : QRectF(line.place.position - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        // The size before push_back is the index this line is about to get; swapping the two steps
        // would shift each index by one.
        mSight.Add(MapSight::Line, std::int32_t(mLines.size()), line.box);
        mLines.push_back(line);
    }
    mLineNodes.assign(mLines.size(), ui::Node());
    // Forced because the data is new even if the view has not moved.
    Show_Near(true);
}

// The room of the drawn area whose key is text, or -1. Keys as links write
// them are found by their coordinate; any other spelling by its text.
std::int32_t Map::Room_Named(std::string_view text) const
{
    Mud_Vector2 at;
    if (MapLinks::ParseCoord(text, at)) { // plain ASCII digits then
        const std::int32_t i = mRoomAt.value((std::uint64_t(std::uint32_t(at.X)) << 32) | std::uint32_t(at.Y), -1);
        // Keys such as "1,2" and "01,2" share one cell in mRoomAt, which holds the later room.
        // Comparing the spelling keeps a link from joining the wrong one; a mismatch falls through
        // to the lookup by text.
        if (i >= 0 && mDrawn[std::size_t(i)].coord == QLatin1String(text.data(), qsizetype(text.size())))
            return i;
    }
    return mRoomIndex.value(QString::fromUtf8(text.data(), qsizetype(text.size())), -1);
}

// The part of the surface in the view.
QRectF Map::View() const
{
    if (!mView || !mMapContent)
        return {};
    // The viewport's corner expressed in content coordinates, so the result compares directly with
    // room positions and line boxes.
    return QRectF(mView.mapToNode(mMapContent, QPointF(0, 0)), mView.size());
}

void Map::Show_Near(bool force)
{
    if (mDrawn.empty())
        return;
    const QRectF view = View();
    if (!force && MapSight::Serves(mNear, view))
        return;
    mNear = MapSight::Near(view);
    // Hiding comes first so that the nodes given back can serve the rooms and lines shown next.
    Hide_Far(MapSight::Kept(view));
    Show_Around(mNear);
}

void Map::Show_Around(const QRectF& near)
{
    // Show_Room and Show_Line return early for anything that already has a node, so overlapping
    // areas can be passed again and again.
    mSight.ForEach(near, [this](MapSight::Kind kind, std::int32_t i) {
        if (kind == MapSight::Room)
            Show_Room(i);
        else
            Show_Line(i);
    });
    // The pools keep what a view needs, so the next area reuses it all.
    Map_But_Pool->Count = std::max(Map_But_Pool->Count, std::int32_t(mShownRooms.size()));
    Map_Xian_Pool->Count = std::max(Map_Xian_Pool->Count, std::int32_t(mShownLines.size()));
}

// Nodes of rooms and lines outside kept go back to their pools (the marked
// room and what is near the view the centring heads for keep theirs).
void Map::Hide_Far(const QRectF& kept)
{
    const QSizeF button = Button_Size();
    // With no centring under way this is a null rectangle, which intersects nothing, so kept alone
    // decides.
    const QRectF heading = mHeading.isNull() ? QRectF() : MapSight::Kept(mHeading);
    const auto far = [&](const QRectF& box) { return !box.intersects(kept) && !box.intersects(heading); };
    // The predicate also does the work: returning true drops the index from the list just as its
    // node goes back and its slot is emptied, which keeps the two in step.
    std::erase_if(mShownRooms, [&](std::int32_t i) {
        if (i == mMarked || !far(QRectF(Room_Position(mDrawn[std::size_t(i)]), button)))
            return false;
        ui::Node& node = mRoomNodes[std::size_t(i)];
        node.clearClicks();
        Map_But_Pool->Put(node);
        node = ui::Node();
        return true;
    });
    std::erase_if(mShownLines, [&](std::int32_t i) {
        if (!far(mLines[std::size_t(i)].box))
            return false;
        ui::Node& node = mLineNodes[std::size_t(i)];
        // Show_Line sets no rotation on a link marked keep, so a line has to enter the pool
        // unturned.
        node.setRotation(0);
        Map_Xian_Pool->Put(node);
        node = ui::Node();
        return true;
    });
}

ui::Node Map::Show_Room(std::int32_t i)
{
    ui::Node& button = mRoomNodes[std::size_t(i)];
    if (button)
        return button;
    const MapRoom& room = mDrawn[std::size_t(i)];
    button = Map_But_Pool->Get();
    button.setName(room.coord);
    button.setParent(mMapContent);
    button.setPosition(Room_Position(room));
    button.setText(room.name);
    // Coordinates sets mMarked before it calls here, so a node made for the player's room gets its
    // marker at once.
    if (i == mMarked) {
        button.setPicture(Data::Button_Atlas, oomself);
        zho = button;
    } else if (button.pictureName() == oomself) {
        button.setPicture(Data::Button_Atlas, oom_u); // a reused button may still carry the marker
    }
    const Mud_Vector2 at = room.at;
    button.setClick([this, at] { Go_To(at); });
    mShownRooms.push_back(i);
    return button;
}

void Map::Show_Line(std::int32_t i)
{
    ui::Node& node = mLineNodes[std::size_t(i)];
    if (node)
        return;
    const Line& line = mLines[std::size_t(i)];
    node = Map_Xian_Pool->Get();
    // Drawn links name their rooms by their keys: the key texts make the link's.
    node.setName(mDrawn[std::size_t(line.first)].coord + QLatin1Char('|') + mDrawn[std::size_t(line.second)].coord);
    node.setParent(mMapContent);
    mShownLines.push_back(i);
    // Such a link leaves the node's position, size and rotation untouched.
    if (line.place.keep)
        return;
    node.setPosition(line.place.position);
    node.setSize(line.place.size);
    node.setRotation(line.place.rotation);
    node.setZ(0);
}

void Map::Reset_Map()
{
    // Goes through the surface's children, not the shown lists, so nodes of other kinds are found
    // and destroyed too. Counting down means a child that leaves does not shift those still to
    // visit.
    for (int i = mMapContent.childCount() - 1; i >= 0; --i) {
        ui::Node node = mMapContent.child(i);
        switch (butType(node)) {
        case kLineType:
            node.setRotation(0);
            Map_Xian_Pool->Put(node);
            break;
        case kRoomType:
            node.clearClicks();
            Map_But_Pool->Put(node);
            break;
        default:
            node.destroy();
        }
    }
    // With mDrawn empty the frame watcher returns at once, so nothing looks up the cleared indexes
    // before the next area is in place.
    mDrawn.clear();
    mRoomIndex.clear();
    mRoomAt.clear();
    mLines.clear();
    mRoomNodes.clear();
    mLineNodes.clear();
    mShownRooms.clear();
    mShownLines.clear();
    mSight.Clear();
    mNear = mHeading = QRectF();
    mMarked = -1;
    zho = ui::Node();
}

void Map::Coordinates(const QString& coord)
{
    mMark->coord = coord;
    if (!std::exchange(mMark->waiting, true))
        Mark_Later(mMark);
}

// A burst of moves marks one room a frame, the newest.
ui::Task Map::Mark_Later(std::shared_ptr<Mark> mark)
{
    struct Done {
        Mark& m;
        ~Done() { m.waiting = false; } // also when the scene cancels the task
    } done{*mark};
    const std::weak_ptr<bool> alive = mAlive; // the panel may be gone a frame later
    co_await ui::NextFrame{};
    mark->waiting = false;
    if (alive.expired())
        co_return;
    const QString coord = mark->coord;
    if (zho)
        zho.setPicture(Data::Button_Atlas, oom_u);
    zho = ui::Node();
    mMarked = mRoomIndex.value(coord, -1);
    if (mMarked < 0)
        co_return;
    ui::Node room = Show_Room(mMarked);
    room.setPicture(Data::Button_Atlas, oomself);
    zho = room;
    Centre(room);
}

// Scrolls the view so that room sits in its middle.
void Map::Centre(const ui::Node& room, bool animated)
{
    ui::Node view = mView;
    if (!view)
        return;
    const QPointF at(std::nearbyint(room.position().x()), std::nearbyint(room.position().y()));
    const QSizeF outer = mMap.size(), own = room.size();
    const QPointF target(std::round(at.x() - (outer.width() - own.width()) / 2),
                         std::round(at.y() - (outer.height() - own.height()) / 2));
    const QPointF from(view.get("contentX").toDouble(), view.get("contentY").toDouble());
    if (mCentring)
        mCentring->stop();
    if (!animated) {
        mHeading = QRectF();
        view.set("contentX", target.x());
        view.set("contentY", target.y());
        Show_Near();
        return;
    }
    // What will be in sight at the end is shown at once, and kept while the
    // view moves there.
    mHeading = View().translated(target - from);
    Show_Around(MapSight::Near(mHeading));
    // Rooms follow every step: a far jump outruns the once-a-frame watcher.
    mCentring = animate(from, target, kCentreMs, [this, view](const QVariant& v) mutable {
        const QPointF p = v.toPointF();
        view.set("contentX", std::round(p.x()));
        view.set("contentY", std::round(p.y()));
        Show_Near();
    });
    QObject::connect(mCentring, &QAbstractAnimation::finished, mCentring, [this] { mHeading = QRectF(); });
}

void Map::Open_Directory()
{
    if (mNpc.activeSelf())
        return;
    // The remaining entries have to exist before the child count below decides whether to show the
    // "none" node.
    Fill_Directory(mDirectory.size());
    mNpcNone.setActive(mNpcContent.childCount() == 0);
    mNpc.setActive(true);
    const double height = mNpcHeight > 0 ? mNpcHeight : mNpc.size().height();
    // The width alone grows, from 0 to 200. The callback holds the node and not this object, so
    // the destructor has no need to stop it.
    animate(QSizeF(0, height), QSizeF(200, height), 300,
            [npc = mNpc](const QVariant& v) mutable { npc.setSize(v.toSizeF()); });
}

// Built once per drawn map, at its first route.
const MapLinks& Map::Links()
{
    if (!mLinks)
        mLinks.emplace(Data::me.Exit);
    // The reference holds until Map_generation drops the graph, so use it at once and do not store
    // it.
    return *mLinks;
}

void Map::Go_To(const Mud_Vector2& target)
{
    Clear_Send();
    mPathSend = FindPath::Commands(Data::me.Where, target, Links());
    // Each walk gets a flag of its own. An earlier coroutine still asleep holds its old, lowered
    // flag and cannot take up the new route.
    mWalk = std::make_shared<bool>(true);
    Delay_Send(mWalk);
}

void Map::Step(const QString& direction)
{
    // Stopping first keeps the rest of a route from being sent after the player has stepped off
    // it.
    Clear_Send();
    Main::Send(direction);
}

ui::Task Map::Delay_Send(std::shared_ptr<bool> walk)
{
    for (int i = 0;; ++i) {
        // Tested after each wait and before any member is touched, since the map may have been
        // destroyed meanwhile.
        if (!*walk)
            co_return;
        if (i >= mPathSend.size()) {
            mPathSend.clear();
            if (mWalk == walk)
                mWalk.reset();
            co_return;
        }
        Main::Send(mPathSend[i]);
        // The wait follows the last command as well. At 330 ms, three commands go out at about 0,
        // 330 and 660, and Walking() turns false near 990.
        co_await ui::Delay{Send_Time};
    }
}

void Map::Clear_Send()
{
    mPathSend.clear();
    // The coroutine shares this flag, so it must be lowered before the pointer is dropped;
    // resetting alone would leave the walk running.
    if (mWalk) {
        *mWalk = false;
        mWalk.reset();
    }
}
