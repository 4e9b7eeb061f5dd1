#pragma once
// How long entering the game takes: the launch scene marks the moment a
// character is chosen, the game screen takes the mark when it shows the first
// room and logs the time in between.
#include <chrono>
#include <cstdint>
#include <utility>

namespace EntryClock {

inline std::int64_t& chosenAt() // steady clock, ms; 0 = no entry pending
{
    static std::int64_t at = 0;
    return at;
}

inline std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void Chosen() { chosenAt() = nowMs(); }

// The milliseconds since Chosen(), once; -1 when nothing was pending.
inline std::int64_t Arrived()
{
    const std::int64_t at = std::exchange(chosenAt(), 0);
    return at ? nowMs() - at : -1;
}

} // namespace EntryClock
