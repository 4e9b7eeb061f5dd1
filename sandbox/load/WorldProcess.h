#pragma once
// The development world as a child process for the load tool: started on a
// data folder with free ports, watched (peak memory, processor time) and
// stopped with SIGTERM as an operator would.
#include <string>
#include <sys/types.h>

namespace load {

class WorldProcess {
public:
    WorldProcess(std::string exe, std::string dataDir) : mExe(std::move(exe)), mDataDir(std::move(dataDir)) {}
    ~WorldProcess() { stop(); }
    // Starts it and waits for both ports; false with error.
    bool start(std::string& error);
    // SIGTERM and wait; true when it ended by itself within the time.
    bool stop();
    int httpPort() const { return mHttp; }
    int gamePort() const { return mGame; }
    // Peak resident memory (VmHWM) in KiB, 0 when unknown.
    long peakRssKb() const;
    // Processor time used so far (user + system), seconds.
    double cpuSeconds() const;

private:
    std::string mExe, mDataDir;
    pid_t mPid = -1;
    int mOut = -1;
    int mHttp = 0, mGame = 0;
};

} // namespace load
