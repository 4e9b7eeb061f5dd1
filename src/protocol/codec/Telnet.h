#pragma once
// Removes Telnet commands from the game connection's byte stream before
// lines are cut and decoded, without Qt.
//
//   codec::TelnetFilter telnet;        // one per connection
//   std::string data;
//   telnet.Feed(bytesRead, data);      // data bytes only, in order
//
// IAC IAC becomes one 0xFF data byte; IAC WILL/WONT/DO/DONT with their
// option, IAC SB ... IAC SE and the two-byte commands (GA, NOP, ...) are
// removed, also when split between reads. A connection that opens with IAC
// keeps its first line raw (OpenedWithCommand): that opening negotiation
// line is dropped whole by the connection. Only that line: a later line
// that starts with IAC IAC starts with one 0xFF data byte.
#include <string>
#include <string_view>

namespace codec {

class TelnetFilter {
public:
    void Feed(std::string_view in, std::string& out);
    // True when the first byte of the stream was IAC: the first line is the
    // opening negotiation, passed on raw.
    bool OpenedWithCommand() const { return mOpened; }

private:
    enum class State { Start, Opening, OpeningCr, Data, Iac, Option, Sub, SubIac };
    State mState = State::Start;
    bool mOpened = false;
};

}  // namespace codec
