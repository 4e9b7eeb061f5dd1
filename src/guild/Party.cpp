/*
 * Turns guild messages into the guild window and its member, application and ranking lists. A
 * "party" message may be partial: Party_Data merges it into the record Data::me.Party and redraws
 * the fields that came with it, while Open and Guild_Changed send the whole record through the
 * same path. Member and application rows are named by id, which is how later messages find, update
 * or remove them. A smaller rank number carries more rights, and the viewer's own rank decides
 * which buttons show.
 */
#include "guild/Party.h"

#include "character/Figure.h"
#include "character/Score.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "guild/Banghui_but.h"
#include "guild/Log.h"
#include "guild/PartyRules.h"
#include "protocol/Main.h"
#include "protocol/Prompts.h"
#include "world/MainControls.h"

#include <algorithm>
#include <vector>

namespace {

void send(const QString& text) { Main::Send(text); }

QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }

// A rank that cannot be read as an integer counts as kMember.
std::int64_t rankOf(const Json& v) { return json::toInt(v).value_or(party::kMember); }

// Read from the merged record, so a new "uselv" must be stored before member rows are drawn.
std::int64_t ownRank() { return json::integer(Data::me.Party, "uselv", party::kMember); }

// The keys of a "party" message that are not copied into the record as they are.
bool mergedApart(const std::string& key)
{
    // Roles and applications are merged entry by entry, as copying them whole would replace the
    // stored lists with a partial one. The two remove keys are instructions, not state to keep.
    return key == "roles" || key == "shenqing" || key == "remove_roles" || key == "remove_shenqing";
}

} // namespace

Party::Party(const ui::Node& canvas)
{
    _Banghui = canvas.find(QStringLiteral("banghui"));
    mParty = _Banghui.find(QStringLiteral("party_top"));
    mPartyLIst = mParty.find(QStringLiteral("Viewport/Content"));
    mPartyItem = mParty.find(QStringLiteral("Viewport/item"));
    mPartyJoinText = _Banghui.find(QStringLiteral("join"));
    // This inner panel has the same node name as the window, so it is looked up from the window
    // and not from the canvas.
    mBangHui = _Banghui.find(QStringLiteral("banghui"));
    mBangHuiListMain = mBangHui.find(QStringLiteral("list"));
    mBangHuiList = mBangHuiListMain.find(QStringLiteral("Viewport/Content"));
    mBangHuiItem = mBangHuiListMain.find(QStringLiteral("Viewport/item"));
    // The applications pop-up is shared with the team's join requests, whose
    // code wires its close, accept-all and refuse-all (each presses that
    // button on every row, so both kinds of row work alike).
    const Prompts::ShenQing s = Prompts::ShenQing_Nodes();
    mShenQing = s.mShenQing;
    mShenQingList = s.mShenQingList;
    mShenQingItem = s.mShenQingItem;
    mShenQingAgree = mShenQing.find(QStringLiteral("agree"));
    mShenQingRefused = mShenQing.find(QStringLiteral("refused"));
    if (!_Banghui || !mBangHuiList || !mBangHuiItem || !mPartyLIst || !mShenQingList)
        qCWarning(lcGuild) << "guild window lacks some of its nodes";

    // Must exist before any message or hook can arrive, because Open_Bar and Destroy_all_BangHui
    // use it without a check.
    mBut = std::make_unique<Banghui_but>(mBangHuiListMain);
    Wire();
    mHandlers.Add(this, {
        {"party", &Party::OnParty},
        {"party_top", &Party::OnPartyTop},
    });
    // These three hooks capture this, which ties them to the object's lifetime.
    MainControls::panels.Guild = [this](bool inGuild) { Open(inGuild); };
    Score::Guild_Changed = [this](bool inGuild) { Guild_Changed(inGuild); };
    Figure::Hide_Guild_Lists = [this] { Hide_Join(); };
}

Party::~Party()
{
    // A hook left set would call into a destroyed Party.
    Figure::Hide_Guild_Lists = nullptr;
    Score::Guild_Changed = nullptr;
    MainControls::panels.Guild = nullptr;
}

