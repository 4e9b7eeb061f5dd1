/*
 * Draws the backpack, the nine equipment places and the warehouse from the records in Data::me,
 * and turns clicks into command lines for Main::Send. A grid slot carries its state in its node
 * name: the item's id while taken, kFree while empty, so slots are found by name. Opening the
 * panel or picking a tab runs redraw, which resets the grid at once and queues fill for the end of
 * the frame; fill hands the listed ids to refreshSlot. Server messages update slots singly, and
 * Data::me must hold the new state first, since the drawing reads it from there.
 */
#include "character/Backpack.h"

#include "character/ItemRules.h"
#include "character/Log.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"

#include "character/Meridians.h"

namespace {

// Name of a slot that holds no item. A taken slot is renamed to the item's id, so freeing it must
// put this name back, or firstFree will not find it again.
const QString kFree = QStringLiteral("item");

struct Location {
    const char* empty; // shown while nothing is worn there
    const char* path;
};
// The index is the location number in the eq and uneq messages and the value compared with an
// item's can_eq, so the order must not change. Items for entry 0 are wielded, those for entries 1
// to 8 worn.
constexpr Location kLocations[9] = {
    {"兵器", "arm/but1/0"}, {"头部", "arm/but2/1"}, {"颈部", "arm/but1/2"}, {"首饰", "arm/but2/3"}, {"披风", "arm/but1/4"},
    {"身体", "arm/but2/5"}, {"腕部", "arm/but1/6"}, {"腰部", "arm/but2/7"}, {"脚部", "arm/but1/8"},
};

QString qs(const std::string& s) { return json::qs(s); }

void show(const ui::Node& n, bool on) { ui::Node(n).setActive(on); }

bool isOne(const Json& item, const char* key) { return json::integer(item, key, 0) == 1; }

// Worn now, or taken off (0); absent for an item never worn.
std::optional<std::int64_t> worn(const Json& item)
{
    if (!json::has(item, "equ_true"))
        return std::nullopt;
    return json::integer(item, "equ_true", 0);
}

// Gives an empty node when the list has no free slot; the callers then add one with newSlot.
ui::Node firstFree(const ui::Node& list)
{
    for (const ui::Node& s : list.children())
        if (s.name() == kFree)
            return s;
    return {};
}

// The record of a carried item; an entry that is not an object counts as none.
const Json* packItem(const std::string& id)
{
    const Json* item = json::child(Data::me.Backpack, id);
    return item && item->is_object() ? item : nullptr;
}

QString packLabel(const std::string& id, const Json& item)
{
    return items::PackLabel(json::qtext(item, "name"), Data::me.Item_count(id), Data::me.Item_unit(id),
                            json::has(item, "unit"));
}

// What a double click does: the first choice the item's own look offers.
QString firstAction(const QString& id)
{
    // The item may have left the pack since its slot was drawn; type is then empty and the command
    // falls through to look.
    const Json* item = packItem(json::ss(id));
    const std::string type = item ? json::text(*item, "type") : std::string();
    // With can_eq "0" the command is "wield <id>", with can_eq "5" it is "wear <id>".
    if (type == "is_item" && json::has(*item, "can_eq"))
        return (json::text(*item, "can_eq") == "0" ? QStringLiteral("wield ") : QStringLiteral("wear ")) + id;
    if (type == "is_danyao")
        return QStringLiteral("eat ") + id;
    return QStringLiteral("look ") + id;
}

void setFrame(const ui::Node& slot, const QColor& colour) { slot.find(QStringLiteral("kuang")).set("color", colour); }

// The meridians tab keeps its own view of the items it can use.
void meridiansRemove(const QString& id)
{
    if (InIt::Script_Meridians)
        InIt::Script_Meridians->Remove_Item(id);
}

void meridiansCount(const QString& id, const QString& name, std::int64_t count)
{
    if (InIt::Script_Meridians)
        InIt::Script_Meridians->Set_Item_Count(id, name, static_cast<long long>(count));
}

} // namespace

