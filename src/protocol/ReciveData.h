#pragma once
// The receive buffer of one connection: Telnet commands taken out of the
// stream, bytes read and not yet cut, and the CR LF cutter. Lines come out as
// raw bytes ending with their CR, every LF removed; decoding is the
// dispatcher's first step.
#include "protocol/codec/LineCutter.h"
#include "protocol/codec/Telnet.h"

#include <cstdint>
#include <string>
#include <string_view>

class ReciveData {
public:
    static constexpr std::size_t kBufferSize = 0x100000; // 1,048,576 bytes

    // False when the bytes would not fit: more than kBufferSize held without CR LF.
    bool Append(std::string_view bytes)
    {
        mData.clear();
        mTelnet.Feed(bytes, mData);
        return mCutter.Append(mData);
    }
    // Cuts the next complete line into rawLine; false when none is held.
    bool Get(std::string& rawLine)
    {
        if (!mCutter.Next(rawLine))
            return false;
        ++mCut;
        return true;
    }
    // True when the line last cut is the connection's opening negotiation
    // (its first line, when the stream opened with IAC): the one line whose
    // leading 0xFF is a command, not text.
    bool Opening() const { return mCut == 1 && mTelnet.OpenedWithCommand(); }
    std::size_t Held() const { return mCutter.Held(); }

private:
    codec::TelnetFilter mTelnet;
    std::string mData; // the data bytes of the last read
    std::uint64_t mCut = 0; // lines cut so far
    codec::LineCutter mCutter{codec::LineCutter::Mode::CrLf, kBufferSize};
};
