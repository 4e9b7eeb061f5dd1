#pragma once
// The backpack: the items carried as a grid of slots filtered by class, with
// the capacity line; the nine equipment slots and their chooser; and the
// warehouse with its own grid. It draws from the player record (Backpack and
// Warehouse sections) and sends every choice as a command; the record only
// changes here for the worn flag and the sort order.
//
// Scene use: create one Backpack on InIt::mCanvas after InIt::Create, set
// InIt::Script_Backpack; The_Layout() once when the scene starts.
//
// Slots are reused: a redraw renames and refills the slots there are and
// clones or destroys only the difference. A slot's node name is its state:
// "item" when free, else the id of the item it shows.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class Backpack {
public:
    explicit Backpack(const ui::Node& component);
    Backpack(const Backpack&) = delete;
    Backpack& operator=(const Backpack&) = delete;

    // Sizes the grid's cells from its width (once per scene).
    void The_Layout();
    // The backpack section rebuilt in sorted order (type is "pack").
    void Sort_Data(const Json& pack, const QString& type);
    // Exactly k free slots; the capacity line shows k as the limit.
    void Backpack_Generate_item(int k);
    // Fills the grid with the items of one class ("all": every item but quest
    // items) at the end of the frame.
    void Backpack_Items(const QString& type);
    // Shows, updates or frees the slot of one item.
    void Refresh_Backpack(const std::string& id);
    // {"id", "num"} of a "remove_item": pieces used up or gone.
    void Backpack_remove_Item(const Json& data);
    // Frees the slot that shows id.
    void Backpack_remove_equ(const std::string& id);
    // lk 0..8: the item str was taken off location lk; lk 9: str is the text
    // of a JSON array of {"id", "location"} put on.
    void Equipment_Items(const QString& str, int lk);
    // The chooser for location k ("0".."8") with the fitting items of pack.
    void Equ_Class(const QString& k, const Json& pack);

    // Warehouse: max_num free slots, one class, one stored item.
    void Warehouse_Generate_item(int k = 0);
    void Warehouse_type(const QString& type);
    void Warehouse(const std::string& id);

    // Pieces of the medicine name carried (the fight screen's counts).
    std::int64_t Get_Med_Count(const QString& name) const;
    static QColor Get_Lvl_Color(std::int64_t lvl);
    static ui::Node Find_obj(const QString& id, const ui::Node& list);

    // The main bar's backpack button: the grid for "all", then the panel.
    void Open();
    // Opens the panel when the next backpack contents arrive (the button was
    // pressed while the record was empty).
    void Open_On_Arrival() { mOpenOnArrival = true; }
    void Close();
    bool Shown() const;

    ui::Node mBackPack;
    std::array<ui::Node, 9> equipment;
    ui::Node mBackPackList, mBackPackItem, mBackPackText, mBackPackButs;
    ui::Node mStore, mStoreList, mStoreItem, mStoreText, mStoreButs;
    QString Click_Type = QStringLiteral("all");

    // Slots cloned since the panel was made (the redraw benchmark reads it).
    std::int64_t Clones() const { return mClones; }

private:
    void wire();
    void registerHandlers();
    void onAddPack(const Handler::Args& a);
    void onAddStore(const Handler::Args& a);
    void onRemovePack(const Handler::Args& a);
    void onRemoveStore(const Handler::Args& a);
    void onResetItem(const Handler::Args& a);
    void onCangku(const Handler::Args& a);
    void onEq(const Handler::Args& a);
    void onUneq(const Handler::Args& a);

    // A redraw of the grid for one class: as many slots as the larger of the
    // limit and the items to show, then the fill.
    void redraw(const QString& type);
    int itemsFor(const QString& type) const;
    bool listedUnder(const Json& item, const QString& type) const;
    void fill(const QString& type);
    ui::Node newSlot(const ui::Node& templ, const ui::Node& list);
    void resizeGrid(const ui::Node& list, const ui::Node& templ, int k);
    void freeSlot(ui::Node slot);
    void capacity();
    // Refresh_Backpack without the capacity line (callers of many ids set it once).
    void refreshSlot(const std::string& id);
    void showStore();
    void setMarks(const ui::Node& slot, const Json& item);
    void wearing(int location, const std::string& id);

    Handlers mHandlers;
    QSizeF mCell;
    bool mOpenOnArrival = false;
    std::int64_t mClones = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
