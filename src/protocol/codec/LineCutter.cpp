#include "protocol/codec/LineCutter.h"

#include <algorithm>
#include <cstring>

namespace codec {

LineCutter::LineCutter(Mode mode, std::size_t capacity) : mMode(mode), mCapacity(capacity) {
    mBuf.reserve(capacity); // once, at full size: appends never reallocate
}

bool LineCutter::Append(std::string_view bytes) {
    if (bytes.size() > mCapacity - Held()) return false;
    if (mHead > 0 && mHead >= Held()) Compact();
    mBuf.append(bytes);
    return true;
}

void LineCutter::Compact() {
    mBuf.erase(0, mHead);
    mScan -= mHead;
    mHead = 0;
}

void LineCutter::Clear() {
    mBuf.clear();
    mHead = mScan = 0;
}

bool LineCutter::Next(std::string& line) {
    const char* base = mBuf.data();
    const std::size_t size = mBuf.size();
    std::size_t p = std::max(mScan, mHead);
    std::size_t end;  // one past the last byte of the line
    std::size_t next; // first byte held after the cut
    if (mMode == Mode::CrLf) {
        for (;;) {
            const void* cr = p < size ? std::memchr(base + p, '\r', size - p) : nullptr;
            if (!cr) {
                mScan = size;
                return false;
            }
            p = static_cast<const char*>(cr) - base;
            if (p + 1 >= size) {  // a CR as the last byte held: wait for the next read
                mScan = p;
                return false;
            }
            if (base[p + 1] == '\n') break;
            ++p;
        }
        end = p + 1;   // the CR belongs to the line
        next = p + 1;  // the LF stays held and is removed from the next line
    } else {
        const void* lf = p < size ? std::memchr(base + p, '\n', size - p) : nullptr;
        if (!lf) {
            mScan = size;
            return false;
        }
        p = static_cast<const char*>(lf) - base;
        end = p;
        next = p + 1;
    }
    line.clear();
    line.reserve(end - mHead);
    for (std::size_t q = mHead; q < end;) {
        const void* lf = std::memchr(base + q, '\n', end - q);
        std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : end;
        line.append(base + q, stop - q);
        q = stop + 1;
    }
    mHead = next;
    mScan = next;
    if (mHead == mBuf.size()) Clear();
    return true;
}

}  // namespace codec
