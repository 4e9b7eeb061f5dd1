#pragma once
// Mail in the development world: announcements for everyone and system mails
// per character with item, money, potential and experience attachments,
// claimed once, and read mail deleted on request. A mail's time (unique in
// the world) is its identity on the wire. Kept in the world's database (its
// own tables). "testmail [UID]" and "testnotice TEXT" exist only here, to
// send a test mail.
#include "Session.h"
#include "Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sandbox {

class Mail {
public:
    using Ptr = std::shared_ptr<Session>;
    Mail(Store& store, std::function<Ptr(std::int64_t)> online,
         std::function<void(const std::function<void(const Ptr&)>&)> everyone, std::function<std::int64_t()> clock);

    // "receive", "message", "testmail", "testnotice"; false for other words.
    bool command(const Ptr& s, const std::string& word, const std::string& arg);
    // Both mailboxes, at entry.
    void arrive(const Ptr& s);

    // A system mail to uid (attach: array of {"name", "obj", "count", ...});
    // its time, or 0 when there is no such character.
    std::int64_t sendSystem(std::int64_t uid, const std::string& name, const std::string& content, const Json& attach);
    std::int64_t sendNotice(const std::string& name, const std::string& content);

    // Where claimed attachments go: items into the backpack, money,
    // potential and experience into the sheet. Without them the client is
    // only told of the items.
    struct Grant {
        std::function<void(const Ptr&, const std::string& obj, std::int64_t count, const Json& record)> item;
        std::function<void(const Ptr&, const std::string& obj, std::int64_t count)> currency;
    };
    void setGrant(Grant grant) { mGrant = std::move(grant); }

private:
    void claim(const Ptr& s, const std::string& arg);
    void removeRead(const Ptr& s);
    void testMail(const Ptr& s, const std::string& arg);
    Json mailbox(std::int64_t uid, const std::string& box);
    Json boxes(std::int64_t uid);
    std::int64_t add(std::int64_t owner, const std::string& box, const std::string& name, const std::string& content,
                     const Json& attach);
    std::string grant(const Ptr& s, const Json& attach);

    Store& mStore;
    std::function<Ptr(std::int64_t)> mOnline;
    std::function<void(const std::function<void(const Ptr&)>&)> mEveryone;
    std::function<std::int64_t()> mClock;
    Grant mGrant;
};

} // namespace sandbox
