// jianghu-load: N players against a development world of its own, started on
// a data folder. Makes the accounts the first time (not timed), logs every
// player in through the account service and the game port (timed), walks and
// chats for a bounded time, then restarts the world on the same folder and
// checks that every character stands where it was.
#include "Player.h"
#include "WorldProcess.h"

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include <csignal>

namespace {

// The executable and world folder default to paths set by the build. Only data has no usable
// default, and parse() refuses to go on without it.
struct Args {
    std::string exe = JH_SANDBOX_EXE;
    std::string data;
    std::string worldDir = JH_SANDBOX_WORLD_DIR;
    std::string token = "JIANGHU-DEV-LOGIN-TOKEN-00000001";
    int players = 50;
    int crowd = -1; // players in the one busy room; default a fifth
    int seconds = 20;
    int moveEveryMs = 1000;
    int chatEveryMs = 10000;
    bool restart = true;
};

const char* kUsage =
    "usage: jianghu-load --data DIR [--players N] [--crowd N] [--seconds S] [--move-every MS]\n"
    "                    [--chat-every MS] [--world-exe PATH] [--world DIR] [--token T] [--no-restart]\n"
    "  --data DIR        the world's folder (a new folder is a new world; accounts are kept)\n"
    "  --players N       players (default 50)\n"
    "  --crowd N         of them, players in one room, stepping out and back (default N/5)\n"
    "  --seconds S       time walking and chatting (default 20)\n"
    "  --move-every MS   each player moves this often (default 1000; a crowd move is out and back)\n"
    "  --chat-every MS   each player chats this often on the world channel (default 10000; 0 = never)\n"
    "  --no-restart      skip the restart check\n";

bool parse(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        // Steps i past the value, so the loop does not read it as an option. At the end of the
        // list it gives null, which parse() answers with false.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (k == "--no-restart")
            a.restart = false;
        else if (!(v = next()))
            return false;
        else if (k == "--data") a.data = v;
        else if (k == "--world-exe") a.exe = v;
        else if (k == "--world") a.worldDir = v;
        else if (k == "--token") a.token = v;
        else if (k == "--players") a.players = std::atoi(v);
        else if (k == "--crowd") a.crowd = std::atoi(v);
        else if (k == "--seconds") a.seconds = std::atoi(v);
        else if (k == "--move-every") a.moveEveryMs = std::atoi(v);
        else if (k == "--chat-every") a.chatEveryMs = std::atoi(v);
        else
            return false;
    }
    // Settled after the loop because --players may follow --crowd. 50 players give a crowd of 10,
    // and fewer than 5 give none.
    if (a.crowd < 0)
        a.crowd = a.players / 5;
    return !a.data.empty() && a.players > 0 && a.crowd <= a.players && a.seconds > 0 && a.moveEveryMs > 0;
}

// Takes the nearest element without interpolation, and needs ascending input. For 100 values and p
// = 0.99, 0.99 * 99 + 0.5 = 98.51 picks index 98, the second largest.
double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Runs fn(i) for every player on its own thread and waits for all.
template <class F>
void forAll(int n, F fn)
{
    // The threads hold fn by reference, which works because all are joined before this function
    // returns.
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&fn, i] { fn(i); });
    for (auto& t : threads)
        t.join();
}

} // namespace

