#pragma once
// Telnet commands in what a client sends: a text client answers the opening
// negotiation (and may send window sizes, go-aheads, sub-negotiations) inside
// the byte stream. The reader takes them out before lines are cut, so only
// typed text reaches the game, and answers what the client offers as a small
// server does: what the world offered is taken, anything else refused, each
// option answered once so that two peers never loop.
#include <bitset>
#include <string>
#include <string_view>

namespace sandbox {

class TelnetReader {
public:
    static constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
    // The options of the opening negotiation: the world WILL these...
    static constexpr unsigned char kEcho = 1, kSga = 3;
    // ...and asks the client to DO these.
    static constexpr unsigned char kTtype = 24, kNaws = 31;

    // Appends the typed bytes of in to data and the answers to send to reply.
    void feed(std::string_view in, std::string& data, std::string& reply);

private:
    void command(unsigned char verb, unsigned char option, std::string& reply);

    enum class State { Data, Iac, Option, Sub, SubIac } mState = State::Data;
    unsigned char mVerb = 0;
    std::bitset<256> mAnswered;
};

// A typed line as the game takes it: control characters (tab, CR, NUL,
// escape, DEL and the rest) removed, so no text a player sends can carry a
// line break or a terminal control to another player.
std::string typedText(std::string_view line);

} // namespace sandbox
