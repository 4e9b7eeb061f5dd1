#pragma once
// A development world on free loopback ports in a temporary folder, with a
// plain HTTP client and a line-based game client.
#include "Sandbox.h"
#include "World.h"

#include <asio.hpp>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jhtest {

using Json = sandbox::Json;

std::string md5(const std::string& text);
std::filesystem::path freshDir(const std::string& name);
// Quiet options for a world on free ports, keeping its state in dataDir.
sandbox::Options testOptions(const std::filesystem::path& dataDir);

struct Login {
    std::string uid;
    std::string key;
};

class GameClient {
public:
    // receiveBuffer > 0: the socket's receive buffer in bytes, set before
    // connecting (a small one makes a client that stops reading show at once).
    explicit GameClient(int port, int receiveBuffer = 0);
    // Sends text + LF (GBK).
    void send(const std::string& utf8);
    void sendRaw(const std::string& bytes);
    // The next line (UTF-8, CR LF removed), or nullopt on time-out or close.
    std::optional<std::string> line(int timeoutMs = 3000);
    // Lines until one satisfies pred (returned), or nullopt.
    std::optional<std::string> until(const std::function<bool(const std::string&)>& pred, int timeoutMs = 3000);
    // The first line starting with prefix, or nullopt.
    std::optional<std::string> untilPrefix(const std::string& prefix, int timeoutMs = 3000);
    // The next JSON line holding key (its message), skipping others.
    std::optional<Json> message(const std::string& key, int timeoutMs = 3000);
    // Looks around: the room's name, or "" when no room message came.
    std::string roomName();
    // The character's score section ("score"), or an empty object when none came.
    Json score();
    // True when the server closed the connection within the time.
    bool closedWithin(int timeoutMs = 3000);
    // The raw bytes of the first line, as it arrived.
    std::string firstRaw;
    void close();

private:
    std::optional<std::string> rawLine(int timeoutMs);
    asio::io_context mIo;
    asio::ip::tcp::socket mSocket{mIo};
    std::string mBuffer;
    bool mEof = false;
};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void restart();

    httplib::Result get(const std::string& path);
    Json getJson(const std::string& path);
    std::string code(const std::string& phone);
    // Registers user (password "secret" + user) with phone; asserts success.
    // Returns with the clock a phone's code pause later, so that the test may
    // ask for the phone's next code at once.
    void registerAccount(const std::string& user, const std::string& phone);
    std::string pass(const std::string& user) const { return md5("secret-" + user); }
    // Creates a character and logs in; the login's key for the newest character.
    Login newCharacter(const std::string& user);
    // The account's log-in answer on this world's server: its characters with fresh keys.
    Json logins(const std::string& user);
    // The account's first character in the world again (after a restart, say);
    // null when the account has none.
    std::unique_ptr<GameClient> relogin(const std::string& user);
    // A connected, handshaken client that went through naming when needed.
    std::unique_ptr<GameClient> enter(const Login& login, const std::string& name, int receiveBuffer = 0);
    // Connected client after registering user and naming the character.
    std::unique_ptr<GameClient> player(const std::string& user, const std::string& phone, const std::string& name);

    std::filesystem::path mDir;
    std::unique_ptr<sandbox::Sandbox> mSandbox;
    std::unique_ptr<httplib::Client> mHttp;
    const std::string mToken = "JIANGHU-DEV-LOGIN-TOKEN-00000001";
    double mChatterInterval = 0; // residents keep quiet unless a test wants them
    std::uint32_t mChatterSeed = 7;
    // Moves the world's clock forward; kept across restart().
    void advanceClock(std::int64_t seconds) { mShift += seconds; }

    std::function<std::int64_t()> mClock; // the world's clock before any advance; the system clock when empty
    std::atomic<std::int64_t> mShift{0};
    double mFightTurn = 0.1; // fights play out in a few seconds
    std::size_t mOutgoingLimit = 0; // of all game connections together; 0: the world's own
};

} // namespace jhtest
