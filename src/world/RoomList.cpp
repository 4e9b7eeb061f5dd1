/*
 * Room data is stored first and drawn later by coroutines. Title and description wait for the next
 * frame, where the newest message wins. Entity list changes and action buttons share one queue
 * object and one end-of-frame pass, which Schedule starts and Make_Changes carries out. That pass
 * takes buttons from pools or clones them from a template, and Give_Back routes each leaving
 * button to a pool by its type. The waiting data sits behind shared pointers, so a coroutine never
 * depends on the RoomList for it.
 */
#include "world/RoomList.h"

#include "core/But_Type.h"
#include "core/Data.h"
#include "core/EntryClock.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"
#include "ui/Task.h"
#include "world/Map.h"
#include "world/Log.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }

// 0 for an absent or unreadable "icon", as the text buttons want.
std::int64_t iconOf(const Json& desc) { return json::integer(desc, "icon", 0); }

void setHead(const ui::Node& image, const Json& desc)
{
    const QString sex = text(desc, "sex");
    const QString icon = text(desc, "icon");
    if (sex == QStringLiteral("男性"))
        image.setPicture(Data::Data_men, icon);
    else if (sex == QStringLiteral("女性"))
        image.setPicture(Data::Data_women, icon);
}

int typeOf(const ui::Node& button) { return But_Type::Of(button, 1); }

void bindCommand(ui::Node& button, const QString& cmd)
{
    // The command is captured by value, since a click can come long after the message that carried
    // it is gone.
    button.setClick([cmd] { Main::Send(cmd); });
}

} // namespace

// The newest "room" message not shown yet; a frame shows only that one.
struct RoomList::Seen {
    Json message;
    bool waiting = false;
};

namespace {

// Nodes are held by handle, so a scene gone before the next frame is harmless.
ui::Task seeLater(ui::Node title, ui::Node desc, std::shared_ptr<RoomList::Seen> seen)
{
    co_await ui::NextFrame{};
    // Cleared before drawing, so a message arriving from now on starts a task of its own.
    seen->waiting = false;
    const Json message = std::move(seen->message);
    // Without a "room" object the title and description on screen stay as they are.
    const Json* r = json::child(message, "room");
    if (!r)
        co_return;
    title.setRichText(RoomList::RoomTitle(text(*r, "name")));
    desc.setRichText(text(*r, "desc"));
    if (const std::int64_t ms = EntryClock::Arrived(); ms >= 0)
        qCInfo(lcWorld).noquote() << "first room shown" << ms << "ms after the character was chosen";
}

} // namespace

// A change of the entity list waiting for the end of the frame.
struct RoomList::Change {
    enum Kind { Replace, Add, Remove, Objects } kind;
    Json data;  // Replace, Add, Objects
    QString id; // Remove
};

struct RoomList::Changes {
    std::vector<Change> waiting;
    // Action buttons with the move they came after: a later move empties the row.
    std::vector<std::pair<Json, std::uint64_t>> buttons;
    bool queued = false;
};

namespace {

// Without a map the count is 0 both when buttons are queued and when they are made, so they still
// pass the check in Make_Changes.
std::uint64_t moves() { return InIt::Script_Map ? InIt::Script_Map->Moves() : 0; }

} // namespace

namespace {

ui::Task changeAtEndOfFrame(std::shared_ptr<RoomList::Changes> changes, std::weak_ptr<bool> alive,
                            std::function<void()> make)
{
    // If the task is destroyed while suspended, nothing after the co_await runs. This destructor
    // still clears the flag, without which Schedule would never start another pass.
    struct Done {
        RoomList::Changes& c;
        ~Done() { c.queued = false; } // also when the scene cancels the task
    } done{*changes};
    co_await ui::EndOfFrame{};
    changes->queued = false;
    // make reaches the RoomList through a bare this, so it may run only while that object lives;
    // the weak pointer expires together with its mAlive.
    if (!alive.expired())
        make();
}

} // namespace

