/*
 * Receives the server's room, popup, look and chat messages through the handlers registered in the
 * constructor and draws them into the scene nodes held by InIt. Room messages go on to RoomList,
 * while the popup and the look panel are filled at once. Chat takes a longer way: each message
 * sets the ticker text and, while the window is open, adds rows to a window shared through
 * ChatRows, and one action per frame then draws the ticker, makes the rows and scrolls. The saved
 * chat log enters the same path at ChatAn, by way of SaveFile::ChatRow.
 */
#include "world/Interface.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "core/SaveFile.h"
#include "protocol/Main.h"
#include "social/Chat.h"
#include "ui/Announce.h"
#include "ui/FrameLoop.h"
#include "ui/RowWindow.h"
#include "world/ChatView.h"

#include <QDateTime>
#include <algorithm>

namespace {

QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }

// Messages of the channel "es" are labelled with their "server" field, all others with the
// channel's display name.
QString channelLabel(const Json& msg)
{
    return text(msg, "ch") == QStringLiteral("es") ? text(msg, "server") : text(msg, "pd_name");
}

// Channel "sys" or "rumor", sex "无" or icon "0": one of these is enough for a plain line without
// head picture or bubble.
bool isOneLine(const Json& msg)
{
    const QString ch = text(msg, "ch");
    return ch == QStringLiteral("sys") || ch == QStringLiteral("rumor") || text(msg, "sex") == QStringLiteral("无")
        || text(msg, "icon") == QStringLiteral("0");
}

// A JSON array given as such or as its text.
Json arrayOf(const Json& v)
{
    if (v.is_array())
        return v;
    if (v.is_string())
        if (auto parsed = json::parse(v.get<std::string>()); parsed && parsed->is_array())
            return *parsed;
    // Popup calls this before it touches the screen, so a malformed list leaves the popup as it
    // was.
    throw std::runtime_error("cmdlist is not an array");
}

// Row kinds of the chat list, one per template.
enum ChatKind { OtherBubble, OwnBubble, Stamp, OneLine };

ui::Node chatTemplate(int kind)
{
    switch (kind) {
    case OwnBubble: return InIt::liaotian_text1;
    case Stamp: return InIt::liaotian_text2;
    case OneLine: return InIt::liaotian_text3;
    default: return InIt::liaotian_text;
    }
}

} // namespace

// What has to last from a message to the end of its frame. It is held by a shared_ptr so that the
// queued action can keep a weak one and notice when the Interface is gone.
struct Interface::ChatRows {
    ChatRows()
        : rows(kChatRows, {[] { return InIt::liaotian; },
                           [](int kind) {
                               ui::Node row = ui::clone(chatTemplate(kind), InIt::liaotian);
                               row.setActive(true);
                               return row;
                           },
                           [](const ui::Node& oldest) { oldest.destroy(); }})
    {
    }
    ui::RowWindow rows;
    QString ticker; // the newest message for the ticker, shown at the end of the frame
    bool tickerWaiting = false;
    bool queued = false;
    bool scroll = false; // a row of this frame asks for the scroll to the newest
    // The frame in which the drawing action was last queued; it counts only together with queued.
    std::uint64_t frame = 0;
};

Interface::Interface()
    : mChatRows(std::make_shared<ChatRows>())
{
    mHandlers.Add(this, {
        {"room", &Interface::OnRoom},
        {"items", &Interface::OnItems},
        {"room_but", &Interface::OnRoomBut},
        {"room_item", &Interface::OnRoomItem},
        {"add_item", &Interface::OnAddItem, "room"},
        {"remove_item", &Interface::OnRemoveItem, "room"},
        {"popup", &Interface::OnPopup},
        {"do_Look", &Interface::OnDoLook},
        {"chat", &Interface::OnChat},
    });
    // This static hook captures this, which is why the destructor has to empty it: a log drawn
    // later would otherwise call into a destroyed object.
    SaveFile::ChatRow = [this](const Json& entry, const ui::Node& templ) { ChatAn(entry, templ); };
}