void Party::Wire()
{
    Field("data/notice/editor").setClick([this] { Notice_Edit(true); });
    Field("data/notice/cancel").setClick([this] { Notice_Edit(false); });
    Field("data/notice/yes").setClick([this] {
        // The text is taken first, because ending the edit puts the last server notice back into
        // the input.
        const QString typed = Field("data/notice/Viewport/Content").text();
        Notice_Edit(false);
        send(QStringLiteral("banghui -g ") + party::Notice_Line(typed));
    });
    mPartyJoinText.setClick([this] { Set_Banghui_Active(PartyTop, true); });
    for (const ui::Node& panel : {mParty, _Banghui})
        if (const ui::Node close = panel.find(QStringLiteral("close")))
            close.setClick([panel] { panel.setActive(false); });
}

ui::Node Party::Field(const char* path) const
{
    return mBangHui.find(QString::fromLatin1(path));
}

void Party::OnParty(const Handler::Args& a) { Party_Data(a.Value()); }

void Party::OnPartyTop(const Handler::Args& a) { Tops(a.Value()); }

void Party::Tops(const Json& data)
{
    // The old rows go before the check, so a message that is not an array leaves the ranking
    // empty.
    Destroy_all_BangHui(PartyTop);
    if (!data.is_array())
        return;
    for (const Json& entry : data) {
        const QString name = text(entry, "name");
        ui::Node row = ui::clone(mPartyItem, mPartyLIst);
        row.setActive(true);
        row.find(QStringLiteral("name/name")).setRichText(name);
        row.find(QStringLiteral("bangzhu")).setRichText(QStringLiteral("帮主:") + text(entry, "bangzhu"));
        row.find(QStringLiteral("level")).setText(QStringLiteral("等级:") + text(entry, "lvl") + QStringLiteral("级"));
        row.find(QStringLiteral("num"))
            .setText(QStringLiteral("成员:") + text(entry, "num") + QLatin1Char('/') + text(entry, "max_num"));
        // Joining names the guild by its name, not by an id.
        row.find(QStringLiteral("join")).setClick([name] { send(QStringLiteral("banghui -j ") + name); });
    }
}

void Party::Party_Data(const Json& data)
{
    if (!data.is_object())
        return;
    // A reference, so the merge below changes the shared record itself.
    Json& record = Data::me.Party;
    if (!record.is_object())
        record = Player::DefaultParty();
    for (const auto& [key, value] : data.items())
        if (!mergedApart(key))
            record[key] = value;

    if (json::has(data, "name"))
        Field("data/name/value").setRichText(text(data, "name"));
    if (json::has(data, "level"))
        Field("data/level/value").setText(text(data, "level"));
    if (json::has(data, "uselv")) {
        const std::int64_t uselv = rankOf(data["uselv"]);
        Field("data/uselv/value").setText(Get_Uselv(uselv));
        // Ranks 2 and below may edit the notice; rank 3 already may not.
        Field("data/notice/editor").setActive(uselv < 3);
    }
    // Either number can come alone, so both are read from the merged record: a message with just
    // num 12 over a stored max_num of 50 shows 12/50.
    if (json::has(data, "num") || json::has(data, "max_num"))
        Field("data/num/value").setText(text(record, "num") + QLatin1Char('/') + text(record, "max_num"));
    if (json::has(data, "notice")) {
        const ui::Node input = Field("data/notice/Viewport/Content");
        input.setText(text(data, "notice"));
        input.set("readOnly", true);
        // Kept so that Notice_Edit can restore it when an edit ends.
        Data::gonggao = text(data, "notice");
    }
    if (json::has(data, "n_time"))
        Field("data/notice/text").setText(party::China_Time(json::integer(data, "n_time"), QStringLiteral("yyyy/MM/dd HH:mm")));
    if (json::has(data, "time"))
        Field("data/time/value").setText(party::China_Time(json::integer(data, "time"), QStringLiteral("yyyy/MM/dd")));
    // Works on the rows already drawn; those added by Merge_Roles further down take the new rank
    // from the record.
    if (json::has(data, "uselv"))
        Rank_Buttons(rankOf(data["uselv"]));
    Field("buts/exit").setClick([] { send(QStringLiteral("banghui -q")); });

    if (const Json* apps = json::child(data, "shenqing"); apps && apps->is_object()) {
        for (const auto& [id, entry] : apps->items()) {
            if (!entry.is_object())
                continue;
            Data::me.Party_Shenqing(id, entry);
            // An applicant who already has a row does not get a second one. A new row is drawn
            // from the stored entry, not from the message.
            if (!InIt::Find_obj(json::qs(id), mShenQingList))
                Add_ShenQing(json::qs(id), Data::me.Party["shenqing"][id]);
        }
        // An empty set of applications raises neither marker.
        if (!apps->empty()) {
            Field("buts/apply/k").setActive(true);
            InIt::mMainBanghui.find(QStringLiteral("a")).setActive(true);
        }
    }
    // This comes before roles are merged, so a member id in both keys is taken out and then
    // treated as new. For applications the order is the reverse, and an id in both ends up
    // removed.
    if (json::has(data, "remove_roles")) {
        const std::string id = json::text(data["remove_roles"]);
        Data::me.Remove_Party("roles", id);
        if (const ui::Node row = InIt::Find_obj(json::qs(id), mBangHuiList))
            row.destroy();
    }
    if (json::has(data, "remove_shenqing")) {
        const std::string id = json::text(data["remove_shenqing"]);
        Data::me.Remove_Party("shenqing", id);
        if (const ui::Node row = InIt::Find_obj(json::qs(id), mShenQingList))
            row.destroy();
        // The marker goes out once the record holds no application, whatever rows are on screen.
        const Json* left = json::child(Data::me.Party, "shenqing");
        if (!left || left->empty())
            Field("buts/apply/k").setActive(false);
    }
    if (const Json* roles = json::child(data, "roles"); roles && roles->is_object())
        Merge_Roles(*roles);
}