// A missing grid or template is logged and construction goes on; the grids then stop growing at
// the first clone that fails.
Backpack::Backpack(const ui::Node& component)
{
    mBackPack = component.find(QStringLiteral("backpack"));
    for (int k = 0; k < 9; ++k)
        equipment[k] = mBackPack.find(QString::fromLatin1(kLocations[k].path));
    mBackPackList = mBackPack.find(QStringLiteral("list/Viewport/Content"));
    mBackPackItem = mBackPack.find(QStringLiteral("list/Viewport/item"));
    mBackPackText = mBackPack.find(QStringLiteral("text"));
    mBackPackButs = mBackPack.find(QStringLiteral("buts"));
    mStore = component.find(QStringLiteral("store"));
    mStoreList = mStore.find(QStringLiteral("list/Viewport/Content"));
    mStoreItem = mStore.find(QStringLiteral("list/Viewport/item"));
    mStoreText = mStore.find(QStringLiteral("text"));
    mStoreButs = mStore.find(QStringLiteral("buts"));
    if (!mBackPackList || !mBackPackItem || !mStoreList || !mStoreItem)
        qCWarning(lcCharacter) << "backpack or warehouse lacks its grid or slot template";
    wire();
    registerHandlers();
}

void Backpack::wire()
{
    // Starts with nothing worn, so a click lists what could go there. The pack is read at the
    // click, not here. wearing changes the click to a look at the item, and Equipment_Items brings
    // this one back when the item comes off.
    for (int k = 0; k < 9; ++k)
        equipment[k].setClick([this, k] { Equ_Class(QString::number(k), Data::me.Backpack); });
    mStore.find(QStringLiteral("close")).setClick([this] { show(mStore, false); });
    mBackPack.find(QStringLiteral("close")).setClick([this] { Close(); });
    for (ui::Node t : mStoreButs.children()) {
        const QString type = items::ClassOf(t.name());
        t.setToggleOn([this, type] { Warehouse_type(type); });
    }
    mBackPack.find(QStringLiteral("items/mystore")).setClick([this] {
        // The contents are requested once. Afterwards onAddStore and onRemoveStore keep
        // Data::me.Warehouse current, so the panel can be drawn from it without asking the server.
        if (!Data::me.Is_mystore) {
            Main::Send(QStringLiteral("mystore")); // the "cangku" reply opens it
            return;
        }
        Warehouse_type(QStringLiteral("all"));
        showStore();
    });
    mBackPack.find(QStringLiteral("items/sellall")).setClick([] { Main::Send(QStringLiteral("sellall")); });
    mBackPack.find(QStringLiteral("items/sort")).setClick([this] {
        Sort_Data(Data::me.Backpack, QStringLiteral("pack"));
        redraw(Click_Type); // the tab shown stays shown, now in order
    });
    for (ui::Node t : mBackPackButs.children()) {
        const QString type = items::ClassOf(t.name());
        t.setToggleOn([this, type] {
            // Set ahead of redraw because refreshSlot reads Click_Type, not the type handed to
            // fill, when it decides on an item that was taken off.
            Click_Type = type;
            redraw(type);
        });
    }
}

void Backpack::registerHandlers()
{
    // add_item and remove_item are registered twice each; the third field tells the pack's
    // messages from the warehouse's.
    mHandlers.Add(this, {
        {"add_item", &Backpack::onAddPack, "pack"},
        {"add_item", &Backpack::onAddStore, "cangku"},
        {"remove_item", &Backpack::onRemovePack, "pack"},
        {"remove_item", &Backpack::onRemoveStore, "cangku"},
        {"reset_item", &Backpack::onResetItem},
        {"cangku", &Backpack::onCangku},
        {"eq", &Backpack::onEq},
        {"uneq", &Backpack::onUneq},
    });
}

// ---- layout and slots

void Backpack::The_Layout()
{
    // Both grids take their columns and cell size from the width of the backpack's list box, so
    // their slots look alike. mCell is remembered for slots cloned later.
    const ui::Node view = mBackPackList.parent().parent(); // the list box the grid scrolls in
    const items::GridCells g = items::LayoutFor(view ? view.size().width() : 0);
    mCell = QSizeF(g.cell, g.cell);
    for (const ui::Node& grid : {mBackPackList, mStoreList}) {
        grid.set("columns", g.columns);
        grid.set("columnSpacing", g.hSpacing);
        grid.set("rowSpacing", g.vSpacing);
        for (const ui::Node& slot : grid.children())
            slot.setSize(mCell);
    }
}

