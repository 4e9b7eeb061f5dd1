#pragma once
// The map view: the area the player is in as room buttons joined by lines on
// the drawing surface of the scroll view map_main, the player's room marked
// and centred, and the character directory. A tap on a room or on a
// directory entry walks there: a route over the map's links, sent as one
// direction command every Send_Time. It also owns the room list's pools.
//
// Only the rooms and lines near the view have nodes on the surface (the view
// and a margin of its size around it); the rest of the area stays data, and
// rooms get their nodes as the view comes near, so drawing any area costs
// what is in sight.
//
// Scene use: create one Map on InIt::map_main after InIt::Create and set
// InIt::Script_Map to it. The recall buttons call Clear_Send(); the map lock
// button calls Coordinates(Data::me.Where.Coord()).
#include "core/Json.h"
#include "core/Mud_Vector2.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"
#include "ui/Task.h"
#include "world/MapFile.h"
#include "world/MapLines.h"
#include "world/MapLinks.h"
#include "world/MapSight.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ObjectPool;
class MapKeys;
class QVariantAnimation;

class Map {
public:
    explicit Map(const ui::Node& mapMain);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // "city": draws the named area unless it is the one shown.
    void City(const QString& city);
    // "where": the player moved to the room "x,y".
    void Where(const QString& coord);
    // Moves so far: each empties the room action row.
    std::uint64_t Moves() const { return mMoves; }

    void Map_generation(const Json& map);
    void Line_generation(const Json& lines);
    // Everything on the drawing surface back to its pool.
    void Reset_Map();
    // Marks the room named coord and scrolls it to the middle of the view
    // (next frame, animated). Of several calls in one frame the last counts.
    void Coordinates(const QString& coord);
    void Init_Pool();

    // The character directory (a tap on the room title).
    void Open_Directory();
    // Stops any walk and walks from the player's room to target.
    void Go_To(const Mud_Vector2& target);
    // One step in a direction (desktop keys); stops any walk first.
    void Step(const QString& direction);
    // Stops walking; commands already sent stay sent.
    void Clear_Send();
    bool Walking() const { return bool(mWalk); }

    // The centring animation's length (ms).
    static constexpr int kCentreMs = 350;

    ui::Node mMap, mMapContent, mMapBut, mMapXian;
    ui::Node mRoomName, mRoomRich;
    ui::Node mObjContent, mObjBut, mObjBut1;
    ui::Node mNpc, mNpcContent, mNpcBut, mNpcNone;
    ui::Node mRoomButs, mRoomBut;
    ui::Node zho; // the room marked as the player's
    QString oom_u = QStringLiteral("_oom_u");
    QString oomself = QStringLiteral("_oomself");

    std::unique_ptr<ObjectPool> Player_Pool;  // room list, portrait buttons
    std::unique_ptr<ObjectPool> Player_Pool1; // room list, text buttons
    std::unique_ptr<ObjectPool> Map_But_Pool;
    std::unique_ptr<ObjectPool> Map_Xian_Pool;
    std::unique_ptr<ObjectPool> Npc_Pool;
    std::unique_ptr<ObjectPool> Room_But_Pool; // room action buttons (mRoomButs)

    QStringList mPathSend; // direction commands of the running walk
    int Send_Time = 330;   // ms between two commands

    // Gives nodes to the rooms and lines near the view and takes them back
    // from those far from it; nothing while the view stays well inside the
    // area last given nodes, unless forced.
    void Show_Near(bool force = false);

private:
    // A link of the drawn area that can be drawn.
    struct Line {
        std::int32_t first, second; // its rooms
        maplines::Placement place;
        QRectF box;
    };
    // A directory entry waiting for its node.
    struct Directory_Entry {
        QString id, name, place;
        Mud_Vector2 at;
    };
    static constexpr std::size_t kDirectoryBatch = 100; // entries made a frame

    ui::Task Delay_Send(std::shared_ptr<bool> walk);
    void Add_Directory(const MapRoom& room);
    void Fill_Directory(std::size_t count);
    ui::Task Directory_Later(int round);
    // The room to mark next frame, and whether a task waits to mark it.
    struct Mark {
        QString coord;
        bool waiting = false;
    };
    ui::Task Mark_Later(std::shared_ptr<Mark> mark);
    std::int32_t Room_Named(std::string_view text) const;
    QPointF Room_Position(const MapRoom& room) const;
    QSizeF Button_Size();
    ui::Node Show_Room(std::int32_t room);
    void Show_Line(std::int32_t line);
    void Show_Around(const QRectF& near);
    void Hide_Far(const QRectF& kept);
    QRectF View() const;
    const MapLinks& Links();
    // Animated unless a resize asks: the view then jumps to its new middle.
    void Centre(const ui::Node& room, bool animated = true);
    void OnCity(const Handler::Args& a);
    void OnWhere(const Handler::Args& a);

    // The drawn area as data, and the nodes of what is near the view.
    std::vector<MapRoom> mDrawn;
    MapExtent mExtent;
    QHash<QString, std::int32_t> mRoomIndex;     // key "x,y" -> room of mDrawn
    QHash<std::uint64_t, std::int32_t> mRoomAt;  // coordinate -> room of mDrawn
    std::vector<Line> mLines;
    std::vector<ui::Node> mRoomNodes, mLineNodes; // by room and line; invalid when not shown
    std::vector<std::int32_t> mShownRooms, mShownLines;
    MapSight mSight;
    QRectF mNear;              // the part of the surface last given nodes
    QRectF mHeading;           // the view the centring moves to, while it runs
    std::int32_t mMarked = -1; // the room marked as the player's
    QSizeF mButtonSize;
    ui::Node mView;            // the scroll view's "Viewport"
    int mWatcher = -1;
    QMetaObject::Connection mResized[2]; // the view's width and height
    std::vector<Directory_Entry> mDirectory; // entries not made yet, from mDirectoryNext
    std::size_t mDirectoryNext = 0;
    int mDirectoryRound = 0;
    std::uint64_t mMoves = 0;

    std::optional<MapLinks> mLinks;  // the routes' graph of Data::me.Exit, built at the first tap on a map
    std::shared_ptr<bool> mWalk;     // the running walk; null when idle
    std::shared_ptr<Mark> mMark = std::make_shared<Mark>();
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    double mNpcHeight = 0;
    QPointer<QVariantAnimation> mCentring;
    std::unique_ptr<MapKeys> mKeys;
    Handlers mHandlers; // last: its slots go first
};
