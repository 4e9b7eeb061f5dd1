#pragma once
// One simulated player of the load tool on its own thread: logs in through
// the account service and the game port, then walks and chats on a schedule,
// timing each move from the command to the world's room message.
#include "World.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace load {

using Clock = std::chrono::steady_clock;

struct Target {
    int httpPort = 0;
    int gamePort = 0;
    std::string token;
};

struct Schedule {
    Clock::time_point until;
    int moveEveryMs = 1000;
    int chatEveryMs = 10000;
};

// A connected line socket: GBK bytes, lines ending in LF (CR removed).
class LineSocket {
public:
    ~LineSocket();
    bool connect(int port);
    bool send(const std::string& bytes);
    // Waits up to timeoutMs for data; appends whole lines. False once closed.
    bool read(int timeoutMs, std::vector<std::string>& lines);
    void close();

private:
    int mFd = -1;
    std::string mBuffer;
};

class Player {
public:
    Player(int index, const sandbox::World& world, const sandbox::Place& crowdRoom, bool inCrowd);

    std::string user() const { return "load" + std::to_string(mIndex); }
    std::string phone() const;
    // An account with one named character (made when missing). Not timed.
    bool prepare(const Target& t, std::string& error);
    // Log-in through HTTP and the game port, up to the first room.
    bool logIn(const Target& t, std::string& error);
    // Walks into place: a crowd member into the crowd room, the others out of it.
    bool settle(std::string& error);
    // Walks and chats until the schedule ends; move times in mMoves.
    void play(const Schedule& s);
    void disconnect() { mSocket.close(); }

    sandbox::Place place() const { return mPlace; }
    const std::vector<double>& moveMs() const { return mMoves; }
    int errors() const { return mErrors; }
    std::string firstError() const { return mFirstError; }

private:
    bool enterGame(const Target& t, const std::string& uid, const std::string& key, std::string& error);
    // Reads until a line starts with prefix (GBK bytes), handling room messages.
    bool until(const std::string& prefix, int timeoutMs, std::string* found = nullptr);
    void take(const std::string& line);
    bool move(const std::string& dir, int timeoutMs);
    std::string nextStep();
    void fail(const std::string& what);

    int mIndex;
    const sandbox::World& mWorld;
    sandbox::Place mCrowdRoom;
    bool mInCrowd;
    LineSocket mSocket;
    sandbox::Place mPlace;
    std::string mCrowdOut; // the crowd's step out of its room (and back)
    bool mRoomSeen = false;
    std::mt19937 mRandom;
    std::vector<double> mMoves;
    int mErrors = 0;
    std::string mFirstError;
};

} // namespace load
