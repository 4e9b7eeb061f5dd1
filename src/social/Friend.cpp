/*
 * Answers the "friend" message and the clicks of the friends tab. OnFriend picks a handler by
 * sub-key, and the handlers fill rows, applications and chat bubbles from the message and from
 * Data::me. A row is found again by its node name, which is the friend's id. friend_id decides
 * whether an incoming message joins the open chat or goes to the unread file and lights markers.
 * InIt's nodes must exist before a Friend is constructed, since the constructor looks its own
 * nodes up in them.
 */
#include "social/Friend.h"

#include "core/Data.h"
#include "core/Emoji.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Dispatch.h"
#include "protocol/Main.h"
#include "social/Chat.h"
#include "social/FriendText.h"
#include "social/Friend_Buts.h"
#include "ui/AccessibleItems.h"
#include "social/IdFile.h"
#include "ui/Tween.h"

#include <QDateTime>
#include <utility>

namespace {

QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }

void send(const QString& line) { Main::Send(line); }

} // namespace

Friend::Friend()
{
    mShenQing = InIt::mCanvas.find(QStringLiteral("shenqing"));
    mShenQingList = mShenQing.find(QStringLiteral("list/Viewport/Content"));
    mShenQingItem = mShenQing.find(QStringLiteral("list/Viewport/item"));
    mItemButs = InIt::friends.find(QStringLiteral("list/Viewport/item_buts"));

    const ui::Node buts = InIt::friends_buts;
    buts.find(QStringLiteral("empty")).setClick([] { send(QStringLiteral("friends -jilu -all -del")); });
    // Is_Send_Shengqing goes false here so that OnApply takes the next list as the answer to this
    // click and leaves the request marker off.
    buts.find(QStringLiteral("request")).setClick([this, buts] {
        buts.find(QStringLiteral("request/a")).setActive(false);
        send(QStringLiteral("friends -apply"));
        Is_Send_Shengqing = false;
        mShenQing.setActive(true);
    });
    // Enter sends, as the send button does.
    const ui::Node input = InIt::friends_exit.find(QStringLiteral("InputField"));
    // The button is clicked rather than the message sent from here, because Open_Chat gives that
    // button a handler holding the current friend's id.
    input.setSubmit([] { InIt::friends_exit.find(QStringLiteral("que")).click(); });
    InitPool();
    mHandlers.Add(this, {{"friend", &Friend::OnFriend}});
}

Friend::~Friend()
{
    // A fold still running would hand its pair back to a pool that is gone.
    for (const auto& buts : std::as_const(mButs))
        if (buts->Pair())
            ui::tween::stopAll(buts->Pair());
}

int Friend::max_message() const { return steps::Friend_max_message; }

void Friend::InitPool()
{
    if (mItemButs)
        Buts_Pool = std::make_unique<ObjectPool>(QStringLiteral("Froend_Buts_Pool"), mItemButs, 2);
}

void Friend::Put_Buts(const ui::Node& pair)
{
    if (Buts_Pool && pair)
        Buts_Pool->Put(pair);
}

// ---- the "friend" message, one call per sub-key

void Friend::OnFriend(const Handler::Args& a)
{
    using Fn = void (Friend::*)(const Json&);
    static const std::pair<std::string_view, Fn> kSubKeys[] = {
        {"data", &Friend::OnData},     {"apply", &Friend::OnApply}, {"remove_sms", &Friend::OnRemoveSms},
        {"remove", &Friend::OnRemove}, {"sms", &Friend::OnSms},     {"sms_list", &Friend::OnSmsList},
    };
    for (const auto& [sub, fn] : kSubKeys)
        if (a.Sub() == sub)
            return (this->*fn)(a.Prepared());
}

// The payload is not read: the rows are drawn from Data::me.Friends, which must already hold the
// new list.
void Friend::OnData(const Json&) { Friend_Data(); }

void Friend::Friend_Data()
{
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const QStringList unread = social::IdFile::Read(kUnreadFile);
    const Json& friends = Data::me.Friends;
    if (!friends.is_object())
        return;
    for (auto it = friends.begin(); it != friends.end(); ++it) {
        const Json& f = it.value();
        const QString id = json::qs(it.key());
        Friends_Add(id, text(f, "name"), text(f, "gender"), text(f, "icon"), social::FriendText::OnlineTitle(f, now));
        // The unread file outlives the login: its markers show again.
        Row(id).find(QStringLiteral("a")).setActive(unread.contains(id));
    }
}

ui::Node Friend::Row(const QString& id) const { return InIt::Find_obj(id, InIt::friends_list); }

