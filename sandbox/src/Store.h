#pragma once
// The world's state in SQLite: accounts, phone codes, characters and where
// they stand. Safe to use from several threads (one connection, one lock).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sandbox {

struct Place;

struct Account {
    std::int64_t id = 0;
    std::string user;
    std::string phone; // "0" when none is bound
};

struct Character {
    std::int64_t uid = 0;
    std::int64_t account = 0;
    std::string server; // name of the game server it lives on
    std::string name;   // empty until the character is named in the game
    std::string gender; // "男性" / "女性"
    std::string head;
    std::string area;
    int x = 0;
    int y = 0;
};

class Store {
public:
    ~Store();
    bool open(const std::string& path, std::string& error);

    // Accounts. Passwords arrive as the client's digests and are kept salted
    // and hashed again.
    bool createAccount(const std::string& user, const std::string& digest, const std::string& phone);
    std::optional<Account> account(const std::string& user);
    std::optional<Account> checkPassword(const std::string& user, const std::string& digest);
    void setPassword(std::int64_t account, const std::string& digest);
    void setPhone(std::int64_t account, const std::string& phone);

    // Phone codes: one key per request; a code is good once, for ten minutes.
    // A phone gets at most one code every kCodePause seconds: false (nothing
    // stored) when its last code is younger. Every code passes here, so the
    // pause holds for whatever asks for one.
    static constexpr std::int64_t kCodePause = 60;
    bool addCode(const std::string& key, const std::string& phone, const std::string& code, std::int64_t now);
    bool useCode(const std::string& key, const std::string& phone, const std::string& code, std::int64_t now);
    struct CodeCheck {
        std::string key, phone, code;
    };
    // All codes good, or none is used up.
    bool useCodes(const std::vector<CodeCheck>& codes, std::int64_t now);
    std::optional<std::string> lastCode(const std::string& phone);

    // Characters.
    std::vector<Character> characters(std::int64_t account, const std::string& server);
    std::optional<Character> character(std::int64_t uid);
    Character createCharacter(std::int64_t account, const std::string& server,
                              const std::string& area, int x, int y);
    // A fresh login key for the character; only its digest is kept.
    std::string issueKey(std::int64_t uid);
    bool checkKey(std::int64_t uid, const std::string& key);
    // Names are unique; false when the name is taken.
    bool nameCharacter(std::int64_t uid, const std::string& name, const std::string& gender, const std::string& head);
    // Many characters' places in one transaction.
    void savePositions(const std::map<std::int64_t, Place>& places);
    void moveCharacter(std::int64_t uid, std::int64_t toAccount);

    // Feature modules keep their own tables here: f(db) runs under the lock.
    template <class F>
    auto withDb(F&& f)
    {
        std::lock_guard lock(mMutex);
        return f(mDb);
    }
    // Runs a schema or statement list; false with error on failure.
    bool run(const char* sql, std::string& error)
    {
        std::lock_guard lock(mMutex);
        return exec(sql, &error);
    }

private:
    bool exec(const char* sql, std::string* error = nullptr);
    // Marks one unused, unexpired code used; the caller holds the lock.
    bool consumeCode(const CodeCheck& c, std::int64_t now);
    // A wrong code for key: after five the code is void. The caller holds the lock.
    void countWrongCode(const std::string& key);
    sqlite3* mDb = nullptr;
    std::mutex mMutex;
};

} // namespace sandbox