void Party::Rank_Buttons(std::int64_t uselv)
{
    const ui::Node diss = Field("buts/diss");
    const ui::Node apply = Field("buts/apply");
    const ui::Node upgrade = Field("buts/upgrade");
    // Handlers go even when the new rank gets none in return, so a lost right leaves no working
    // command behind.
    for (const ui::Node& b : {diss, apply, upgrade})
        b.clearClicks();
    diss.setActive(uselv == party::kLeader);
    if (uselv == party::kLeader)
        diss.onClick([] { send(QStringLiteral("banghui -js")); });
    // Rank 4 still handles applications; rank 5 does not.
    apply.setActive(uselv <= 4);
    if (uselv <= 4)
        apply.onClick([this] { Open_ShenQing(); });
    upgrade.setActive(uselv == party::kLeader);
    if (uselv == party::kLeader)
        upgrade.onClick([] { send(QStringLiteral("banghui -sj")); });
    // The viewer's rank decides every member's actions.
    const Json* roles = json::child(Data::me.Party, "roles");
    for (const ui::Node& row : mBangHuiList.children()) {
        // Row names are member ids, which leads back to the stored entry. A row whose entry has no
        // level keeps its buttons as they are.
        const Json* entry = roles ? json::child(*roles, json::ss(row.name())) : nullptr;
        if (entry && json::has(*entry, "level"))
            Level_but(row.find(QStringLiteral("buts")), uselv, rankOf((*entry)["level"]), row.name());
    }
}

void Party::Merge_Roles(const Json& roles)
{
    for (const auto& [key, entry] : roles.items()) {
        if (!entry.is_object())
            continue;
        const QString id = json::qs(key);
        // The record takes the entry even if no row can be drawn for it.
        Data::me.Party_Roles(key, entry);
        const ui::Node row = InIt::Find_obj(id, mBangHuiList);
        if (row) {
            // An entry for a drawn member may hold just the changed fields; the row keeps the
            // rest. Without a row, "level" is what marks an entry as a new member.
            Update_Member(row, id, entry);
        } else if (json::has(entry, "level")) {
            if (party::Drawable_Member(entry))
                Add_Member(id, entry);
            else
                qCWarning(lcGuild) << "new guild member" << id << "lacks name, sc or online; not drawn";
        }
    }
    // Sorted once after the whole batch, since any entry may have changed a rank.
    Roles_Sorting(mBangHuiList);
}

