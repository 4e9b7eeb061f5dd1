#pragma once
// The rules of the world on the game connection: the log-in handshake, the
// new-character steps, the player's commands and the residents' chatter.
#include "Chatter.h"
#include "Fights.h"
#include "Feature.h"
#include "Items.h"
#include "Friends.h"
#include "Mail.h"
#include "PositionWriter.h"
#include "Payments.h"
#include "Session.h"
#include "Sheet.h"
#include "Store.h"
#include "Words.h"
#include "World.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sandbox {

class Game {
public:
    using Ptr = std::shared_ptr<Session>;
    Game(Store& store, const World& world, std::string token, std::uint32_t chatterSeed = 1,
         std::function<std::int64_t()> clock = {});

    void onLine(const Ptr& s, const std::string& line);
    void onClose(const Ptr& s);
    std::size_t playerCount() const { return mPlayers.size(); }
    // One resident says the next line on his channel to everyone playing;
    // false when nobody listens or nobody talks.
    bool residentSpeaks();
    long long chatterWaitMs(double intervalSeconds) { return mChatter.nextWaitMs(intervalSeconds); }
    // Fights run their turns on the game's event loop.
    bool attachFights(asio::io_context& io, const FightsSetup& setup, std::string& error)
    {
        return mFights.setup(io, setup, error);
    }

    // For features (Feature.h): their command words, the players in the
    // world, moving one, the clock and the world data.
    using Extra = std::function<void(const Ptr&, const std::string& arg)>;
    void addCommand(const std::string& word, Extra fn) { mExtra[word] = std::move(fn); }
    Ptr playing(std::int64_t uid) const;
    void forEachPlaying(const std::function<void(const Ptr&)>& fn) const;
    void teleport(const Ptr& s, const Place& to);
    std::int64_t now() const { return mClock(); }
    const World& world() const { return mWorld; }
    Sheet& sheet() { return mSheet; }
    Fights& fights() { return mFights; }
    Payments& payments() { return *mPayments; }
    // The "do_Look" card of a character, online or not.
    Json lookAtCharacter(const Character& c) const;

private:
    using Command = CommandWord<void (Game::*)(const Ptr&, const std::string& arg)>;
    static const Command kCommands[];

    void account(const Ptr& s, const std::string& line);
    void token(const Ptr& s, const std::string& line);
    void naming(const Ptr& s, const std::string& line);
    void enter(const Ptr& s);
    void arrive(const Ptr& s);
    void command(const Ptr& s, const std::string& line);

    void move(const Ptr& s, const std::string& dir);
    void look(const Ptr& s, const std::string& arg);
    void select(const Ptr& s, const std::string& arg);
    void recall(const Ptr& s, const std::string& arg);
    void say(const Ptr& s, const std::string& arg);
    void greet(const Ptr& s, const std::string& arg);
    void score(const Ptr& s, const std::string& arg);
    void quest(const Ptr& s, const std::string& arg);
    void saodang(const Ptr& s, const std::string& arg);
    void who(const Ptr& s, const std::string& arg);
    void help(const Ptr& s, const std::string& arg);
    void chat(const Ptr& s, const std::string& channel, const std::string& text);
    bool scripted(const Ptr& s, const std::string& line);

    void goTo(const Ptr& s, const Place& to, const std::string& leaveText, const std::string& arriveText);
    void sendRoom(const Ptr& s, bool withWhere);
    Json items(const Ptr& viewer) const;
    Json lookAtPlayer(const Session& p) const;
    Json lookAtResident(const Resident& r) const;
    Json lookCard(const std::string& name, const std::string& longText, const std::string& sex,
                  const std::string& icon, Json cmdlist) const;
    void toRoom(const Place& p, const Ptr& except, const std::function<void(const Ptr&)>& fn);
    // Encoded lines, the same for everyone in the room.
    void toRoom(const Place& p, const Ptr& except, const std::string& lines);
    void broadcast(const Json& message);
    Json systemChat(const std::string& text) const;
    Json chatMessage(const std::string& channel, const std::string& text, const Resident& voice) const;
    Ptr playerHere(const Ptr& s, const std::string& id) const;

    Store& mStore;
    const World& mWorld;
    PositionWriter mPositions{mStore};
    std::string mToken;
    std::function<std::int64_t()> mClock;
    std::map<std::int64_t, Ptr> mPlayers; // logged in, by uid
    Chatter mChatter;
    Sheet mSheet;
    Fights mFights{mWorld, mPlayers};
    std::map<std::string, Extra> mExtra;
    std::vector<std::unique_ptr<Feature>> mFeatures;
    Payments* mPayments = nullptr; // one of mFeatures
    Items mItems;
    Friends mFriends;
    Mail mMail;
};

} // namespace sandbox
