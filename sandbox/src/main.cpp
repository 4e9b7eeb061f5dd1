// jianghu-sandbox: the development world (account service and game server).
#include "Options.h"
#include "Sandbox.h"

#include <csignal>
#include <iostream>
#include <pthread.h>

// Parses the options, starts the world, prints the HTTP and game addresses, then sleeps until
// SIGINT or SIGTERM and stops the world. The signals must be blocked before the world starts.
// SIGPIPE is ignored so that a write to a closed connection fails with an error instead of ending
// the process. It exits with 0 after help or a normal stop, 1 when the start fails and 2 for bad
// options.
int main(int argc, char** argv)
{
    std::string error;
    auto options = sandbox::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        if (error.empty()) {
            std::cout << sandbox::usage();
            return 0;
        }
        std::cerr << "jianghu-sandbox: " << error << "\n" << sandbox::usage();
        return 2;
    }
    // Every thread inherits the blocked set, so only sigwait below sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    sandbox::Sandbox world(*options);
    if (!world.start(error)) {
        std::cerr << "jianghu-sandbox: " << error << std::endl;
        return 1;
    }
    const std::string shown = options->bind;
    std::cout << "http " << shown << ":" << world.httpPort() << std::endl;
    std::cout << "game " << shown << ":" << world.gamePort() << std::endl;

    int sig = 0;
    sigwait(&signals, &sig);
    std::cout << "stopping" << std::endl;
    world.stop();
    return 0;
}