ui::Node Backpack::newSlot(const ui::Node& templ, const ui::Node& list)
{
    ui::Node slot = ui::clone(templ, list);
    if (!slot)
        return slot;
    ++mClones;
    slot.setName(kFree);
    // mCell is empty until The_Layout has run; until then a clone keeps the template's size, and
    // The_Layout resizes it afterwards.
    if (!mCell.isEmpty())
        slot.setSize(mCell);
    return slot;
}

// Brings the list to k slots, a negative k counting as zero. With 30 slots and k 25, five are
// destroyed from the front whatever they hold, so callers must reset the remaining slots and draw
// the items again, as both do.
void Backpack::resizeGrid(const ui::Node& list, const ui::Node& templ, int k)
{
    k = std::max(0, k);
    for (int n = list.childCount(); n < k; ++n)
        if (!newSlot(templ, list))
            break;
    for (int surplus = list.childCount() - k; surplus > 0; --surplus)
        list.child(0).destroy();
}

// Makes k slots and turns them all into free ones, dropping old names, clicks and marks. Items are
// missing from the grid until fill has run.
void Backpack::Backpack_Generate_item(int k)
{
    resizeGrid(mBackPackList, mBackPackItem, k);
    const QColor empty = items::EmptyColor();
    for (ui::Node slot : mBackPackList.children()) {
        slot.setActive(true);
        slot.setName(kFree);
        slot.find(QStringLiteral("Text")).setText(QString());
        slot.clearClicks();
        show(slot.find(QStringLiteral("suo")), false);
        show(slot.find(QStringLiteral("jianding")), false);
        setFrame(slot, empty);
    }
    mBackPackText.setText(QStringLiteral("你的背包上限是：") + QString::number(Data::me.Get_Pack_count()) + QLatin1Char('/')
                          + QString::number(k));
}

void Backpack::capacity()
{
    mBackPackText.setText(QStringLiteral("你的背包上限是：") + QString::number(Data::me.Get_Pack_count()) + QLatin1Char('/')
                          + QString::number(Data::me.Max_pack_count));
}

void Backpack::setMarks(const ui::Node& slot, const Json& item)
{
    show(slot.find(QStringLiteral("suo")), isOne(item, "is_locking"));
    show(slot.find(QStringLiteral("jianding")), isOne(item, "is_jianding"));
}

// Moving the slot to the end closes the gap, so the items stay together at the front and the free
// slots follow them.
void Backpack::freeSlot(ui::Node slot)
{
    slot.find(QStringLiteral("Text")).setText(QString());
    show(slot.find(QStringLiteral("suo")), false);
    show(slot.find(QStringLiteral("jianding")), false);
    slot.setName(kFree);
    slot.clearClicks();
    slot.setAsLastSibling();
    setFrame(slot, items::EmptyColor());
}

// ---- filling

void Backpack::Sort_Data(const Json& pack, const QString& type)
{
    if (type == QStringLiteral("pack"))
        Data::me.Backpack = items::SortPack(pack);
}

// Quest items are left out of "all"; they appear under their own type and under the tab "0". Other
// items match "all" or the tab equal to their type.
bool Backpack::listedUnder(const Json& item, const QString& type) const
{
    const std::string t = json::text(item, "type");
    if (type == QStringLiteral("all"))
        return t != "is_quest";
    return qs(t) == type || (t == "is_quest" && type == QStringLiteral("0"));
}

// Applies the same test as fill, so redraw can make enough slots beforehand. Keep the two alike,
// or refreshSlot has to add slots one at a time.
int Backpack::itemsFor(const QString& type) const
{
    if (!Data::me.Backpack.is_object())
        return 0;
    int n = 0;
    for (const Json& item : Data::me.Backpack)
        if (worn(item).value_or(0) == 0 && listedUnder(item, type))
            ++n;
    return n;
}

void Backpack::Backpack_Items(const QString& type)
{
    // The pack is sorted before its first drawing only; later the sort button does it.
    if (!Data::me.is_pack_sort) {
        Data::me.is_pack_sort = true;
        Sort_Data(Data::me.Backpack, QStringLiteral("pack"));
    }
    // At the end of the frame, once the slots given up this frame are gone.
    InIt::actionlist1.Add([this, alive = std::weak_ptr<bool>(mAlive), type] {
        // The panel may have been closed or destroyed between queueing and running. The weak
        // pointer is tested first, because Shown reads a member of this object.
        if (alive.lock() && Shown())
            fill(type);
    });
}

