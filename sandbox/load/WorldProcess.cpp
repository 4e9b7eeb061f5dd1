/*
 * Runs the world as a forked child and learns its ports from what it prints. start() connects the
 * child's standard output to a pipe and reads until both ports are known, and stop() ends and
 * reaps the child. mPid ties the methods together: it is positive only while there is a child to
 * stop, and the two usage readers find their /proc entry through it, so they must be called before
 * stop().
 */
#include "WorldProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace load {

bool WorldProcess::start(std::string& error)
{
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        error = "pipe failed";
        return false;
    }
    // Port 0 asks for a free port, so the real numbers are known only from the child's output.
    std::vector<std::string> args{mExe, "--data", mDataDir, "--http", "0", "--game", "0", "--quiet",
                                  "--chatter-interval", "0"};
    mPid = fork();
    if (mPid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(mExe.c_str(), argv.data());
        // Reached only if execv() fails. _exit() skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent must give up its write end, or read() would never report end of file when the
    // child dies early, and the loop below would run its full 20 s.
    close(pipeFd[1]);
    mOut = pipeFd[0];
    if (mPid < 0) {
        error = "fork failed";
        return false;
    }
    // "http ADDR:PORT" and "game ADDR:PORT" within 20 s.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((mHttp == 0 || mGame == 0) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{mOut, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(mOut, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = text.find('\n')) != std::string::npos; text.erase(0, nl + 1)) {
            const std::string line = text.substr(0, nl);
            const auto colon = line.rfind(':');
            if (colon == std::string::npos)
                continue;
            if (line.rfind("http ", 0) == 0)
                mHttp = std::atoi(line.c_str() + colon + 1);
            else if (line.rfind("game ", 0) == 0)
                mGame = std::atoi(line.c_str() + colon + 1);
        }
    }
    if (mHttp == 0 || mGame == 0) {
        error = "the world did not start: " + mExe;
        stop();
        return false;
    }
    return true;
}

bool WorldProcess::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (mPid <= 0)
        return true;
    kill(mPid, SIGTERM);
    bool clean = false;
    for (int i = 0; i < 200; ++i) { // 20 s
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid) {
            clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            mPid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Still running after 20 s: it is killed and reaped, and clean stays false.
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }
    if (mOut >= 0)
        close(mOut);
    mOut = -1;
    return clean;
}

long WorldProcess::peakRssKb() const
{
    std::ifstream in("/proc/" + std::to_string(mPid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

double WorldProcess::cpuSeconds() const
{
    std::ifstream in("/proc/" + std::to_string(mPid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or brackets, so counting
    // starts after the last one, at field 3. Fields 14 and 15 are user and system ticks: 250 and
    // 50 at 100 ticks per second give 3.0 s.
    const auto close = all.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; fields >> f; ++i)
        if (i == 14 || i == 15)
            ticks += std::atof(f.c_str());
        else if (i > 15)
            break;
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace load