void Party::Add_Member(const QString& id, const Json& entry)
{
    ui::Node row = ui::clone(mBangHuiItem, mBangHuiList);
    // Find_obj and Rank_Buttons depend on this name.
    row.setName(id);
    // The bar must start hidden, because Open_Bar takes an active bar as already open and ignores
    // the tap.
    row.find(QStringLiteral("buts")).setActive(false);
    row.setActive(true);
    Update_Member(row, id, entry);
}

void Party::Update_Member(const ui::Node& row, const QString& id, const Json& entry)
{
    if (json::has(entry, "name"))
        row.find(QStringLiteral("k/name")).setRichText(text(entry, "name"));
    if (json::has(entry, "level")) {
        const std::int64_t level = rankOf(entry["level"]);
        row.find(QStringLiteral("k/level")).setText(Get_Uselv(level));
        row.setClick([this, row] { Open_Bar(row); });
        // Covers a change in the member's rank; a change in the viewer's rank reaches the rows
        // through Rank_Buttons.
        Level_but(row.find(QStringLiteral("buts")), ownRank(), level, id);
    }
    if (json::has(entry, "online"))
        row.find(QStringLiteral("k/online")).setRichText(party::Online_Label(json::integer(entry, "online"), Main::Now()));
    if (json::has(entry, "sc"))
        row.find(QStringLiteral("k/sc/value")).setRichText(text(entry, "sc"));
}

// The handlers keep the id and level given here, so this has to run again whenever either rank
// changes. Looking at a member is offered at every rank.
void Party::Level_but(const ui::Node& obj, std::int64_t uselv, std::int64_t level, const QString& id)
{
    obj.find(QStringLiteral("look")).setClick([id] { send(QStringLiteral("select ") + id); });
    const party::MemberActions can = party::Level_but(uselv, level);
    const ui::Node out = obj.find(QStringLiteral("out"));
    const ui::Node appoint = obj.find(QStringLiteral("appoint"));
    // A rank change can take an action away as well as give it.
    out.setActive(can.out);
    appoint.setActive(can.appoint);
    out.clearClicks();
    appoint.clearClicks();
    if (can.out)
        out.onClick([id] { send(QStringLiteral("banghui -t ") + id); });
    if (can.appoint)
        appoint.onClick([this, id, level] { Appoint(id, level); });
}

void Party::Appoint(const QString& id, std::int64_t level)
{
    InIt::cmds_to_title.setText(QStringLiteral("请选择要任命的职位"));
    InIt::cmds_to.setActive(true);
    // The chooser is shared through InIt, so buttons from its last use are cleared first.
    Main::Destroy_all(InIt::cmds_to_buts);
    // The viewer's rank is read as the chooser opens, while the member's was fixed when the button
    // was bound. The label shows the rank's name; the command carries its number.
    for (const int r : party::Appoint_Offers(ownRank(), level)) {
        ui::Node b = ui::clone(InIt::cmds_to_but, InIt::cmds_to_buts);
        b.setActive(true);
        b.setText(Get_Uselv(r));
        b.onClick([id, r] { send(QStringLiteral("banghui -r ") + id + QLatin1Char(' ') + QString::number(r)); });
    }
}

void Party::Open_Bar(const ui::Node& row)
{
    const ui::Node bar = row.find(QStringLiteral("buts"));
    if (!bar || bar.activeSelf())
        return;
    // Closes the bar that was open before, so one shows at a time. Setting obj first would make
    // this hide the new bar instead.
    mBut->ObjClose();
    mBut->obj = bar;
    bar.setActive(true);
    row.rebuildLayout();
}

void Party::Roles_Sorting(const ui::Node& objs)
{
    const QList<ui::Node> rows = objs.children();
    std::vector<int> order(rows.size());
    for (int i = 0; i < int(rows.size()); ++i)
        order[i] = i;
    // Sorts indices, not nodes. Each rank is recovered from the label on the row, so Get_Level
    // must understand every label that Get_Uselv writes there.
    party::Roles_Sorting(order, [&rows](int k) { return Get_Level(rows[k].find(QStringLiteral("k/level")).text()); });
    // Sending each row to the end in turn leaves them in the sorted order: with order 2, 0, 1, row
    // 2 goes last, then 0 behind it, then 1. The indices stay valid because rows is a list taken
    // beforehand.
    for (int k : order)
        rows[k].setAsLastSibling();
    objs.rebuildLayout();
}