Interface::~Interface()
{
    SaveFile::ChatRow = nullptr;
}

void Interface::OnRoom(const Handler::Args& a) { mRoom.Room_See(a.Message()); }
void Interface::OnItems(const Handler::Args& a) { mRoom.Character_generated(a.Value()); }
void Interface::OnRoomBut(const Handler::Args& a) { mRoom.Set_Room_But(a.Value()); }
void Interface::OnRoomItem(const Handler::Args& a) { mRoom.Set_Room_Item(a.Value()); }
void Interface::OnAddItem(const Handler::Args& a) { Room_Add_Item(a.Value().at("data")); }
void Interface::OnRemoveItem(const Handler::Args& a) { mRoom.Remove_Player(text(a.Value().at("data"), "id")); }
void Interface::OnPopup(const Handler::Args& a) { Popup(a.Value()); }
void Interface::OnDoLook(const Handler::Args& a) { Do_Look(a.Value()); }
void Interface::OnChat(const Handler::Args& a) { Chat(a.Value()); }

// ---- action popup

void Interface::Ye1_Name(const QString& t) { InIt::popup_title.setRichText(t); }
void Interface::Ye1_Xin(const QString& t) { InIt::popup_text.setRichText(t); }

// The name "item" marks a button as free, and Ye1_buts_build searches for it. With nine buttons
// present and count 3, the last three are destroyed and the first six are freed, so six remain;
// with six present and count 8, two are cloned.
void Interface::Ye1_Buts_Reset(int count)
{
    const ui::Node list = InIt::popup_buts;
    const QList<ui::Node> buttons = list.children();
    for (int i = int(buttons.size()) - 1; i >= kKeptPopupButtons; --i)
        ui::Node(buttons[i]).destroy();
    for (int i = 0; i < std::min<int>(kKeptPopupButtons, int(buttons.size())); ++i) {
        ui::Node b = buttons[i];
        b.setActive(false);
        b.setName(QStringLiteral("item"));
        b.clearClicks();
    }
    while (list.childCount() < count) {
        ui::Node b = ui::clone(InIt::popup_but, list);
        // A failed clone leaves childCount unchanged, so without this exit the loop would never
        // end.
        if (!b)
            break;
        b.setName(QStringLiteral("item"));
        b.setActive(false); // shown when filled
    }
}

// Takes the first child still named "item"; giving it the command's name marks it as taken for the
// next call. When no button is free, the command is not shown.
void Interface::Ye1_buts_build(const QString& name, const QString& cmd)
{
    for (ui::Node b : InIt::popup_buts.children()) {
        if (b.name() != QStringLiteral("item"))
            continue;
        b.setActive(true);
        b.setName(name);
        b.setRichText(name);
        // The command goes out first because the reset clears or destroys this very button, and
        // with it the handler that owns cmd. Nothing captured is needed after the reset.
        b.setClick([this, cmd] {
            Main::Send(cmd);
            Ye1_Buts_Reset(0);
            InIt::popup.setActive(false);
        });
        return;
    }
}

void Interface::Popup(const Json& popup)
{
    const Json cmdlist = arrayOf(popup.at("cmdlist"));
    InIt::popup_exit.setActive(false);
    InIt::popup_shop.setActive(false);
    Ye1_Xin(text(popup, "text"));
    Ye1_Name(text(popup, "label"));
    // Sized by the raw list, before entries are checked. With eight entries of which one does not
    // parse, eight buttons exist, seven are shown and the last stays hidden.
    Ye1_Buts_Reset(int(cmdlist.size()));
    for (const Json& entry : cmdlist) {
        const std::string t = json::text(entry);
        if (!Main::IsJsonStart(t))
            continue;
        const auto cmd = json::parse(t);
        if (!cmd || !cmd->is_object())
            continue;
        Ye1_buts_build(text(*cmd, "name"), text(*cmd, "cmd"));
    }
    InIt::popup.setActive(true);
    InIt::popup.rebuildLayout();
}

// ---- look panel

