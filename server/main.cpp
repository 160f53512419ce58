// tessaroo-scores: the leaderboard server the game talks to, and its operator commands.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "src/Admin.h"
#include "src/CommandLine.h"
#include "src/OpenStore.h"
#include "src/RequestLog.h"
#include "src/ScoreServer.h"

namespace {

using namespace tess::scores;

// Room for the connections asked for: the soft descriptor limit goes up to the hard one if needed.
std::size_t ConnectionsWithinLimit(std::size_t wanted) {
    constexpr rlim_t kSpare = 64;  // the store, the log, the listener
    rlimit limit{};
    // If the limit cannot be read, the wanted number is returned unchanged.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    const rlim_t needed = static_cast<rlim_t>(wanted) + kSpare;
    if (limit.rlim_cur < needed && limit.rlim_cur != RLIM_INFINITY) {
        // With 4096 wanted, 4160 descriptors are needed. A soft limit of 1024 under a hard limit
        // of 4096 goes up to 4096, which leaves 4032 connections after the spare ones.
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        // The limit is read again because setrlimit may have failed; the result below rests on
        // what is really in force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return wanted;
    // The comparison keeps the unsigned subtraction from wrapping round when the limit is 64 or
    // less; one connection is then still allowed.
    return limit.rlim_cur > kSpare ? static_cast<std::size_t>(limit.rlim_cur - kSpare) : 1;
}

int Serve(const ServerOptions& options, ScoreStore& store) {
    // Block the stop signals before any thread starts so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServerSettings settings;
    settings.http.workers = options.workers;
    settings.http.maxConnections = ConnectionsWithinLimit(options.maxConnections);
    settings.devicePerMinute = options.devicePerMinute;
    settings.addressPerMinute = options.addressPerMinute;
    settings.accessLog = options.accessLog;
    if (settings.http.maxConnections < options.maxConnections) {
        std::fprintf(stderr, "tessaroo-scores: warning: the descriptor limit allows %zu connections\n",
                     settings.http.maxConnections);
    }

    // A store that does not answer is no reason to exit: the server starts anyway.
    if (const auto outcome = store.Ping(); !outcome.ok()) {
        std::fprintf(stderr,
                     "tessaroo-scores: warning: the store does not answer yet (%s); serving 503 until it does\n",
                     outcome.error.c_str());
    }
    // The server works on the caller's store and is a local here, so it is gone before main resets
    // the store.
    ScoreServer server(store, StderrLog(), settings);
    std::string error;
    if (!server.Start(options.host, options.port, error)) {
        std::fprintf(stderr, "tessaroo-scores: %s\n", error.c_str());
        return 1;
    }
    // The port is asked of the server and not taken from the options, since port 0 lets the system
    // pick one.
    std::fprintf(stderr, "tessaroo-scores: listening on %s:%d, store %s\n", options.host.c_str(), server.Port(),
                 Describe(options.store).c_str());

    int signal = 0;
    // The main thread waits here until SIGINT or SIGTERM arrives; both stay pending while blocked,
    // so one sent during start-up is not lost.
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "tessaroo-scores: stopping: finishing the requests in hand\n");
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "tessaroo-scores: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        // Status 2 stands for a wrong command line, 1 for a failure while running.
        return 2;
    }
    const ServerOptions& options = *parsed.options;
    // Help is answered before the store is opened, so it needs no database and creates none.
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }

    // From the environment, so that it shows neither in the process list nor in a unit file.
    const char* password = std::getenv("TESSAROO_SCORES_REDIS_PASSWORD");
    // Only serve and import may create a store. For the other commands a mistyped path is an error
    // and not a new, empty store.
    const bool creates = options.command == Command::Serve || options.command == Command::Import;
    std::string error;
    // getenv returns null for an unset variable, which must not reach a std::string, so an empty
    // password is passed instead.
    auto store = OpenStore(options.store, creates ? OpenMode::CreateIfMissing : OpenMode::MustExist,
                           password ? password : "", error);
    if (!store) {
        std::fprintf(stderr, "tessaroo-scores: %s\n", error.c_str());
        return 1;
    }
    const int status = options.command == Command::Serve ? Serve(options, *store)
                                                         : RunAdminCommand(options, *store, std::cout, std::cerr);
    store.reset();  // closes the database cleanly before saying so
    if (options.command == Command::Serve && status == 0) std::fprintf(stderr, "tessaroo-scores: stopped\n");
    return status;
}
