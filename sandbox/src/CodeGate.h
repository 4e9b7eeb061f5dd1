#pragma once
// Bounds the phone codes one client address can have sent: kPerAddress within
// kWindow seconds, whatever phones it names, so that nobody floods phones from
// one place. (The pause between two codes for one phone is the store's.)
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace sandbox {

class CodeGate {
public:
    static constexpr int kPerAddress = 10;
    static constexpr std::int64_t kWindow = 600;
    static constexpr std::size_t kMaxTracked = 100000; // beyond this, finished windows are forgotten

    // True when address may have one more code sent now.
    bool open(const std::string& address, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        auto it = mState.find(address);
        return it == mState.end() || now - it->second.windowStart >= kWindow || it->second.sent < kPerAddress;
    }
    // A code was sent for address.
    void sent(const std::string& address, std::int64_t now)
    {
        std::lock_guard lock(mMutex);
        if (mState.size() >= kMaxTracked)
            for (auto it = mState.begin(); it != mState.end();)
                it = now - it->second.windowStart >= kWindow ? mState.erase(it) : std::next(it);
        State& s = mState[address];
        if (s.sent == 0 || now - s.windowStart >= kWindow)
            s = State{0, now};
        ++s.sent;
    }

private:
    struct State {
        int sent = 0;
        std::int64_t windowStart = 0;
    };
    std::mutex mMutex;
    std::map<std::string, State> mState;
};

} // namespace sandbox