void Backpack::fill(const QString& type)
{
    if (!Data::me.Backpack.is_object())
        return;
    // The ids are collected first, so no drawing happens while the pack is being iterated.
    std::vector<std::string> ids;
    for (auto it = Data::me.Backpack.begin(); it != Data::me.Backpack.end(); ++it)
        if (worn(it.value()).value_or(0) == 0 && listedUnder(it.value(), type))
            ids.push_back(it.key());
    for (const std::string& id : ids)
        refreshSlot(id);
    capacity();
}

void Backpack::redraw(const QString& type)
{
    const int k = Data::me.Max_pack_count;
    // The grid may exceed the pack's limit so that no listed item lacks a slot. With a limit of 30
    // and 34 items to list, 34 slots are made.
    Backpack_Generate_item(std::max(k, itemsFor(type)));
    // Backpack_Generate_item has written its slot count as the limit, "/34" in that case; capacity
    // puts the real "/30" back.
    if (k != mBackPackList.childCount())
        capacity();
    Backpack_Items(type);
}

void Backpack::Refresh_Backpack(const std::string& id)
{
    refreshSlot(id);
    capacity();
}

// Brings one slot in line with the item's record: frees it when the item is gone, relabels it when
// it is shown already, or takes a free slot for a new item. It leaves the capacity line to the
// caller, so a batch of items counts the pack once.
void Backpack::refreshSlot(const std::string& id)
{
    const QString qid = qs(id);
    const Json* item = packItem(id);
    if (ui::Node slot = Find_obj(qid, mBackPackList)) {
        if (!item) {
            freeSlot(slot);
        } else {
            // The is_locking and is_jianding marks are not touched here; onResetItem changes them
            // on a slot already drawn.
            slot.find(QStringLiteral("Text")).setRichText(packLabel(id, *item));
            setFrame(slot, items::LevelColor(json::integer(*item, "lvl", 0)));
        }
        return;
    }
    if (!item)
        return;
    // A worn item belongs to its equipment place and gets no grid slot. One taken off (equ_true 0)
    // returns only under "is_item" or "all". An item without equ_true passes under whatever tab is
    // open; fill has already filtered by tab, but ids from onAddPack have not been.
    if (const auto w = worn(*item);
        w && (*w != 0 || (Click_Type != QStringLiteral("is_item") && Click_Type != QStringLiteral("all"))))
        return;
    // A closed panel is drawn whole when it opens.
    if (Shown()) {
        ui::Node slot = firstFree(mBackPackList);
        if (!slot)
            slot = newSlot(mBackPackItem, mBackPackList);
        if (slot) {
            slot.setActive(true);
            slot.find(QStringLiteral("Text")).setRichText(packLabel(id, *item));
            setFrame(slot, items::LevelColor(json::integer(*item, "lvl", 0)));
            setMarks(slot, *item);
            slot.setName(qid);
            // Whether it was a double click is read from the slot when the click arrives, and
            // firstAction then looks at the item's current record.
            slot.setClick([slot, qid] {
                Main::Send(slot.get("doubled").toBool() ? firstAction(qid) : QStringLiteral("look ") + qid);
            });
        }
    }
}

// Takes num pieces off an item and updates the grid, the item list of the fight and the meridians
// tab. Carrying 5 with num 2 leaves 3 and relabels the slots; num 5 leaves 0, which frees the grid
// slot and destroys the fight entry.
void Backpack::Backpack_remove_Item(const Json& data)
{
    const std::string id = json::text(data, "id");
    const QString qid = qs(id);
    // Worked out before Pack_remove changes the count; afterwards num would be subtracted twice.
    const std::int64_t remaining = Data::me.Item_count(id) - json::integer(data, "num", 0);
    const ui::Node slot = Shown() ? Find_obj(qid, mBackPackList) : ui::Node();
    const ui::Node entry = InIt::fight_items && InIt::fight_items.activeInHierarchy() ? Find_obj(qid, InIt::fight_items)
                                                                                      : ui::Node();
    // Read while the record is still there, since Pack_remove may take the last piece.
    const QString name = Data::me.Item_value(id, "name");
    if (remaining <= 0)
        meridiansRemove(qid);
    else
        meridiansCount(qid, name, remaining);
    Data::me.Pack_remove(id, data);
    capacity();
    if (!Shown() && !entry)
        return;
    if (remaining <= 0) {
        if (slot)
            freeSlot(slot);
        if (entry)
            entry.destroy();
        return;
    }
    const Json* item = packItem(id);
    if (slot && item) {
        const QString unit = Data::me.Item_unit(id);
        // The count and unit go on a second line and are dropped for a single piece: 3 left shows
        // the name, then "3" with the unit; 1 left shows the name alone.
        slot.find(QStringLiteral("Text"))
            .setRichText(remaining > 1 ? name + QLatin1Char('\n') + QString::number(remaining) + unit : name);
        setFrame(slot, items::LevelColor(json::integer(*item, "lvl", 0)));
    }
    if (entry)
        entry.find(QStringLiteral("Text")).setRichText(name + QLatin1Char('*') + QString::number(remaining));
}

