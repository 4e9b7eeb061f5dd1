#pragma once
// The account service over HTTP: version and downloads, accounts, phone
// codes, servers and characters, announcement and the payment pages.
#include "CodeGate.h"
#include "LoginGuard.h"
#include "Published.h"
#include "Store.h"
#include "World.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace sandbox {

struct ServiceConfig {
    std::string gameAddress; // address of the open game server in the list
    int gamePort = 0;
    std::function<std::int64_t()> clock; // seconds since 1970
    // Moves the clock forward; when set, loopback clients reach it through
    // POST /sandbox/clock?advance=SECONDS (tests only).
    std::function<void(std::int64_t)> advanceClock;
    // A payment page recorded a new order for this character.
    std::function<void(std::int64_t uid)> paid;
};

class AccountService {
public:
    AccountService(Store& store, const World& world, const Published& published, ServiceConfig config);
    ~AccountService();
    // Binds addr:port (0 = a free port); returns the port or -1.
    int bind(const std::string& addr, int port);
    void run();  // serves until stop(); call on its own thread
    bool running() const;
    void stop();

    // The server list as the client reads it.
    Json serverList() const;
    // Characters belong to a server by its name, so that a changed address keeps them.
    std::string serverOf(const std::string& ip) const;

private:
    // The routes by group, each in its own function.
    void routes();
    void fileRoutes(httplib::Server& h);
    void accountRoutes(httplib::Server& h);
    void gameSceneRoutes(httplib::Server& h);
    void pageRoutes(httplib::Server& h);
    void sandboxRoutes(httplib::Server& h);
    std::int64_t now() const;
    // The server a request names: "" when known and open, else the error text.
    std::string serverError(const std::string& ip) const;
    // Answers a code request with its key, or with why no code was sent.
    void sendCode(const httplib::Request& req, httplib::Response& res, const std::string& phone);
    // The game-scene calls prove the account with the key of its logged-in character.
    std::optional<Account> byKey(const httplib::Request& req);
    // The account when user and digest match; else nullopt with the error to show.
    std::optional<Account> checkPassword(const std::string& user, const std::string& digest, const std::string& address,
                                         std::string& error);
    // Every phone code is made and sent here, within the address bound and
    // the store's pause per phone; the request key, or nullopt with the error.
    std::optional<std::string> issueCode(const std::string& phone, const std::string& address, std::string& error);
    std::unique_ptr<httplib::Server> mHttp;
    Store& mStore;
    const World& mWorld;
    const Published& mPublished;
    ServiceConfig mConfig;
    LoginGuard mGuard;
    int mListenSocket = -1; // the service's listening socket, once bound
    CodeGate mCodeGate;
    std::mutex mCodeMutex; // the gate's check and count go together
};

} // namespace sandbox
