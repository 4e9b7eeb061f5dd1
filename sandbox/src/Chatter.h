#pragma once
// The talk of the world's residents on the chat channels, so that a lone
// player hears a living world: which line comes next, and when.
#include "World.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

// Reads chatter.json: channel code -> array of speakers. "rumor" and "system"
// speakers need only their lines (both are anonymous).
bool parseChatter(const Json& doc, std::vector<ChatterChannel>& out, std::string& error);

// Picks the next line: every round visits each channel once in a shuffled
// order, a random speaker there says the next of his lines. Seeded, so the
// same seed gives the same talk.
class Chatter {
public:
    struct Line {
        const ChatterChannel* channel;
        const Resident* speaker;
        const std::string* text;
    };

    Chatter(const std::vector<ChatterChannel>& channels, std::uint32_t seed);
    std::optional<Line> next();
    // A wait between interval and twice the interval, in milliseconds.
    long long nextWaitMs(double intervalSeconds);
    const Resident* resident(const std::string& uid) const;

private:
    const std::vector<ChatterChannel>& mChannels;
    std::mt19937 mRandom;
    std::vector<std::size_t> mRound; // channel indexes still to visit
    std::vector<std::vector<std::size_t>> mNextLine; // per channel, per speaker
};

} // namespace sandbox
