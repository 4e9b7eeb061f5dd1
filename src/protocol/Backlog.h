#pragma once
// What the receive thread has handed to the interface and the interface has
// not run yet, by count and by bytes. While it is full the connection stops
// reading, so TCP pushes back on the server; nothing is dropped.
//
//   auto ticket = Backlog::Take(line.size());   // receive thread, per line
//   queue.Add([ticket, ...] { ... });           // released with the action
//   if (Backlog::Full()) { /* read later */ }
#include <cstddef>
#include <memory>

class Backlog {
public:
    // A frame at 40 fps may show 20,000 short lines; the bytes bound the memory.
    static constexpr std::size_t kMaxLines = 20000;
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // Counts one line of `bytes` until the returned ticket is released.
    static std::shared_ptr<const void> Take(std::size_t bytes);
    static bool Full();
    static std::size_t Lines();
    static std::size_t Bytes();
};
