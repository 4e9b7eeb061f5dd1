/*
 * Turns the argument list into an Options value in one pass from left to right, then checks what
 * must hold for the whole. The three number parsers write their result only on success, straight
 * into the field concerned. A repeated option overrides the earlier one, and the first bad
 * argument ends the parse with its message in error.
 */
#include "Options.h"

#include <charconv>

#ifndef JH_SANDBOX_WORLD_DIR
// Used when the build defines no directory; being relative, it depends on the directory the
// program is started in.
#define JH_SANDBOX_WORLD_DIR "world"
#endif

namespace sandbox {
namespace {

// The whole text must be a number from 0 to 65535. Comparing end with the end of the text rejects
// "80x", and from_chars itself refuses an empty text, a leading blank or a plus sign.
bool parsePort(const std::string& text, int& port)
{
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return false;
    port = value;
    return true;
}

bool parseInterval(const std::string& text, double& seconds)
{
    double value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range is tested in the positive and then negated so that "nan", which from_chars
    // accepts, fails as well. "0.5" and "1e3" both pass.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 86400))
        return false;
    seconds = value;
    return true;
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails, as does anything above
// 4294967295.
bool parseSeed(const std::string& text, std::uint32_t& seed)
{
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    seed = value;
    return true;
}

} // namespace

std::string usage()
{
    // The defaults are written out by hand here and also set in Options or by the world directory
    // macro; change both together.
    return "usage: jianghu-sandbox --data DIR [--http PORT] [--game PORT] [--bind ADDR]\n"
           "                      [--advertise ADDR] [--token TOKEN] [--world DIR] [--quiet]\n"
           "                      [--chatter-interval SECONDS] [--chatter-seed N] [--fight-turn SECONDS]\n"
           "                      [--step-clock]\n"
           "  --data DIR       state of the world (SQLite) and the published files\n"
           "  --http PORT      account service port (default 8710, 0 = any free port)\n"
           "  --game PORT      game server port (default 1110, 0 = any free port)\n"
           "  --bind ADDR      listen address (default 127.0.0.1)\n"
           "  --advertise ADDR game server address in the server list (default: the bind address)\n"
           "  --token TOKEN    login token of the game handshake (32 ASCII characters)\n"
           "  --world DIR      world data (default: the source tree's sandbox/world)\n"
           "  --chatter-interval SECONDS\n"
           "                   residents talk on the chat channels every SECONDS to twice\n"
           "                   that (default 20, decimals allowed, 0 = off)\n"
           "  --chatter-seed N the same N gives the same talk (default: random)\n"
           "  --fight-turn SECONDS\n"
           "                   time between two turns of a fight (default: world/fights.json)\n"
           "  --quiet          no log lines (phone codes, new characters, errors)\n"
           "  --step-clock     loopback clients may move the world's clock forward:\n"
           "                   POST /sandbox/clock?advance=SECONDS (for tests)\n";
}

// Parsing starts at element 0, so args must not contain the program's name.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    o.worldDir = JH_SANDBOX_WORLD_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop doesn't read it again as an option. Whatever
        // follows is taken, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help ends the parse at once, before the check for --data. The empty error is how the
        // caller tells it from a failure.
        if (a == "--help" || a == "-h") {
            error.clear();
            return std::nullopt;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--step-clock") {
            o.steppableClock = true;
        } else if (a == "--data" || a == "--world" || a == "--bind" || a == "--advertise" || a == "--token") {
            if (!value(v))
                return std::nullopt;
            // The reference a was bound before value() moved i, so it still names the option and
            // not its value.
            if (a == "--data") o.dataDir = v;
            else if (a == "--world") o.worldDir = v;
            else if (a == "--bind") o.bind = v;
            else if (a == "--advertise") o.advertise = v;
            else o.token = v;
        } else if (a == "--http" || a == "--game") {
            if (!value(v))
                return std::nullopt;
            // The conditional yields the field itself, not a copy, so parsePort writes directly
            // into the chosen port.
            if (!parsePort(v, a == "--http" ? o.httpPort : o.gamePort)) {
                error = a + ": not a port: " + v;
                return std::nullopt;
            }
        } else if (a == "--chatter-interval") {
            if (!value(v))
                return std::nullopt;
            if (!parseInterval(v, o.chatterInterval)) {
                error = a + ": not a number of seconds from 0 to 86400: " + v;
                return std::nullopt;
            }
        } else if (a == "--fight-turn") {
            if (!value(v))
                return std::nullopt;
            if (!parseInterval(v, o.fightTurn)) {
                error = a + ": not a number of seconds from 0 to 86400: " + v;
                return std::nullopt;
            }
        } else if (a == "--chatter-seed") {
            if (!value(v))
                return std::nullopt;
            if (!parseSeed(v, o.chatterSeed)) {
                error = a + ": not a number: " + v;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop because options may come in any order; an empty value given to --data
    // is refused here too.
    if (o.dataDir.empty()) {
        error = "--data DIR is required";
        return std::nullopt;
    }
    // size() counts bytes. Without --token the default from Options is checked and passes.
    if (o.token.empty() || o.token.size() > 64) {
        error = "--token must hold 1 to 64 characters";
        return std::nullopt;
    }
    return o;
}

} // namespace sandbox
