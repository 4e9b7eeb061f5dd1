/*
 * Keeps two global atomic counters that a Ticket raises when it is made and lowers when its last
 * shared owner lets go, so taking, releasing and checking need no lock.
 */
#include "protocol/Backlog.h"

#include <atomic>

namespace {

std::atomic<std::size_t> lines{0};
std::atomic<std::size_t> bytes{0};

struct Ticket {
    explicit Ticket(std::size_t n) : size(n)
    {
        lines.fetch_add(1);
        bytes.fetch_add(n);
    }
    ~Ticket()
    {
        lines.fetch_sub(1);
        bytes.fetch_sub(size);
    }
    std::size_t size;
};

} // namespace

std::shared_ptr<const void> Backlog::Take(std::size_t n)
{
    return std::make_shared<const Ticket>(n);
}

bool Backlog::Full()
{
    // Either limit is enough, and reaching it exactly already counts as full.
    return lines.load() >= kMaxLines || bytes.load() >= kMaxBytes;
}

std::size_t Backlog::Lines() { return lines.load(); }
std::size_t Backlog::Bytes() { return bytes.load(); }
