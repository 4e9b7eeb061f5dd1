/*
 * Writes whole lines to standard output under one mutex, so that threads cannot mix their text,
 * unless silenced.
 */
#include "Console.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace sandbox::console {
namespace {
std::mutex gMutex;
std::atomic<bool> gQuiet{false};
} // namespace

void line(std::string_view text)
{
    if (gQuiet)
        return;
    std::lock_guard lock(gMutex);
    std::cout << text << std::endl;
}

void setQuiet(bool quiet) { gQuiet = quiet; }

} // namespace sandbox::console