void Friend::Friends_Add(const QString& id, const QString& name, const QString& gender, const QString& icon,
                         const QString& title)
{
    ui::Node row = Row(id);
    // The click handler is set only on creation: the id it captures stays the same for the row's
    // life, so a repeated "data" message updates head, name and title in place and makes no second
    // row.
    if (!row) {
        row = ui::clone(InIt::friends_item, InIt::friends_list);
        row.setName(id);
        row.setClick([this, id] { Open_Buts(id); });
    }
    Main::Set_head(row.find(QStringLiteral("head")), gender, icon);
    row.find(QStringLiteral("name")).setRichText(name);
    row.find(QStringLiteral("title")).setRichText(title);
    row.setActive(true);
}

void Friend::Friends_Remove(const QString& id)
{
    if (ui::Node row = Row(id))
        row.destroy();
}

ui::Node Friend::Open_Buts(const QString& id)
{
    const ui::Node row = Row(id);
    if (!Buts_Pool || !row)
        return {};
    ui::Node pair = Buts_Pool->Get();
    pair.setParent(InIt::friends);
    const QSizeF rowSize = row.size();
    // The pair's parent is the friends panel, so the point is converted from row coordinates: on a
    // row 900 wide it is (620, 18) from the row's own origin.
    pair.setPosition(row.mapToNode(InIt::friends, QPointF(rowSize.width() - 280, 18)));
    pair.setZ(10);
    pair.find(QStringLiteral("remove")).setClick([id] { send(QStringLiteral("friends -del ") + id); });
    if (Is_Read(id))
        row.find(QStringLiteral("a")).setActive(true);
    pair.find(QStringLiteral("chat")).setClick([this, id] { Open_Chat(id); });
    ui::speakAbout(pair, row.find(QStringLiteral("name"))); // "删除张三", not a bare "删除"
    // One Friend_Buts per pair node; a freed node's address may come back.
    auto& buts = mButs[pair.item()];
    // Replacing the entry destroys the previous Friend_Buts, whose destructor removes its press
    // handler, so an old handler cannot fold the new pair.
    if (!buts || buts->Pair() != pair)
        buts = std::make_shared<Friend_Buts>(this, pair);
    buts->Open();
    return pair;
}

void Friend::Open_Chat(const QString& id)
{
    Main::Destroy_all(InIt::friends_message);
    Remove_Unread(id);
    Row(id).find(QStringLiteral("a")).setActive(false);
    friend_id = id;
    const std::string key = json::ss(id);
    // History already held is replayed locally, and the server is asked only when there is no
    // array. An empty array counts as held, so it sends no request.
    if (const Json* history = json::child(Data::me.Friends_Chat, key); history && history->is_array())
        for (const Json& msg : *history)
            Friend_Chat(msg);
    else
        send(QStringLiteral("friends -all_msg ") + id);
    for (const ui::Node& n : {InIt::friends_exit, InIt::friends_text, InIt::friends_message_main, InIt::friends_remove})
        n.setActive(true);

    const Json* f = json::child(Data::me.Friends, key);
    InIt::friends_text.setRichText(social::FriendText::ChatTitle(f ? text(*f, "name") : QString()));
    InIt::friends_text.setClick([id] { send(QStringLiteral("select ") + id); });
    InIt::friends_remove.setClick([id] { send(QStringLiteral("friends -jilu -clear ") + id); });
    InIt::friends_exit.find(QStringLiteral("que")).setClick([id] {
        const ui::Node input = InIt::friends_exit.find(QStringLiteral("InputField"));
        // A line break would end the command: the message keeps its words.
        QString typed = input.text();
        // CR LF is replaced first so that it becomes one space; the single-character passes alone
        // would leave two.
        typed.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        typed.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        // The input is emptied only when Main::Send returns true; otherwise the typed text stays
        // for another try.
        if (Main::Send(QStringLiteral("friends -sms ") + id + QLatin1Char(' ') + Emoji::ToTags(typed)))
            input.setText(QString());
    });
}

void Friend::Friend_Chat(const Json& msg)
{
    // Time_D is added before both the comparison and the text, because the time member holds a
    // shifted value and StampText adds no shift of its own.
    const std::int64_t t = json::integer(msg, "time") + Data::Time_D;
    if (social::FriendText::NeedsStamp(t, time)) {
        ui::Node stamp = ui::clone(InIt::friend_message_t3, InIt::friends_message);
        stamp.setText(social::FriendText::StampText(t));
        // Moves only when a stamp is shown, so the gap runs from the last stamp and not from the
        // last message. After a stamp at 1000, a message at 1200 gets none, while one at 1400 does
        // (400 > 300), although only 200 seconds have passed since the message before it.
        time = t;
        stamp.setActive(true);
    }
    const QString sender = text(msg, "m_id");
    const bool own = sender == Data::me.UID;
    ui::Node bubble = ui::clone(own ? InIt::friend_message_t2 : InIt::friend_message_t1, InIt::friends_message);
    // A sender who is not in the friends list gives null, and the bubble then keeps the template's
    // head and name.
    const Json* who = own ? &Data::me.Score : json::child(Data::me.Friends, json::ss(sender));
    if (who) {
        Main::Set_head(bubble.find(QStringLiteral("head/head")), text(*who, "gender"), text(*who, "icon"));
        bubble.find(QStringLiteral("ye/name")).setRichText(text(*who, "name"));
    }
    bubble.find(QStringLiteral("bubble/Text")).setRichText(text(msg, "msg"));
    bubble.setActive(true);
    // Fit measures the label, so it must follow the setting of the text. The list is laid out
    // after Fit, so that scrolling to position 0, the bottom, works with the final height.
    Chat(bubble).Fit();
    InIt::friends_message.rebuildLayout();
    InIt::friends_message_main.setVerticalPosition(0);
}