// Clears the grid slot of an item that has just been put on. It does nothing when the item has no
// slot, as under another tab or with the panel closed.
void Backpack::Backpack_remove_equ(const std::string& id)
{
    const QString qid = qs(id);
    for (const ui::Node& slot : mBackPackList.children())
        if (slot.name() == qid) {
            freeSlot(slot);
            capacity();
            return;
        }
}

// ---- equipment

void Backpack::Equipment_Items(const QString& str, int lk)
{
    // str changes its meaning with lk. For 0 to 8 it is the id of the item taken off that
    // location; for 9 it is JSON text, an array of {location, id} for items put on. Other values
    // just refresh the capacity line.
    if (lk >= 0 && lk <= 8) {
        ui::Node slot = equipment[lk];
        slot.find(QStringLiteral("Text")).setText(QString::fromUtf8(kLocations[lk].empty));
        slot.setClick([this, lk] { Equ_Class(QString::number(lk), Data::me.Backpack); });
        const std::string id = json::ss(str);
        if (Data::me.Backpack.is_object() && Data::me.Backpack.contains(id) && Data::me.Backpack[id].is_object())
            Data::me.Backpack[id]["equ_true"] = 0;
    } else if (lk == 9) {
        const auto list = json::parse(json::ss(str));
        if (!list || !list->is_array())
            return;
        for (const Json& e : *list) {
            if (!e.is_object())
                continue;
            // An entry without a usable location is skipped and the rest of the list still
            // applies; the check also keeps the index inside equipment's nine places.
            const auto location = json::toInt(e.value("location", Json()));
            if (!location || *location < 0 || *location > 8)
                continue;
            wearing(int(*location), json::text(e, "id"));
        }
    }
    capacity();
}

// The item leaves the grid and its name moves to the equipment place. Setting equ_true to 1 keeps
// fill and refreshSlot from drawing it in the grid again. location must be 0 to 8.
void Backpack::wearing(int location, const std::string& id)
{
    Backpack_remove_equ(id);
    const QString qid = qs(id);
    ui::Node slot = equipment[location];
    slot.find(QStringLiteral("Text")).setRichText(Data::me.Item_value(id, "name"));
    slot.setClick([qid] { Main::Send(QStringLiteral("look ") + qid); });
    if (Data::me.Backpack.is_object() && Data::me.Backpack.contains(id) && Data::me.Backpack[id].is_object())
        Data::me.Backpack[id]["equ_true"] = 1;
}

// Fills the ye2 popup with the carried equipment that fits location k. For k "3" these are items
// of type is_item with can_eq "3", and a click sends "wear <id>" and hides the popup.
void Backpack::Equ_Class(const QString& k, const Json& pack)
{
    const ui::Node list = InIt::ye2_Content;
    // Counts down so that removing a child does not shift the ones still to be visited.
    for (int i = list.childCount() - 1; i >= 0; --i)
        list.child(i).destroy();
    const QString verb = k == QStringLiteral("0") ? QStringLiteral("wield ") : QStringLiteral("wear ");
    int listed = 0;
    if (pack.is_object()) {
        for (auto it = pack.begin(); it != pack.end(); ++it) {
            const Json& item = it.value();
            if (!json::has(item, "can_eq") || !json::has(item, "type") || json::qtext(item, "can_eq") != k
                || json::text(item, "type") != "is_item")
                continue;
            ui::Node slot = ui::clone(mBackPackItem, list);
            if (!slot)
                break;
            const QString qid = qs(it.key());
            slot.setName(qid);
            slot.find(QStringLiteral("Text")).setRichText(json::qtext(item, "name"));
            setFrame(slot, items::LevelColor(json::integer(item, "lvl", 0)));
            setMarks(slot, item);
            slot.setClick([verb, qid] {
                Main::Send(verb + qid);
                show(InIt::ye2, false);
            });
            ++listed;
        }
    }
    // With nothing to offer, a notice replaces the popup, which is not opened empty.
    if (listed == 0)
        InIt::Rice(QStringLiteral("没有可用的装备！"));
    else
        show(InIt::ye2, true);
}

