#pragma once
// The friends tab of the contact panel: the friend rows with their online
// state and unread markers, the row action pair (remove, chat), the private
// chat with one friend at a time, the applications in the shared list of the
// "shenqing" pop-up, and the unread file "friends". Every sub-key of the
// "friend" message is handled here.
//
// Scene use: create one Friend after InIt::Create and set InIt::Script_Friend
// to it; the contact panel's tabs and close button call Clear_Chat().
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

class ObjectPool;
class Friend_Buts;

class Friend {
public:
    Friend();
    ~Friend();
    Friend(const Friend&) = delete;
    Friend& operator=(const Friend&) = delete;

    // Rebuilds the rows from Data::me.Friends.
    void Friend_Data();
    // Creates or updates the row named id.
    void Friends_Add(const QString& id, const QString& name, const QString& gender, const QString& icon,
                     const QString& title);
    void Friends_Remove(const QString& id);
    // Appends one message to the chat view (a time-stamp line first when due).
    void Friend_Chat(const Json& msg);
    // Opens the chat with id (the row pair's "chat").
    void Open_Chat(const QString& id);
    // The chat is no longer open (another tab, the panel closed).
    void Clear_Chat() { friend_id.clear(); }

    // The unread file: true when id has unread messages.
    static bool Is_Read(const QString& id);
    static void Set_Unread(const QString& id);
    static void Remove_Unread(const QString& id);

    void InitPool();
    void Put_Buts(const ui::Node& pair);
    // The row action pair for the row of id, opened beside it.
    ui::Node Open_Buts(const QString& id);

    int max_message() const;

    QString friend_id;
    std::int64_t time = 0; // the last time-stamp shown, China time
    bool Is_Send_Shengqing = true;

    ui::Node mShenQing, mShenQingList, mShenQingItem;
    ui::Node mItemButs;
    std::unique_ptr<ObjectPool> Buts_Pool;

    static inline const QString kUnreadFile = QStringLiteral("friends");
    static constexpr int kButsMs = 300;

private:
    void OnFriend(const Handler::Args& a);
    void OnData(const Json& v);
    void OnApply(const Json& v);
    void OnRemoveSms(const Json& v);
    void OnRemove(const Json& v);
    void OnSms(const Json& v);
    void OnSmsList(const Json& v);

    bool TabShown() const;
    void ShowMarkers();
    ui::Node Row(const QString& id) const;
    void Close_View();

    QHash<QQuickItem*, std::shared_ptr<Friend_Buts>> mButs;
    Handlers mHandlers;
};
