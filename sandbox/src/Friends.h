#pragma once
// Friends in the development world: requests, accept, refuse and delete,
// online state and last-seen time, private messages delivered live and kept
// as each side's history, unread counts for the ones who were away. All of
// it in the world's database (its own tables), so a restart loses nothing.
#include "Session.h"
#include "Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sandbox {

class Friends {
public:
    using Ptr = std::shared_ptr<Session>;
    // online(uid): the player's session while playing, else null.
    Friends(Store& store, std::function<Ptr(std::int64_t)> online, std::function<std::int64_t()> clock);

    // "friends ..." commands; false for any other word.
    bool command(const Ptr& s, const std::string& word, const std::string& arg);
    // The player came in or left: friends online see the change.
    void arrive(const Ptr& s);
    void leave(const Ptr& s);

    static constexpr int kMaxMessage = 50;       // history sent per friend
    static constexpr int kKeptMessages = 200;    // history kept per friend and side
    static constexpr std::size_t kMaxText = 600; // bytes of one message

private:
    void list(const Ptr& s);
    void request(const Ptr& s, const std::string& who);
    void applications(const Ptr& s);
    void answer(const Ptr& s, const std::string& id, bool yes);
    void remove(const Ptr& s, const std::string& id);
    void history(const Ptr& s, const std::string& id);
    void message(const Ptr& s, const std::string& rest);
    void clear(const Ptr& s, const std::string& arg);

    Json entry(std::int64_t uid);
    Json applicants(std::int64_t uid);
    bool linked(std::int64_t a, std::int64_t b);
    std::optional<std::int64_t> idOf(const std::string& text);
    void tellFriends(std::int64_t uid, const Json& message);
    void initSchema();

    Store& mStore;
    std::function<Ptr(std::int64_t)> mOnline;
    std::function<std::int64_t()> mClock;
};

} // namespace sandbox
