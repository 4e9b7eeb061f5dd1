#pragma once
// Command line of jianghu-sandbox.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

struct Options {
    std::string dataDir;
    std::string worldDir;
    std::string bind = "127.0.0.1";
    std::string advertise; // address put into the server list; bind address when empty
    int httpPort = 8710;
    int gamePort = 1110;
    std::string token = "JIANGHU-DEV-LOGIN-TOKEN-00000001";
    bool quiet = false;
    double chatterInterval = 20; // seconds between resident chat lines (up to twice that); 0 = off
    std::uint32_t chatterSeed = 0; // 0 = a different talk each run
    // The world's clock (seconds since 1970): code lifetimes and pauses,
    // log-in lockouts, the handshake's time limit, message times. The system
    // clock when empty. Tests set it to move past those times.
    std::function<std::int64_t()> clock;
    // --step-clock: loopback clients may move the clock forward with
    // POST /sandbox/clock?advance=SECONDS (tests of a world in a child process).
    bool steppableClock = false;
    // What all game connections may have queued to send together (bytes);
    // past it the slowest readers are dropped.
    std::size_t outgoingLimit = 32 * 1024 * 1024;
    double fightTurn = 0; // seconds between two fight turns; 0 = the pace of fights.json
};

// Parses argv; on failure returns nullopt and sets error (empty error: --help).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

} // namespace sandbox
