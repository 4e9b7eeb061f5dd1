#pragma once
// The guild window: the guilds a player without one can apply to, or the
// player's guild (its data sheet, notice, members sorted by rank with the
// actions the player's rank allows) and its applications pop-up. All guild
// data lives in Data::me.Party; "party" messages are partial updates merged
// into it (Party_Data), "party_top" is the guild list (Tops).
//
// Scene use: create one Party on InIt::mCanvas after InIt::Create and set
// InIt::Script_Party to it. The character sheet calls Guild_Changed when
// the score's "banghui" changes; the main bar's guild button calls Open.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <cstdint>
#include <memory>

class Banghui_but;

class Party {
public:
    // The views of the guild window.
    enum TYPE_BANGHUI { Banghui = 0, ShengQing = 1, Join = 2, PartyTop = 3 };

    explicit Party(const ui::Node& canvas);
    ~Party();
    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;

    // Merges a partial guild object into the record and redraws what it touches.
    void Party_Data(const Json& data);
    // Rebuilds the guild list from the "party_top" array.
    void Tops(const Json& data);
    void Set_Banghui_Active(TYPE_BANGHUI key, bool k);
    void Destroy_all_BangHui(TYPE_BANGHUI key);
    // Reorders the member rows under objs by rank, leader first.
    static void Roles_Sorting(const ui::Node& objs);
    // Sets up the action bar obj of member id (rank level) for a viewer of rank uselv.
    void Level_but(const ui::Node& obj, std::int64_t uselv, std::int64_t level, const QString& id);
    static QString Get_Uselv(std::int64_t l);
    static int Get_Level(const QString& name);

    // The main bar's guild button: the join views without a guild (the
    // button itself asks for the list), the guild view with one.
    void Open(bool inGuild);
    // The score's "banghui" changed: the views follow (the sheet has already
    // asked for the guild list and reset the record when there is none).
    void Guild_Changed(bool inGuild);
    // The character sheet's tabs hide the join views.
    void Hide_Join();

    // The appoint chooser for member id of rank level.
    void Appoint(const QString& id, std::int64_t level);
    // The applications pop-up, rebuilt from the record.
    void Open_ShenQing();

    ui::Node _Banghui, mParty, mPartyLIst, mPartyItem, mPartyJoinText;
    ui::Node mBangHui, mBangHuiList, mBangHuiItem, mBangHuiListMain;
    ui::Node mShenQing, mShenQingList, mShenQingItem, mShenQingAgree, mShenQingRefused;

private:
    void OnParty(const Handler::Args& a);
    void OnPartyTop(const Handler::Args& a);
    void Wire();
    void Notice_Edit(bool editing);
    void Add_ShenQing(const QString& id, const Json& entry);
    void Add_Member(const QString& id, const Json& entry);
    void Update_Member(const ui::Node& row, const QString& id, const Json& entry);
    void Merge_Roles(const Json& roles);
    void Rank_Buttons(std::int64_t uselv);
    ui::Node Field(const char* path) const;
    void Open_Bar(const ui::Node& row);

    std::unique_ptr<Banghui_but> mBut;
    Handlers mHandlers;
};
