#pragma once
// The room part of the main screen: the room's title and description, the
// list of characters and objects present (one button per entity, named by its
// id) and the row of room action buttons. Drawn from the "room", "items",
// "room_item", "room_but", "add_item"/"remove_item" (target "room") messages;
// every button sends a command the server supplied or one naming the entity.
#include "core/Json.h"
#include "ui/Node.h"

#include <QString>
#include <memory>

class ObjectPool;

class RoomList {
public:
    RoomList(); // finds its nodes in the registry
    ~RoomList();
    RoomList(const RoomList&) = delete;
    RoomList& operator=(const RoomList&) = delete;

    // Title and description, one frame later (a frame task): "room" of the
    // whole message, its "name" split at "-" into an underlined area. Of
    // several messages in one frame the newest is shown.
    void Room_See(const Json& message);
    // The list's changes wait as data and are made at the end of the frame,
    // in order; a replacement drops the changes before it, so of a burst of
    // "items" only the last one touches a node.
    //
    // Replaces the list by the entities of obj (id -> {"name","icon","sex"}).
    void Character_generated(const Json& obj);
    // Adds entities as fresh buttons (they join a pool only when removed).
    void Room_Add_Item(const Json& obj);
    // Gives back the buttons named id, or every button for "all".
    void Remove_Player(const QString& id);
    // Object buttons {"name","cmd"} appended to the list.
    void Set_Room_Item(const Json& list);
    // The "none" line of the room list while it holds nothing.
    void Show_Empty();
    // Room action buttons {"name","cmd"}, made at the end of the frame too;
    // the row empties on every move, also of buttons still waiting.
    void Set_Room_But(const Json& list);
    void Clear_Room_Buts();

    // The title as shown: "<u>area</u>-room" for exactly one "-".
    static QString RoomTitle(const QString& name);

    ui::Node mObjContent; // the list (registry rw)
    ui::Node mObjBut;     // portrait button template (rw_but), But_Type 0
    ui::Node mObjBut1;    // text button template (rw_but1), But_Type non-zero
    ui::Node mRoomName;
    ui::Node mRoomRich;
    ui::Node mRoomButs;
    ui::Node mRoomBut;
    // The map's pools of portrait and text buttons (pools of our own while
    // the scene has no map).
    ObjectPool& Player_Pool();
    ObjectPool& Player_Pool1();
    // The room action buttons: every move gives them back, the next room's
    // message takes them again.
    ObjectPool& Room_But_Pool();

    struct Seen;
    struct Change;
    struct Changes;

private:
    std::unique_ptr<ObjectPool> mOwnPool, mOwnPool1, mOwnButPool;
    std::shared_ptr<Seen> mSeen;
    std::shared_ptr<Changes> mChanges;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    ui::Node mNone; // the "none" line of the list
    void bindEntity(ui::Node& button, const QString& id, const Json& desc);
    void Change_Later(Change change);
    void Make_Changes();
    void Replace_All(const Json& obj);
    void Add_Fresh(const Json& obj);
    void Give_Back(const QString& id);
    void Add_Objects(const Json& list);
    void Add_Buttons(const Json& list);
    void Schedule();
};
