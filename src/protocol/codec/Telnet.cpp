/*
 * Feeds each read through a state machine that appends data bytes to the output and swallows
 * Telnet commands. The state is a member and outlives the call, so a command cut in two by a read
 * boundary resumes at its next byte. One filter therefore has to see one connection's bytes in
 * order, because the very first byte decides whether the opening line is passed on raw.
 */
#include "protocol/codec/Telnet.h"

#include <algorithm>

namespace codec {
namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kSb = 0xFA;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kWill = 0xFB; // WILL, WONT, DO, DONT: 0xFB..0xFE, each with an option byte

}  // namespace

void TelnetFilter::Feed(std::string_view in, std::string& out) {
    out.reserve(out.size() + in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        // Plain data up to the next IAC goes over in one copy.
        if (mState == State::Data) {
            const std::size_t iac = std::min(in.find(static_cast<char>(kIac), i), in.size());
            out.append(in.data() + i, iac - i);
            i = iac;
            if (i == in.size())
                break;
        }
        const char ch = in[i++];
        const auto b = static_cast<unsigned char>(ch);
        switch (mState) {
        case State::Start:
            mState = b == kIac ? State::Opening : State::Data;
            mOpened = mState == State::Opening;
            if (mOpened) {
                out.push_back(ch);
                break;
            }
            [[fallthrough]];
        case State::Data:
            if (b == kIac)
                mState = State::Iac;
            else
                out.push_back(ch);
            break;
        case State::Opening:
        case State::OpeningCr:
            out.push_back(ch);
            // Only a CR directly followed by LF ends the raw line; in CR CR LF the second CR keeps
            // the state, so the LF still counts.
            if (mState == State::OpeningCr && ch == '\n')
                mState = State::Data;
            else
                mState = ch == '\r' ? State::OpeningCr : State::Opening;
            break;
        case State::Iac:
            if (b == kIac) {
                out.push_back(ch);
                mState = State::Data;
            } else if (b == kSb) {
                mState = State::Sub;
            } else if (b >= kWill) {
                // 0xFF was taken above, so b is 0xFB to 0xFE here.
                mState = State::Option;
            } else {
                mState = State::Data;
            }
            break;
        case State::Option:
            mState = State::Data;
            break;
        case State::Sub:
            if (b == kIac)
                mState = State::SubIac;
            break;
        case State::SubIac:
            // IAC IAC inside a subnegotiation returns to Sub, so an escaped 0xFF does not end it.
            mState = b == kSe ? State::Data : State::Sub;
            break;
        }
    }
}

}  // namespace codec
