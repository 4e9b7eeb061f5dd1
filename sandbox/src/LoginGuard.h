#pragma once
// Slows down password guessing: after kMaxFailures wrong passwords for an
// account from one client address within kWindow seconds, that address gets
// every password refused for the account for kLockout seconds. Failures are
// counted per account and address, so a guesser elsewhere cannot lock the
// owner out; unknown accounts count like known ones, so the answers never
// tell whether an account exists.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace sandbox {

class LoginGuard {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr std::int64_t kWindow = 300;
    static constexpr std::int64_t kLockout = 60;
    static constexpr std::size_t kMaxTracked = 100000; // beyond this, settled entries are forgotten

    bool locked(const std::string& user, const std::string& address, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        auto it = mState.find(key(user, address));
        return it != mState.end() && now < it->second.lockedUntil;
    }
    void failed(const std::string& user, const std::string& address, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        if (mState.size() >= kMaxTracked)
            forgetSettled(now);
        State& s = mState[key(user, address)];
        if (now - s.firstFailure > kWindow) {
            s.firstFailure = now;
            s.failures = 0;
        }
        if (++s.failures >= kMaxFailures) {
            s.lockedUntil = now + kLockout;
            s.failures = 0;
            s.firstFailure = now;
        }
    }
    void succeeded(const std::string& user, const std::string& address)
    {
        std::lock_guard lock(mMutex);
        mState.erase(key(user, address));
    }

private:
    struct State {
        int failures = 0;
        std::int64_t firstFailure = 0;
        std::int64_t lockedUntil = 0;
    };
    static std::string key(const std::string& user, const std::string& address) { return user + '\n' + address; }
    void forgetSettled(std::int64_t now)
    {
        for (auto it = mState.begin(); it != mState.end();)
            it = now >= it->second.lockedUntil && now - it->second.firstFailure > kWindow ? mState.erase(it) : std::next(it);
    }

    std::mutex mMutex;
    std::map<std::string, State> mState;
};

} // namespace sandbox
