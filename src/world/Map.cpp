#include "world/Map.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "core/Settings.h"
#include "protocol/Main.h"
#include "world/FindPath.h"
#include "world/MapFile.h"
#include "world/MapKeys.h"
#include "world/MapLines.h"
#include "world/Log.h"

#include <QVariantAnimation>
#include <cmath>

namespace {

const QString kNoMapFile = QStringLiteral("没有寻找到该地图文件！");

// But_Type kinds of the nodes on the drawing surface.
constexpr int kRoomType = 0;
constexpr int kLineType = 1;

int butType(const ui::Node& node)
{
    const ui::Node tag = node.find(QStringLiteral("But_Type"));
    bool ok = false;
    const int type = tag ? tag.get("type").toInt(&ok) : -1;
    return ok ? type : -1;
}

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
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return a;
}

} // namespace

Map::Map(const ui::Node& mapMain)
    : mMap(mapMain)
{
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
}

Map::~Map()
{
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
}

void Map::City(const QString& city)
{
    if (city == Data::me.City)
        return;
    Data::me.City = city;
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
    if (file.status == mapfile::Status::Ok)
        Map_generation(file.map);
}

void Map::Where(const QString& coord)
{
    Main::Destroy_all(mRoomButs);
    Data::me.Where.Set_Coord(coord);
    Coordinates(coord);
    if (ui::Node first = InIt::liaotian_buts.firstChild())
        first.setOn(true);
    InIt::liaotian_main.setActive(false);
}

void Map::Map_generation(const Json& map)
{
    const MapModel model = MapModel::FromJson(map);
    if (model.areas.empty())
        return;
    Npc_Pool->Put_All(mNpcContent);
    for (const MapArea& area : model.areas) {
        Data::me.Exit = area.lines;
        for (const MapRoom& room : area.rooms)
            Add_Directory(room);
    }
    mLinks.reset();

    const MapExtent& e = model.extent;
    const MapArea& drawn = model.areas.back();
    mMapContent.setSize(QSizeF(std::max(0.0, e.Width() * maplines::kCellWidth - maplines::kGap),
                               std::max(0.0, e.Height() * maplines::kCellHeight - maplines::kGap)));
    mRooms.clear();
    mRooms.reserve(int(drawn.rooms.size()));
    for (const MapRoom& room : drawn.rooms)
        mRooms.insert(room.coord, Place_Room(room, e.minX, e.minY));
    Line_generation(drawn.lines);
}

void Map::Add_Directory(const MapRoom& room)
{
    const Mud_Vector2 at = room.at;
    for (const auto& [id, name] : room.npc) {
        ui::Node entry = Npc_Pool->Get();
        entry.setParent(mNpcContent);
        entry.setName(id);
        entry.find(QStringLiteral("name")).setText(name);
        entry.find(QStringLiteral("place")).setText(room.name);
        entry.setClick([this, at] { Go_To(at); });
    }
}

ui::Node Map::Place_Room(const MapRoom& room, int minX, int minY)
{
    ui::Node button = Map_But_Pool->Get();
    button.setName(room.coord);
    button.setParent(mMapContent);
    button.setPosition(QPointF((room.at.X - minX) * maplines::kCellWidth, (room.at.Y - minY) * maplines::kCellHeight));
    button.setText(room.name);
    // A reused button may still carry the old map's marker.
    if (button.pictureName() == oomself)
        button.setPicture(Data::Button_Atlas, oom_u);
    const Mud_Vector2 at = room.at;
    button.setClick([this, at] { Go_To(at); });
    return button;
}

void Map::Line_generation(const Json& lines)
{
    if (!lines.is_array())
        return;
    for (const Json& element : lines) {
        const QString link = json::qs(json::text(element));
        QString firstText, secondText;
        Mud_Vector2 first, second;
        const maplines::Parse parsed = maplines::Split(link, firstText, secondText, first, second);
        if (parsed == maplines::Parse::NotTwoRooms)
            continue;
        const ui::Node a = mRooms.value(firstText);
        const ui::Node b = mRooms.value(secondText);
        if (parsed == maplines::Parse::BadNumber || !a || !b) {
            qCWarning(lcMap) << "link not drawn:" << link;
            continue;
        }
        ui::Node line = Map_Xian_Pool->Get();
        line.setName(link);
        line.setParent(mMapContent);
        const maplines::Placement p = maplines::Place(maplines::Classify(first, second), a.position(), b.position(), a.size());
        if (p.keep)
            continue;
        line.setPosition(p.position);
        line.setSize(p.size);
        line.setRotation(p.rotation);
        line.setZ(0);
    }
}

void Map::Reset_Map()
{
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
    mRooms.clear();
    zho = ui::Node();
}

ui::Task Map::Coordinates(QString coord)
{
    const std::weak_ptr<bool> alive = mAlive; // the panel may be gone a frame later
    co_await ui::NextFrame{};
    if (alive.expired())
        co_return;
    if (zho)
        zho.setPicture(Data::Button_Atlas, oom_u);
    ui::Node room = mRooms.value(coord);
    if (!room) {
        zho = ui::Node();
        co_return;
    }
    room.setPicture(Data::Button_Atlas, oomself);
    zho = room;
    Centre(room);
}

// Scrolls the view so that room sits in its middle.
void Map::Centre(const ui::Node& room)
{
    ui::Node view = mMap.find(QStringLiteral("Viewport"));
    if (!view)
        return;
    const QPointF at(std::nearbyint(room.position().x()), std::nearbyint(room.position().y()));
    const QSizeF outer = mMap.size(), own = room.size();
    const QPointF target(std::round(at.x() - (outer.width() - own.width()) / 2),
                         std::round(at.y() - (outer.height() - own.height()) / 2));
    const QPointF from(view.get("contentX").toDouble(), view.get("contentY").toDouble());
    if (mCentring)
        mCentring->stop();
    mCentring = animate(from, target, kCentreMs, [view](const QVariant& v) mutable {
        const QPointF p = v.toPointF();
        view.set("contentX", std::round(p.x()));
        view.set("contentY", std::round(p.y()));
    });
}

void Map::Open_Directory()
{
    if (mNpc.activeSelf())
        return;
    mNpcNone.setActive(mNpcContent.childCount() == 0);
    mNpc.setActive(true);
    const double height = mNpcHeight > 0 ? mNpcHeight : mNpc.size().height();
    animate(QSizeF(0, height), QSizeF(200, height), 300,
            [npc = mNpc](const QVariant& v) mutable { npc.setSize(v.toSizeF()); });
}

// Built once per drawn map, at its first route.
const MapLinks& Map::Links()
{
    if (!mLinks)
        mLinks.emplace(Data::me.Exit);
    return *mLinks;
}

void Map::Go_To(const Mud_Vector2& target)
{
    Clear_Send();
    mPathSend = FindPath::Commands(Data::me.Where, target, Links());
    mWalk = std::make_shared<bool>(true);
    Delay_Send(mWalk);
}

void Map::Step(const QString& direction)
{
    Clear_Send();
    Main::Send(direction);
}

ui::Task Map::Delay_Send(std::shared_ptr<bool> walk)
{
    for (int i = 0;; ++i) {
        if (!*walk)
            co_return;
        if (i >= mPathSend.size()) {
            mPathSend.clear();
            if (mWalk == walk)
                mWalk.reset();
            co_return;
        }
        Main::Send(mPathSend[i]);
        co_await ui::Delay{Send_Time};
    }
}

void Map::Clear_Send()
{
    mPathSend.clear();
    if (mWalk) {
        *mWalk = false;
        mWalk.reset();
    }
}