namespace {

// The slider gets a fraction and the label the raw texts: 150 of 100 fills the slider to 1.0 but
// still reads "150/100". A maximum of 0 shows an empty slider instead of dividing by zero.
void setGauge(const ui::Node& gauge, const Json& look, const char* value, const char* max)
{
    const double v = double(json::integer(look, value));
    const double m = double(json::integer(look, max));
    const ui::Node slider = gauge.find(QStringLiteral("Slider"));
    slider.setValue(m == 0 ? 0.0 : std::clamp(v / m, 0.0, 1.0));
    slider.find(QStringLiteral("value")).setText(text(look, value) + QLatin1Char('/') + text(look, max));
}

} // namespace

void Interface::Do_Look(const Json& look)
{
    InIt::player_name.setRichText(text(look, "name"));
    InIt::player_xin.setRichText(text(look, "long"));
    // Without a positive icon number the head is hidden and keeps its old picture, so it must not
    // be shown again without setting a new one.
    const bool portrait = Data::Is_Value(look, "icon") && json::integer(look, "icon") > 0;
    InIt::player_head_main.setActive(portrait);
    if (portrait) {
        // Any sex other than "男性" takes its picture from the women's atlas here; chat heads differ
        // and leave the picture alone for an unknown sex.
        const bool man = text(look, "sex") == QStringLiteral("男性");
        InIt::player_head.setPicture(man ? Data::Data_men : Data::Data_women, text(look, "icon"));
    }
    setGauge(InIt::player_qi, look, "qi", "max_qi");
    setGauge(InIt::player_neili, look, "neili", "max_neili");
    Main::Destroy_all(InIt::player_buts);
    if (const Json* list = json::child(look, "cmdlist"); list && list->is_array()) {
        for (const Json& entry : *list) {
            QString name = text(entry, "name");
            // Names carry a short colour tag that rich text needs in full: "<#ff0000>" becomes
            // "<color=#ff0000>". Every "#" in the name is replaced.
            name.replace(QLatin1Char('#'), QStringLiteral("color=#"));
            Player_buts_build(name, text(entry, "cmd"));
        }
    }
    InIt::player.setActive(true);
}

void Interface::Player_buts_build(const QString& name, const QString& cmd)
{
    ui::Node b = ui::clone(InIt::player_but, InIt::player_buts);
    b.setActive(true);
    b.setRichText(name);
    b.setClick([cmd] {
        Main::Send(cmd);
        InIt::player.setActive(false);
    });
}

// ---- chat

bool Interface::ShownInChat(const Json& msg)
{
    return Data::chat_type == QStringLiteral("all") || Data::chat_type == text(msg, "ch");
}

// Queues up to two rows, a time stamp and the message. The row fillers run at the end of the
// frame, after this call has returned, so they capture their data by value.
void Interface::ChatAn(const Json& msg, const ui::Node& templ)
{
    if (!ShownInChat(msg))
        return;
    const std::int64_t t = json::integer(msg, "time") + Data::Time_D;
    ui::RowWindow& rows = mChatRows->rows;
    // With the last row at 1000, a message at 1300 gets no stamp and one at 1301 does.
    if (t - Data::Data_chat_time > kChatStampSeconds) {
        // Formatted as UTC after Data::Time_D was added, so the device's time zone does not shift
        // the text.
        const QString stamp = QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        rows.Add(Stamp, [stamp](const ui::Node& row) { row.setText(stamp); });
    }
    if (isOneLine(msg)) {
        const QString line = QStringLiteral("【") + text(msg, "pd_name") + QStringLiteral("】:") + text(msg, "content");
        rows.Add(OneLine, [line](const ui::Node& row) { row.setRichText(line); });
        // Plain lines always ask for the scroll; for bubbles the caller decides.
        mChatRows->scroll = true;
    } else {
        // templ only selects the kind and is not cloned itself; the row comes from chatTemplate
        // when it is made. An empty templ gives the other player's bubble.
        const bool own = templ && templ == InIt::liaotian_text1;
        rows.Add(own ? OwnBubble : OtherBubble, [msg](const ui::Node& row) {
            row.find(QStringLiteral("bubble/Text")).setRichText(text(msg, "content"));
            row.find(QStringLiteral("ye/pd")).setRichText(QStringLiteral("【") + channelLabel(msg) + QStringLiteral("】"));
            row.find(QStringLiteral("ye/name")).setRichText(text(msg, "name"));
            if (Data::Is_Value(msg, "title") && text(msg, "title") != QStringLiteral("0"))
                row.find(QStringLiteral("ye/title")).setActive(true);
            ui::Node head = row.find(QStringLiteral("head/head"));
            const QString uid = text(msg, "uid");
            head.setClick([uid] { Main::Send(QStringLiteral("select ") + uid); });
            const QString sex = text(msg, "sex");
            if (sex == QStringLiteral("男性"))
                head.setPicture(Data::Data_men, text(msg, "icon"));
            else if (sex == QStringLiteral("女性"))
                head.setPicture(Data::Data_women, text(msg, "icon"));
            ::Chat(row).Fit(); // the class, not Interface::Chat
        });
    }
    // Set by every row drawn, stamped or not, so the gap is measured between neighbours: messages
    // 200 seconds apart never get a stamp between them.
    Data::Data_chat_time = t;
    showChatRows();
}

