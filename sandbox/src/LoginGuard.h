#pragma once
// Slows down password guessing: after kMaxFailures wrong passwords for an
// account within kWindow seconds, that account refuses every password for
// kLockout seconds.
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

    bool locked(const std::string& user, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        auto it = mState.find(user);
        return it != mState.end() && now < it->second.lockedUntil;
    }
    void failed(const std::string& user, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        State& s = mState[user];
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
    void succeeded(const std::string& user)
    {
        std::lock_guard lock(mMutex);
        mState.erase(user);
    }

private:
    struct State {
        int failures = 0;
        std::int64_t firstFailure = 0;
        std::int64_t lockedUntil = 0;
    };
    std::mutex mMutex;
    std::map<std::string, State> mState;
};

} // namespace sandbox
