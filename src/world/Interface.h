#pragma once
// The room panel's component on the main screen: the room list (RoomList),
// the action popup the server opens for a talk or a choice, the look panel
// of a character, and the rows of the chat window. It registers the handlers
// of "room", "items", "room_but", "room_item", "add_item"/"remove_item"
// (target "room"), "popup", "do_Look" and "chat" (the map's "where" empties
// the room action row) and draws the saved chat log (SaveFile::ChatRow).
//
// Scene use: create it after InIt::Create, before Main::Start.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"
#include "world/RoomList.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace ui {
class RowWindow;
}

class Interface {
public:
    Interface();
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    RoomList& Room() { return mRoom; }

    // Action popup.
    void Ye1_Name(const QString& text);
    void Ye1_Xin(const QString& text);
    // Keeps at most kKeptPopupButtons buttons, all free ("item", hidden, no
    // action), then clones until count exist.
    void Ye1_Buts_Reset(int count);
    static constexpr int kKeptPopupButtons = 6;
    // A chat row more than this many seconds after the last one gets a
    // time-stamp line first.
    static constexpr std::int64_t kChatStampSeconds = 300;
    // Fills the first free button: sends cmd, then frees the buttons and
    // closes the popup.
    void Ye1_buts_build(const QString& name, const QString& cmd);
    void Popup(const Json& popup);

    // Look panel.
    void Do_Look(const Json& look);
    void Player_buts_build(const QString& name, const QString& cmd);

    // Chat: one row for msg (drawn only for the channel shown); templ is the
    // bubble of a player's message.
    void ChatAn(const Json& msg, const ui::Node& templ);
    // The "chat" message: ticker line, and the row while the window is open.
    void Chat(const Json& msg);
    static QString TickerLine(const Json& msg);
    // The chat window shows msg's channel (all channels, or exactly that one).
    static bool ShownInChat(const Json& msg);

    void Room_Add_Item(const Json& obj) { mRoom.Room_Add_Item(obj); }

    // The chat list keeps its newest kChatRows rows (time stamps included);
    // a frame's rows are made at its end, only those that stay.
    static constexpr int kChatRows = 100;

    // Scrolled up by more than this many units, new messages raise the badge.
    static constexpr double kBadgeDistance = 1000;
    static constexpr int kScrollMs = 350;

private:
    void OnRoom(const Handler::Args& a);
    void OnItems(const Handler::Args& a);
    void OnRoomBut(const Handler::Args& a);
    void OnRoomItem(const Handler::Args& a);
    void OnAddItem(const Handler::Args& a);
    void OnRemoveItem(const Handler::Args& a);
    void OnPopup(const Handler::Args& a);
    void OnDoLook(const Handler::Args& a);
    void OnChat(const Handler::Args& a);

    struct ChatRows;
    // Shows the chat rows waiting at the end of this frame (once a frame).
    void showChatRows();

    RoomList mRoom;
    std::shared_ptr<ChatRows> mChatRows;
    Handlers mHandlers; // after mRoom: its slots go before the list they draw into
};