void Interface::showChatRows()
{
    ChatRows& c = *mChatRows;
    const std::uint64_t frame = ui::FrameLoop::instance().frameCount();
    // Several messages in one frame share a single action. If that action has not run by a later
    // frame, the differing frame number lets a new one be queued.
    if (c.queued && c.frame == frame)
        return;
    c.queued = true;
    c.frame = frame;
    InIt::actionlist1.Add([weak = std::weak_ptr<ChatRows>(mChatRows)] {
        const auto rows = weak.lock();
        if (!rows)
            return;
        rows->queued = false;
        // Rows from the saved log arrive without a ticker text, so the ticker is rewritten only
        // when Chat has set one.
        if (std::exchange(rows->tickerWaiting, false))
            InIt::chat.setRichText(rows->ticker);
        // The rows must exist before the scroll, which rebuilds the layout and starts from the
        // position it finds there.
        rows->rows.Flush();
        if (std::exchange(rows->scroll, false))
            ChatView::ScrollToBottom(kScrollMs);
    });
}

// Gives "【channel】:content" for "sys" and "rumor", otherwise "【channel】name:content". Unlike
// isOneLine it looks at the channel alone, so a message with icon "0" still shows its name here.
QString Interface::TickerLine(const Json& msg)
{
    const QString ch = text(msg, "ch");
    if (ch == QStringLiteral("sys") || ch == QStringLiteral("rumor"))
        return QStringLiteral("【") + text(msg, "pd_name") + QStringLiteral("】:") + text(msg, "content");
    return QStringLiteral("【") + channelLabel(msg) + QStringLiteral("】") + text(msg, "name") + QLatin1Char(':')
        + text(msg, "content");
}

void Interface::Chat(const Json& msg)
{
    // The ticker shows the newest only: a burst lays out one line.
    mChatRows->ticker = TickerLine(msg);
    mChatRows->tickerWaiting = true;
    // Queued even while the chat window is closed, because the ticker is drawn by the same action.
    showChatRows();
    if (ShownInChat(msg))
        ui::announce(mChatRows->ticker);
    if (!InIt::liaotian_main.activeSelf())
        return;
    const bool own = text(msg, "uid") == Data::me.UID;
    ChatAn(msg, own ? InIt::liaotian_text1 : InIt::liaotian_text);
    if (!ShownInChat(msg))
        return; // no row was drawn: nothing new to point at
    // Measured before this message's row exists, since rows wait for the end of the frame. A
    // reader 800 units up is taken to the newest row, one 1200 up stays in place and sees the
    // badge count. A scroll already running reports 0 and is followed.
    if (ChatView::DistanceFromBottom() > kBadgeDistance)
        ChatView::CountNew();
    else
        mChatRows->scroll = true; // with the frame's rows, at its end
}
