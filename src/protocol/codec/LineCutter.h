#pragma once
// Byte-level line cutter for the game connection, without Qt.
//
//   codec::LineCutter cut;                       // CR LF lines (server -> client)
//   codec::LineCutter cut(codec::LineCutter::Mode::Lf);   // LF lines (client -> server)
//   if (!cut.Append(bytes)) { /* more than Capacity() held: treat as a read failure */ }
//   std::string line;
//   while (cut.Next(line)) { ... }
//
// CrLf mode: a line is every byte up to and including the CR of the first
// CR LF; the LF stays held and every LF is removed from the line handed out,
// so a line ends with its CR and holds no LF. A CR LF alone yields "\r".
// Lf mode: a line is every byte before the LF (a CR before it stays).
// Lines come out as raw bytes, to be tested (the handshake questions) before
// decoding with codec::FromGbk.
//
// Cutting is linear in the bytes received: the scan resumes where the last
// one stopped, and consumed bytes are dropped only once they outweigh the
// bytes still held.
#include <cstddef>
#include <string>
#include <string_view>

namespace codec {

class LineCutter {
public:
    enum class Mode { CrLf, Lf };
    static constexpr std::size_t kDefaultCapacity = 0x100000;  // 1,048,576 bytes

    explicit LineCutter(Mode mode = Mode::CrLf, std::size_t capacity = kDefaultCapacity);

    // Holds the bytes for cutting. False (and nothing appended) when the held
    // bytes would exceed the capacity.
    bool Append(std::string_view bytes);
    // Cuts the next complete line into `line`; false when none is held.
    bool Next(std::string& line);

    std::size_t Held() const { return mBuf.size() - mHead; }
    std::size_t Capacity() const { return mCapacity; }
    void Clear();

private:
    void Compact();

    Mode mMode;
    std::size_t mCapacity;
    std::string mBuf;
    std::size_t mHead = 0;  // first held byte
    std::size_t mScan = 0;  // where the next search for a terminator starts
};

}  // namespace codec