// The node handles are taken from the registry once, here, so InIt must be filled before a
// RoomList is made.
RoomList::RoomList()
    : mObjContent(InIt::rw)
    , mObjBut(InIt::rw_but)
    , mObjBut1(InIt::rw_but1)
    , mRoomName(InIt::mLayout.find(QStringLiteral("rich/room_name")))
    , mRoomRich(InIt::room_rich)
    , mRoomButs(InIt::mLayout.find(QStringLiteral("room_buts/Viewport/mRoomButs")))
    , mRoomBut(InIt::mLayout.find(QStringLiteral("room_buts/Viewport/mRoomBut")))
    , mSeen(std::make_shared<Seen>())
    , mChanges(std::make_shared<Changes>())
    , mNone(InIt::mLayout.find(QStringLiteral("rw/none")))
{
}

RoomList::~RoomList() { *mAlive = false; }

// The map's pool while there is a map, else one of our own made on first use.
static ObjectPool& mapPoolOr(std::unique_ptr<ObjectPool> Map::*shared, std::unique_ptr<ObjectPool>& own,
                             const QString& name, const ui::Node& prototype, int size)
{
    // Asked on every call, so the map's pool takes over as soon as it exists, even if an own pool
    // was made earlier.
    if (InIt::Script_Map && InIt::Script_Map->*shared)
        return *(InIt::Script_Map->*shared);
    if (!own)
        own = std::make_unique<ObjectPool>(name, prototype, size);
    return *own;
}

ObjectPool& RoomList::Player_Pool()
{
    return mapPoolOr(&Map::Player_Pool, mOwnPool, QStringLiteral("Map_Player_Pool"), mObjBut, 15);
}

ObjectPool& RoomList::Player_Pool1()
{
    return mapPoolOr(&Map::Player_Pool1, mOwnPool1, QStringLiteral("Map_Player1_Pool"), mObjBut1, 10);
}

ObjectPool& RoomList::Room_But_Pool()
{
    return mapPoolOr(&Map::Room_But_Pool, mOwnButPool, QStringLiteral("Map_Room_But_Pool"), mRoomBut, 8);
}

QString RoomList::RoomTitle(const QString& name)
{
    // "a-b" splits into 2 parts and becomes "<u>a</u>-b"; "a" (1 part) and "a-b-c" (3 parts) come
    // back unchanged.
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return name;
    return QStringLiteral("<u>") + parts[0] + QStringLiteral("</u>-") + parts[1];
}

void RoomList::Room_See(const Json& message)
{
    mSeen->message = message;
    // exchange returns the old flag: the first message of a frame starts the task, a second only
    // overwrites the stored one.
    if (!std::exchange(mSeen->waiting, true))
        seeLater(mRoomName, mRoomRich, mSeen);
}

void RoomList::bindEntity(ui::Node& button, const QString& id, const Json& desc)
{
    // The name must be the id, because Give_Back finds an entity's buttons by it.
    button.setName(id);
    button.setParent(mObjContent);
    button.setRichText(text(desc, "name"));
    bindCommand(button, QStringLiteral("select ") + id);
}

void RoomList::Character_generated(const Json& obj)
{
    // Add, Remove, Replace, Add shrinks to Replace, Add. Waiting action buttons are kept in a
    // separate list and survive this.
    mChanges->waiting.clear(); // replaced before they were ever made
    Change_Later({Change::Replace, obj, {}});
}

void RoomList::Room_Add_Item(const Json& obj) { Change_Later({Change::Add, obj, {}}); }

void RoomList::Remove_Player(const QString& id) { Change_Later({Change::Remove, Json(), id}); }

void RoomList::Set_Room_Item(const Json& list) { Change_Later({Change::Objects, list, {}}); }

void RoomList::Change_Later(Change change)
{
    mChanges->waiting.push_back(std::move(change));
    Schedule();
}