// ---- warehouse

void Backpack::Warehouse_Generate_item(int)
{
    // The slot count comes from the warehouse record, not from the unnamed parameter; without
    // max_num the grid becomes empty.
    resizeGrid(mStoreList, mStoreItem, int(json::integer(Data::me.Warehouse, "max_num", 0)));
    for (ui::Node slot : mStoreList.children()) {
        slot.setActive(true);
        show(slot.find(QStringLiteral("suo")), false);
        show(slot.find(QStringLiteral("jianding")), false);
        slot.setName(kFree);
        slot.find(QStringLiteral("name")).setText(QStringLiteral("空"));
        slot.clearClicks();
    }
}

// Resets the grid before looking at the list, so a missing list leaves free slots and not the
// items of the previous tab.
void Backpack::Warehouse_type(const QString& type)
{
    Warehouse_Generate_item();
    const Json* list = json::child(Data::me.Warehouse, "list");
    if (!list || !list->is_object())
        return;
    std::vector<std::string> ids;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (type == QStringLiteral("all") || json::qtext(it.value(), "type") == type)
            ids.push_back(it.key());
    for (const std::string& id : ids)
        Warehouse(id);
}

// The warehouse's counterpart of refreshSlot, reading Data::me.Warehouse. Its slots keep their
// label in the child "name", where the backpack's use "Text". A click on a taken slot sends
// "mystore get <id>".
void Backpack::Warehouse(const std::string& id)
{
    const QString qid = qs(id);
    ui::Node slot = Find_obj(qid, mStoreList);
    mStoreText.setText(QStringLiteral("数量:") + json::qtext(Data::me.Warehouse, "num") + QLatin1Char('/')
                       + json::qtext(Data::me.Warehouse, "max_num"));
    const Json* list = json::child(Data::me.Warehouse, "list");
    const Json* item = list ? json::child(*list, id) : nullptr;
    if (slot) {
        if (!item) {
            slot.find(QStringLiteral("name")).setText(QStringLiteral("空"));
            slot.setName(kFree);
            slot.clearClicks();
            slot.setAsLastSibling();
            show(slot.find(QStringLiteral("suo")), false);
            show(slot.find(QStringLiteral("jianding")), false);
            return;
        }
    } else {
        if (!item)
            return;
        slot = firstFree(mStoreList);
        if (!slot)
            slot = newSlot(mStoreItem, mStoreList);
        if (!slot)
            return;
        slot.setActive(true);
        slot.setName(qid);
        slot.setClick([qid] { Main::Send(QStringLiteral("mystore get ") + qid); });
    }
    slot.find(QStringLiteral("name"))
        .setRichText(items::StoreLabel(json::qtext(*item, "name"), json::integer(*item, "count", 0)));
    setFrame(slot, items::LevelColor(json::integer(*item, "lvl", 0)));
    setMarks(slot, *item);
}

void Backpack::showStore() { show(mStore, true); }

// ---- queries and the panel

std::int64_t Backpack::Get_Med_Count(const QString& name) const { return items::MedCount(Data::me.Backpack, name); }

QColor Backpack::Get_Lvl_Color(std::int64_t lvl) { return items::LevelColor(lvl); }

ui::Node Backpack::Find_obj(const QString& id, const ui::Node& list) { return ui::findLastChild(list, id); }

bool Backpack::Shown() const { return mBackPack.activeSelf(); }

// Always starts on the "all" tab. The panel is shown before drawing because the queued fill skips
// a hidden one. When the "all" toggle is already on, switching it on brings no change to react to,
// so redraw is called directly.
void Backpack::Open()
{
    mOpenOnArrival = false;
    Click_Type = QStringLiteral("all");
    show(mBackPack, true);
    ui::Node all = mBackPackButs.find(QStringLiteral("all"));
    if (all && !all.isOn())
        all.setOn(true); // its action redraws
    else
        redraw(QStringLiteral("all"));
}

