#pragma once
// The item side of the world: every character's backpack, warehouse, worn
// equipment, purse and strengthening levels, kept in the database as one
// JSON state per character (table item_state), and the sellers' limited
// stock (table item_stock). Its commands: pack, look ID (carried items),
// wield/wear/unwield/remove, mystore [get|put ID], sell, sellall, drop,
// lock, eat, shop [ID N], list SELLER, buy/duihuan N ID from SELLER,
// lj_shop [buy ID N], strengthen [LOCATION 1].
#include "CharacterState.h"
#include "Session.h"
#include "Store.h"
#include "Words.h"
#include "World.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace sandbox {

class Items {
public:
    using Ptr = std::shared_ptr<Session>;
    // items.json of the world folder: catalogue, starting kit, sellers.
    Items(Store& store, const World& world);

    // false when word is none of the item commands.
    bool command(const Ptr& s, const std::string& word, const std::string& arg);
    // Entry: the backpack's size, its contents and what is worn.
    void enter(const Ptr& s);
    // "look ID" of a carried or worn item: its popup; false when not carried.
    bool look(const Ptr& s, const std::string& id);
    // Where the balances live (yuanbao, money, canye_jifen, lj_jifen): by
    // default in this module's state; the score sheet of the world takes over.
    // set stores a new balance and tells the client ("updata").
    struct Purse {
        std::function<std::int64_t(const Ptr&, const std::string& field)> get;
        std::function<void(const Ptr&, const std::string& field, std::int64_t value)> set;
    };
    void setPurse(Purse purse) { mPurse = std::move(purse); }

    // The backpack is the one owner of the item counts. Other modules (the
    // meridians, fights, mail) count, use up and hand out pieces here; the
    // record changes and the client is told.
    std::int64_t count(const Ptr& s, const std::string& id);
    void take(const Ptr& s, const std::string& id, std::int64_t n);
    // n pieces of id: the catalogue's record when it knows id, else record.
    void give(const Ptr& s, const std::string& id, std::int64_t n, const Json& record);

    // Strengthening chance source (tests make it certain).
    void seed(std::uint32_t seed) { mRandom.seed(seed); }

private:
    using Command = CommandWord<void (Items::*)(const Ptr&, Json& state, const std::string& arg)>;
    static const Command kCommands[];

    // The stored state; a character without one gets the starting kit, stored.
    Json load(std::int64_t uid);
    void save(std::int64_t uid, const Json& state) { mStates.save(uid, state); }
    Json startState() const;
    Json record(const std::string& templateId, std::int64_t count) const;

    void pack(const Ptr& s, Json& st, const std::string& arg);
    void wield(const Ptr& s, Json& st, const std::string& arg);
    void wear(const Ptr& s, Json& st, const std::string& arg);
    void takeOff(const Ptr& s, Json& st, const std::string& arg);
    void mystore(const Ptr& s, Json& st, const std::string& arg);
    void sell(const Ptr& s, Json& st, const std::string& arg);
    void sellall(const Ptr& s, Json& st, const std::string& arg);
    void drop(const Ptr& s, Json& st, const std::string& arg);
    void lock(const Ptr& s, Json& st, const std::string& arg);
    void eat(const Ptr& s, Json& st, const std::string& arg);
    void mall(const Ptr& s, Json& st, const std::string& arg);
    void list(const Ptr& s, Json& st, const std::string& arg);
    void buy(const Ptr& s, Json& st, const std::string& arg);
    void duihuan(const Ptr& s, Json& st, const std::string& arg);
    void ljShop(const Ptr& s, Json& st, const std::string& arg);
    void strengthen(const Ptr& s, Json& st, const std::string& arg);

    void putOn(const Ptr& s, Json& st, const std::string& id, bool weapon);
    void sendShop(const Ptr& s, const Json& st, const std::string& shopKey, const std::string& seller);
    void purchase(const Ptr& s, Json& st, const std::string& shopKey, const std::string& seller,
                  const std::string& id, const std::string& quantity);
    std::int64_t stock(const std::string& shopKey, const Json& offer);
    void removeFromPack(const Ptr& s, Json& st, const std::string& id, std::int64_t num);
    void addToPack(const Ptr& s, Json& st, const std::string& id, const Json& item);
    std::int64_t balance(const Ptr& s, const Json& st, const std::string& field) const;
    void setBalance(const Ptr& s, Json& st, const std::string& field, std::int64_t value);
    Json strengthenData(const Json& st) const;
    bool sellerHere(const Ptr& s, const std::string& seller) const;

    Store& mStore;
    const World& mWorld;
    CharacterState mStates{mStore, "item_state"};
    Json mData;
    Purse mPurse;
    std::mt19937 mRandom{std::random_device{}()};
};

} // namespace sandbox