void Party::Add_ShenQing(const QString& id, const Json& entry)
{
    ui::Node row = ui::clone(mShenQingItem, mShenQingList);
    row.setName(id);
    row.setActive(true);
    const ui::Node name = row.find(QStringLiteral("name/name"));
    name.setRichText(text(entry, "name"));
    name.setClick([id] { send(QStringLiteral("select ") + id); });
    // Answering only sends the command; the row stays until "remove_shenqing" names it or the list
    // is rebuilt.
    row.find(QStringLiteral("agree")).setClick([id] { send(QStringLiteral("banghui -sy ") + id); });
    row.find(QStringLiteral("refused")).setClick([id] { send(QStringLiteral("banghui -sn ") + id); });
}

void Party::Open_ShenQing()
{
    // The pop-up may hold team requests or older rows, so it is emptied and refilled from the
    // record.
    Destroy_all_BangHui(ShengQing);
    if (const Json* apps = json::child(Data::me.Party, "shenqing"); apps && apps->is_object())
        for (const auto& [id, entry] : apps->items())
            Add_ShenQing(json::qs(id), entry);
    // Opening the list counts as having seen it.
    Field("buts/apply/k").setActive(false);
    mShenQing.setActive(true);
}

void Party::Notice_Edit(bool editing)
{
    const ui::Node input = Field("data/notice/Viewport/Content");
    input.set("readOnly", !editing);
    Field("data/notice/yes").setActive(editing);
    Field("data/notice/cancel").setActive(editing);
    Field("data/notice/editor").setActive(!editing);
    if (editing)
        input.setFocus(true);
    else
        input.setText(Data::gonggao);
}

void Party::Set_Banghui_Active(TYPE_BANGHUI key, bool k)
{
    switch (key) {
    case Banghui: mBangHui.setActive(k); break;
    case ShengQing: mShenQing.setActive(k); break;
    case Join: mPartyJoinText.setActive(k); break;
    case PartyTop: mParty.setActive(k); break;
    }
}

void Party::Destroy_all_BangHui(TYPE_BANGHUI key)
{
    switch (key) {
    case Banghui:
        // The open bar belongs to one of these rows, so it is let go before they are destroyed.
        mBut->ObjClose();
        Main::Destroy_all(mBangHuiList);
        break;
    case ShengQing: Main::Destroy_all(mShenQingList); break;
    case PartyTop: Main::Destroy_all(mPartyLIst); break;
    case Join: break;
    }
}

QString Party::Get_Uselv(std::int64_t l) { return party::Get_Uselv(l); }

int Party::Get_Level(const QString& name) { return party::Get_Level(name); }

void Party::Open(bool inGuild)
{
    if (inGuild) {
        // A copy is passed because Party_Data writes to Data::me.Party while it walks through its
        // argument.
        Party_Data(Json(Data::me.Party));
        Set_Banghui_Active(PartyTop, false);
        Set_Banghui_Active(Banghui, true);
        Set_Banghui_Active(Join, false);
    } else {
        Set_Banghui_Active(Banghui, false);
        Set_Banghui_Active(Join, true);
        Set_Banghui_Active(PartyTop, true);
    }
    // Shown last, once the right panels inside have been chosen.
    _Banghui.setActive(true);
}

void Party::Guild_Changed(bool inGuild)
{
    if (!inGuild) {
        // Without this, members of the guild just left would stay among those of the next, as
        // Merge_Roles does not remove rows.
        Destroy_all_BangHui(Banghui);
        Set_Banghui_Active(Banghui, false);
        Set_Banghui_Active(Join, true);
        Set_Banghui_Active(PartyTop, false);
        return;
    }
    // Refreshes the panels but, unlike Open, does not bring up the window itself. The record is
    // copied here for the same reason as there.
    Party_Data(Json(Data::me.Party));
    Set_Banghui_Active(PartyTop, false);
    Set_Banghui_Active(Banghui, true);
    Set_Banghui_Active(Join, false);
}

void Party::Hide_Join()
{
    Set_Banghui_Active(Join, false);
    Set_Banghui_Active(PartyTop, false);
}