// ---- applications

void Friend::OnApply(const Json& applicants)
{
    // The old rows go first, so each list replaces the one before; a payload that is not an object
    // leaves the list empty and Is_Send_Shengqing unchanged.
    Main::Destroy_all(mShenQingList);
    if (!applicants.is_object())
        return;
    for (auto it = applicants.begin(); it != applicants.end(); ++it) {
        const QString id = json::qs(it.key());
        ui::Node row = ui::clone(mShenQingItem, mShenQingList);
        row.find(QStringLiteral("name/name")).setRichText(text(it.value(), "name"));
        row.find(QStringLiteral("name/name")).setClick([id] { send(QStringLiteral("select ") + id); });
        row.find(QStringLiteral("agree")).setClick([id, row] {
            send(QStringLiteral("friends -add -yes ") + id);
            row.destroy();
        });
        row.find(QStringLiteral("refused")).setClick([id, row] {
            send(QStringLiteral("friends -add -no ") + id);
            row.destroy();
        });
        row.setActive(true);
    }
    if (applicants.empty()) {
        // An empty answer to the player's own request still answers it; the
        // next list to come is unsolicited again.
        Is_Send_Shengqing = true;
        return;
    }
    if (!InIt::contact.activeInHierarchy())
        InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(true);
    if (!TabShown())
        InIt::contact_buts.find(QStringLiteral("friend/a")).setActive(true);
    // True means the list was not asked for, so the marker lights. After a click on the request
    // button the flag is false: that list leaves the marker alone and sets the flag back, and the
    // next list with applicants lights it.
    if (Is_Send_Shengqing)
        InIt::friends_buts.find(QStringLiteral("request/a")).setActive(true);
    else
        Is_Send_Shengqing = true; // the answer to the player's own request, already shown
}

// ---- histories and messages

void Friend::OnRemoveSms(const Json& v)
{
    const QString id = json::qs(json::text(v));
    // "-all" empties the view whichever friend is open.
    if (id == QStringLiteral("-all") || id == friend_id)
        Main::Destroy_all(InIt::friends_message);
}

void Friend::OnRemove(const Json& v)
{
    const QString id = json::qs(json::text(v));
    Friends_Remove(id);
    if (id == friend_id)
        Close_View();
}

void Friend::Close_View()
{
    for (const ui::Node& n : {InIt::friends_exit, InIt::friends_text, InIt::friends_remove, InIt::friends_message_main})
        n.setActive(false);
}

bool Friend::TabShown() const { return InIt::friends.activeInHierarchy(); }

void Friend::ShowMarkers()
{
    if (!InIt::contact.activeInHierarchy())
        InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(true);
    InIt::contact_buts.find(QStringLiteral("friend/a")).setActive(true);
}

void Friend::OnSms(const Json& msg)
{
    const QString id = text(msg, "y_id");
    // Both tests are needed, since friend_id can still name a friend while the tab is hidden. With
    // the tab shown on another chat, the id is stored and only the row's marker lights; with the
    // tab hidden, ShowMarkers lights the outer ones too.
    const bool open = TabShown() && friend_id == id;
    if (open) {
        Friend_Chat(msg);
        return;
    }
    if (!TabShown())
        ShowMarkers();
    Set_Unread(id);
    if (ui::Node row = Row(id))
        row.find(QStringLiteral("a")).setActive(true);
}

void Friend::OnSmsList(const Json& ids)
{
    if (!ids.is_array() || ids.empty())
        return;
    InIt::mMainSheJiao.find(QStringLiteral("a")).setActive(true);
    InIt::contact_buts.find(QStringLiteral("friend/a")).setActive(true);
    QStringList all;
    for (const Json& id : ids)
        all << json::qs(json::text(id));
    // The file takes each id whether or not it has a row; an id without one gets its marker from
    // Friend_Data once the row exists.
    social::IdFile::AddAll(kUnreadFile, all);
    for (const QString& id : all)
        if (ui::Node row = Row(id))
            row.find(QStringLiteral("a")).setActive(true);
}

// ---- the unread file

bool Friend::Is_Read(const QString& id) { return social::IdFile::Has(kUnreadFile, id); }
void Friend::Set_Unread(const QString& id) { social::IdFile::Add(kUnreadFile, id); }
void Friend::Remove_Unread(const QString& id) { social::IdFile::Remove(kUnreadFile, id); }