void Backpack::Close()
{
    // Without slots, onAddPack has nothing to refresh while the panel is closed; the next Open
    // builds the grid anew.
    Main::Destroy_all(mBackPackList);
    show(mStore, false);
    show(mBackPack, false);
    Click_Type = QStringLiteral("all");
}

// ---- server messages

void Backpack::onAddPack(const Handler::Args& a)
{
    // The pack is not written here: refreshSlot takes the records from Data::me.Backpack, so the
    // new items must be in it before this handler runs. When opening was waiting for this message,
    // Open draws the whole pack and single refreshes are unnecessary.
    const Json& data = a.Value().at("data");
    if (mOpenOnArrival)
        return Open();
    // A closed panel without slots has none to refresh (it is drawn whole
    // when it opens). The capacity line once for the whole message:
    // counting the pack walks every item.
    if (Shown() || mBackPackList.childCount() > 0)
        for (auto it = data.begin(); it != data.end(); ++it)
            refreshSlot(it.key());
    capacity();
}

void Backpack::onAddStore(const Handler::Args& a)
{
    const Json& data = a.Value().at("data");
    if (!data.is_object())
        return;
    for (auto it = data.begin(); it != data.end(); ++it) {
        // Stored first, because Warehouse draws from Data::me.Warehouse and would find no record
        // otherwise.
        Data::me.Add_Warehouse(it.key(), it.value());
        Warehouse(it.key());
    }
}

void Backpack::onRemovePack(const Handler::Args& a) { Backpack_remove_Item(a.Value().at("data")); }

void Backpack::onRemoveStore(const Handler::Args& a)
{
    const Json& data = a.Value().at("data");
    const std::string id = json::text(data, "id");
    Data::me.Remove_Warehouse(id, data.value("num", Json()));
    Warehouse(id);
}

void Backpack::onResetItem(const Handler::Args& a)
{
    // Here the message itself maps item ids to changed fields, with no "data" around them. The
    // records are updated even while the panel is closed.
    for (auto it = a.Value().begin(); it != a.Value().end(); ++it) {
        Data::me.Reset_Item(it.key(), it.value());
        if (!Shown())
            continue;
        const ui::Node slot = Find_obj(qs(it.key()), mBackPackList);
        if (!slot)
            continue;
        // A field absent from the message leaves its mark as it was; one that is present sets or
        // clears it.
        for (const auto& [field, mark] : {std::pair{"is_locking", "suo"}, std::pair{"is_jianding", "jianding"}})
            if (json::has(it.value(), field))
                show(slot.find(QLatin1String(mark)), isOne(it.value(), field));
    }
}

void Backpack::onCangku(const Handler::Args&)
{
    Data::me.Is_mystore = true;
    Warehouse_type(QStringLiteral("all"));
    if (ui::Node all = mStoreButs.find(QStringLiteral("all")); all && !all.isOn()) {
        all.clearToggles(); // shown as "all" without drawing twice
        all.setOn(true);
        // clearToggles has also removed the handler set in wire, so it is attached again once the
        // toggle is on.
        all.onToggleOn([this] { Warehouse_type(QStringLiteral("all")); });
    }
    mStoreText.setText(QStringLiteral("数量:") + json::qtext(Data::me.Warehouse, "num") + QLatin1Char('/')
                       + json::qtext(Data::me.Warehouse, "max_num"));
    showStore();
}

// The list travels as text because Equipment_Items takes a string; code 9 makes it parse the list
// again.
void Backpack::onEq(const Handler::Args& a) { Equipment_Items(json::qs(a.Value().at("data").dump()), 9); }

void Backpack::onUneq(const Handler::Args& a)
{
    const Json& data = a.Value().at("data");
    if (!data.is_array())
        return;
    for (const Json& e : data) {
        const auto location = json::toInt(e.value("location", Json()));
        if (!location || *location < 0 || *location > 8)
            continue;
        const std::string id = json::text(e, "id");
        // Must come before Refresh_Backpack: it sets equ_true to 0, and while that is still 1
        // refreshSlot would treat the item as worn and not put it back in the grid.
        Equipment_Items(qs(id), int(*location));
        Refresh_Backpack(id);
    }
}
