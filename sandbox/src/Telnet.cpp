#include "Telnet.h"

namespace sandbox {

void TelnetReader::feed(std::string_view in, std::string& data, std::string& reply)
{
    for (const char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        switch (mState) {
        case State::Data:
            if (c == IAC)
                mState = State::Iac;
            else
                data.push_back(ch);
            break;
        case State::Iac:
            if (c == IAC) {
                data.push_back(ch); // IAC IAC: one 0xFF byte of text
                mState = State::Data;
            } else if (c >= WILL) {
                mVerb = c;
                mState = State::Option;
            } else {
                mState = c == SB ? State::Sub : State::Data; // NOP, GA, AYT, ...: nothing to do
            }
            break;
        case State::Option:
            command(mVerb, c, reply);
            mState = State::Data;
            break;
        case State::Sub: // window sizes, terminal types: read and dropped
            if (c == IAC)
                mState = State::SubIac;
            break;
        case State::SubIac:
            mState = c == SE ? State::Data : State::Sub;
            break;
        }
    }
}

void TelnetReader::command(unsigned char verb, unsigned char option, std::string& reply)
{
    const bool ours = option == kEcho || option == kSga;    // offered with WILL
    const bool asked = option == kTtype || option == kNaws; // asked for with DO
    unsigned char answer = 0;
    switch (verb) {
    case DO: answer = ours ? 0 : WONT; break;   // DO of what we offered agrees
    case DONT: answer = ours ? WONT : 0; break; // we stop; WONT of the rest is the state already
    case WILL: answer = asked ? 0 : DONT; break;
    case WONT: answer = asked ? DONT : 0; break;
    }
    if (answer == 0 || mAnswered.test(option))
        return;
    mAnswered.set(option);
    reply += static_cast<char>(IAC);
    reply += static_cast<char>(answer);
    reply += static_cast<char>(option);
}

std::string typedText(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F)
            out.push_back(ch); // GBK's second bytes are 0x40 and above: never taken for controls
    }
    return out;
}

} // namespace sandbox