void RoomList::Schedule()
{
    if (!std::exchange(mChanges->queued, true))
        changeAtEndOfFrame(mChanges, mAlive, [this] { Make_Changes(); });
}

void RoomList::Make_Changes()
{
    const std::uint64_t now = moves();
    // Buttons queued at move 7 are dropped if the map has reached move 8 by now, as they belong to
    // a room already left.
    for (const auto& [list, after] : std::exchange(mChanges->buttons, {}))
        if (after == now)
            Add_Buttons(list);
    const std::vector<Change> changes = std::exchange(mChanges->waiting, {});
    if (changes.empty())
        return;
    for (const Change& c : changes) {
        switch (c.kind) {
        case Change::Replace: Replace_All(c.data); break;
        case Change::Add: Add_Fresh(c.data); break;
        case Change::Remove: Give_Back(c.id); break;
        case Change::Objects: Add_Objects(c.data); break;
        }
    }
    // Done once after the whole batch, so a replacement by nothing followed by an addition never
    // shows the "none" line in between.
    Show_Empty();
}

void RoomList::Replace_All(const Json& obj)
{
    // This also removes object buttons, so objects must be queued after the replacement to stay.
    // Data that is not an object leaves the list empty.
    Give_Back(QStringLiteral("all"));
    if (!obj.is_object())
        return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const Json& desc = it.value();
        ui::Node button;
        if (iconOf(desc) == 0) {
            button = Player_Pool1().Get();
        } else {
            button = Player_Pool().Get();
            setHead(button.find(QStringLiteral("head")), desc);
        }
        bindEntity(button, json::qs(it.key()), desc);
    }
}

void RoomList::Add_Fresh(const Json& obj)
{
    if (!obj.is_object())
        return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const Json& desc = it.value();
        const bool portrait = iconOf(desc) > 0;
        ui::Node button = ui::clone(portrait ? mObjBut : mObjBut1, mObjContent);
        if (portrait)
            setHead(button.find(QStringLiteral("head")), desc);
        button.setActive(true);
        bindEntity(button, json::qs(it.key()), desc);
    }
}

void RoomList::Give_Back(const QString& id)
{
    const bool all = id == QStringLiteral("all");
    // Runs from the end, so a button leaving the list shifts only indexes already visited. There
    // is no stop at the first match: every button with this id goes.
    for (int i = mObjContent.childCount() - 1; i >= 0; --i) {
        ui::Node button = mObjContent.child(i);
        if (!all && button.name() != id)
            continue;
        (typeOf(button) == 0 ? Player_Pool() : Player_Pool1()).Put(button);
    }
}

void RoomList::Add_Objects(const Json& list)
{
    if (!list.is_array())
        return;
    for (const Json& entry : list) {
        ui::Node button = Player_Pool1().Get();
        button.setActive(true);
        button.setRichText(text(entry, "name"));
        bindCommand(button, text(entry, "cmd"));
        button.setParent(mObjContent);
    }
}

void RoomList::Show_Empty()
{
    // An empty list says so instead of showing a bare block.
    mNone.setActive(mObjContent.childCount() == 0);
}

void RoomList::Set_Room_But(const Json& list)
{
    if (!list.is_array())
        return;
    mChanges->buttons.emplace_back(list, moves());
    Schedule();
}

void RoomList::Add_Buttons(const Json& list)
{
    // No array check is needed, since Set_Room_But queues only arrays. Lists queued after the same
    // move all get their buttons.
    for (const Json& entry : list) {
        ui::Node button = Room_But_Pool().Get();
        button.setParent(mRoomButs);
        button.find(QStringLiteral("name")).setRichText(text(entry, "name"));
        bindCommand(button, text(entry, "cmd"));
    }
}

void RoomList::Clear_Room_Buts()
{
    // The move count alone would not drop waiting buttons when it has not changed, as without a
    // map, so they are cleared here too.
    mChanges->buttons.clear();
    Room_But_Pool().Put_All(mRoomButs);
}