int main(int argc, char** argv)
{
    Args a;
    if (!parse(argc, argv, a)) {
        std::cerr << kUsage;
        return 2;
    }
    // A write to a connection the world has closed then returns an error to its caller instead of
    // ending the whole tool.
    std::signal(SIGPIPE, SIG_IGN);
    sandbox::World world;
    std::string error;
    if (!world.load(a.worldDir, error)) {
        std::cerr << "jianghu-load: " << error << "\n";
        return 1;
    }
    // The crowd gathers in the world's start room.
    const sandbox::Place crowdRoom = world.start();

    load::WorldProcess proc(a.exe, a.data);
    if (!proc.start(error)) {
        std::cerr << "jianghu-load: " << error << "\n";
        return 1;
    }
    const load::Target target{proc.httpPort(), proc.gamePort(), a.token};
    std::printf("players %d (%d in one room), %d s, a move every %d ms, a chat every %d ms\n", a.players, a.crowd,
                a.seconds, a.moveEveryMs, a.chatEveryMs);
    std::printf("load average before: %s\n", loadAverage().c_str());

    std::vector<std::unique_ptr<load::Player>> players;
    // The first a.crowd indexes form the crowd. All players share one const World, which must
    // outlive them.
    for (int i = 0; i < a.players; ++i)
        players.push_back(std::make_unique<load::Player>(i, world, crowdRoom, i < a.crowd));

    std::mutex errorMutex;
    std::vector<std::string> errors;
    auto report = [&](const std::string& e) {
        std::lock_guard lock(errorMutex);
        errors.push_back(e);
    };

    // Accounts and named characters, made once per folder (not timed).
    forAll(a.players, [&](int i) {
        std::string e;
        if (!players[i]->prepare(target, e))
            report(e);
    });

    // Timed: every player logs in at once; then each walks to its place.
    const auto loginStart = load::Clock::now();
    // char and not bool, because vector<bool> packs its elements into shared words and threads
    // writing neighbouring entries would race.
    std::vector<char> in(static_cast<std::size_t>(a.players), 0);
    double loginSeconds = 0;
    std::vector<std::vector<double>> moves(static_cast<std::size_t>(a.players));
    std::vector<int> moveErrors(static_cast<std::size_t>(a.players), 0);
    // The function runs once, when the last player arrives and before any is released.
    // loginSeconds therefore spans the slowest log-in, failed ones included.
    std::barrier loggedIn(a.players, [&]() noexcept {
        loginSeconds = std::chrono::duration<double>(load::Clock::now() - loginStart).count();
    });
    // Nobody starts to play until everyone has finished walking into place, so that traffic stays
    // out of the measured moves.
    std::barrier settled(a.players);
    load::Schedule schedule;
    std::mutex scheduleMutex;
    double cpuBefore = 0;
    forAll(a.players, [&](int i) {
        std::string e;
        const bool ok = players[i]->logIn(target, e);
        if (!ok)
            report(e);
        in[i] = ok;
        // A player that failed must arrive here and at the next barrier too, or the others would
        // wait forever.
        loggedIn.arrive_and_wait();
        if (ok && !players[i]->settle(e)) {
            report(e);
            in[i] = 0;
        }
        settled.arrive_and_wait();
        {
            std::lock_guard lock(scheduleMutex);
            // The first thread through sets the common end time, and a default time_point means
            // not yet set. Each thread takes the lock before play() reads the schedule without it,
            // so the values are visible to all.
            if (schedule.until == load::Clock::time_point{}) {
                schedule.until = load::Clock::now() + std::chrono::seconds(a.seconds);
                schedule.moveEveryMs = a.moveEveryMs;
                schedule.chatEveryMs = a.chatEveryMs;
                // Read after settling, so log-ins and the walk into place are left out of the
                // processor figure.
                cpuBefore = proc.cpuSeconds();
            }
        }
        if (in[i])
            players[i]->play(schedule);
        moves[i] = players[i]->moveMs();
        moveErrors[i] = players[i]->errors();
        if (players[i]->errors())
            report(players[i]->user() + ": " + players[i]->firstError());
    });
    // Both readings need the live process, so they come before stop().
    const double cpu = proc.cpuSeconds() - cpuBefore;
    const long rssKb = proc.peakRssKb();

    std::vector<double> all;
    // Fixed at this point: errors added by the restart check begin at this index and are printed
    // separately at the end.
    int errorCount = static_cast<int>(errors.size());
    int entered = 0;
    for (int i = 0; i < a.players; ++i) {
        all.insert(all.end(), moves[i].begin(), moves[i].end());
        entered += in[i];
    }
    // percentile() and the maximum taken from back() both rely on this order.
    std::sort(all.begin(), all.end());
    std::printf("log-ins: %d of %d in %.2f s, %.1f per second\n", entered, a.players, loginSeconds,
                loginSeconds > 0 ? entered / loginSeconds : 0.0);
    std::printf("moves: %zu, latency p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", all.size(), percentile(all, 0.5),
                percentile(all, 0.99), all.empty() ? 0.0 : all.back());
    std::printf("errors: %d\n", errorCount);
    for (std::size_t i = 0; i < errors.size() && i < 5; ++i)
        std::printf("  %s\n", errors[i].c_str());
    std::printf("world: peak RSS %.1f MiB, processor %.1f s in %d s (%.0f%% of a core)\n", rssKb / 1024.0, cpu, a.seconds,
                100.0 * cpu / a.seconds);
    std::printf("load average after: %s\n", loadAverage().c_str());

    // Where everyone stands, then the world restarted on the same folder.
    std::vector<sandbox::Place> where;
    // Each place is the last one the world reported to that player. It is noted before the
    // connection closes, as the reference for the restart check.
    for (auto& p : players) {
        where.push_back(p->place());
        p->disconnect();
    }
    // The first world must be gone before a second one opens the same folder.
    if (!proc.stop())
        std::printf("the world did not stop cleanly\n");
    if (!a.restart)
        return errorCount == 0 ? 0 : 1;
    load::WorldProcess again(a.exe, a.data);
    if (!again.start(error)) {
        std::cerr << "jianghu-load: restart: " << error << "\n";
        return 1;
    }
    // The restarted world picks its ports anew, so the first target no longer applies.
    const load::Target target2{again.httpPort(), again.gamePort(), a.token};
    std::vector<char> same(static_cast<std::size_t>(a.players), 0);
    forAll(a.players, [&](int i) {
        std::string e;
        // A new Player knows no position, so the place compared below comes from the restarted
        // world's own messages and not from memory.
        load::Player p(i, world, crowdRoom, false);
        // Players that never got into place are skipped here and left out of checked below, so
        // they do not count as lost.
        if (in[i] && p.logIn(target2, e)) {
            same[i] = p.place() == where[i];
            if (!same[i])
                report("after the restart " + p.user() + " stands at " + p.place().area + " " + p.place().coord()
                       + ", not at " + where[i].area + " " + where[i].coord());
        } else if (in[i]) {
            report("after the restart: " + e);
        }
    });
    int kept = 0, checked = 0;
    for (int i = 0; i < a.players; ++i) {
        checked += in[i];
        kept += same[i];
    }
    std::printf("restart on the same folder: %d of %d characters where they were\n", kept, checked);
    for (std::size_t i = static_cast<std::size_t>(errorCount); i < errors.size() && i < static_cast<std::size_t>(errorCount) + 5; ++i)
        std::printf("  %s\n", errors[i].c_str());
    // A failed log-in after the restart leaves same at 0, so it makes kept smaller than checked
    // and the exit code 1 without errorCount changing.
    return errorCount == 0 && kept == checked ? 0 : 1;
}
