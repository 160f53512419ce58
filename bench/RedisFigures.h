#pragma once

// What redis-server and the processes around it spent during a benchmark run: Redis's CPU and its
// per-command counts and times (INFO cpu, commandstats and stats, reset before the run), and the CPU
// of the server processes and of this process, whose threads are the clients.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <hiredis/hiredis.h>

#include "src/RedisConnection.h"

namespace tess::scores::bench {

struct CommandFigures {
    double calls = 0;
    double usec = 0;
};

struct RedisSample {
    bool valid = false;
    double cpuSeconds = 0;  // user + system, every thread of redis-server
    double reads = 0;       // read events Redis handled (each a batch from one connection)
    double commands = 0;    // commands processed, scripts' inner calls not counted
    std::map<std::string, CommandFigures> commandStats;
};

inline double Field(const std::string& info, const std::string& name) {
    const auto at = info.find("\r\n" + name + ":");
    return at == std::string::npos ? -1 : std::atof(info.c_str() + at + name.size() + 3);
}

// "cmdstat_NAME:calls=N,usec=N,..." lines.
inline std::map<std::string, CommandFigures> ParseCommandStats(const std::string& info) {
    std::map<std::string, CommandFigures> stats;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("cmdstat_", 0) != 0) continue;
        const auto colon = line.find(':');
        const auto calls = line.find("calls=");
        const auto usec = line.find("usec=");
        if (colon == std::string::npos || calls == std::string::npos || usec == std::string::npos) continue;
        stats[line.substr(8, colon - 8)] = {std::atof(line.c_str() + calls + 6), std::atof(line.c_str() + usec + 5)};
    }
    return stats;
}

inline RedisSample SampleRedis(const RedisSettings& settings) {
    RedisSample sample;
    std::string error;
    auto connection = RedisConnection::Connect(settings, error);
    auto reply = connection ? connection->Command({"INFO", "all"}, error) : nullptr;
    if (!reply || reply->type != REDIS_REPLY_STRING) return sample;
    const std::string info = "\r\n" + std::string(reply->str, reply->len);
    sample.cpuSeconds = Field(info, "used_cpu_user") + Field(info, "used_cpu_sys");
    sample.reads = Field(info, "total_reads_processed");
    sample.commands = Field(info, "total_commands_processed");
    sample.commandStats = ParseCommandStats(info);
    sample.valid = true;
    return sample;
}

// Commandstats restart from zero (the other figures only ever grow).
inline void ResetCommandStats(const RedisSettings& settings) {
    std::string error;
    if (auto connection = RedisConnection::Connect(settings, error))
        connection->Command({"CONFIG", "RESETSTAT"}, error);
}

// CPU seconds of a process (all its threads) from /proc; -1 when it is gone.
inline double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());  // utime, stime
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Seconds a thread has run and has waited, ready, for a CPU (/proc schedstat); {-1, -1} when unknown.
struct ThreadTimes {
    double ran = -1;
    double waited = -1;
};

inline ThreadTimes MainThreadTimes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    double ranNs = 0;
    double waitedNs = 0;
    if (!(in >> ranNs >> waitedNs)) return {};
    return {ranNs / 1e9, waitedNs / 1e9};
}

inline double SelfCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Where a run's time went, a few lines under its figures.
inline void PrintRedisShare(const RedisSample& before, const RedisSample& after, ThreadTimes mainBefore,
                            ThreadTimes mainAfter, double wallSeconds, long submits, double serverCpuSeconds,
                            double clientCpuSeconds) {
    if (!before.valid || !after.valid || submits <= 0 || wallSeconds <= 0) return;
    const double n = static_cast<double>(submits);
    const double cpu = after.cpuSeconds - before.cpuSeconds;
    std::printf(
        "  redis-server: %.0f%% of one core, %.1f us of its CPU a submit; %.2f reads and %.2f commands a submit\n",
        100 * cpu / wallSeconds, 1e6 * cpu / n, (after.reads - before.reads) / n,
        (after.commands - before.commands) / n);
    // Its one thread is the wall when it runs or waits to run nearly all the time.
    if (mainBefore.ran >= 0 && mainAfter.ran >= 0) {
        const double ran = (mainAfter.ran - mainBefore.ran) / wallSeconds;
        const double waited = (mainAfter.waited - mainBefore.waited) / wallSeconds;
        std::printf("  redis-server's main thread ran %.0f%% and waited for a CPU %.0f%% of the run: %s\n", 100 * ran,
                    100 * waited,
                    ran + waited >= 0.9 ? "Redis is the wall"
                                        : "Redis had time to spare, the servers or clients are the limit");
    }
    std::string line = "  per submit (calls, us each):";
    for (const auto& [name, figures] : after.commandStats) {
        if (figures.calls / n < 0.01) continue;
        char item[96];
        std::snprintf(item, sizeof item, " %s %.2f x %.1f", name.c_str(), figures.calls / n,
                      figures.calls > 0 ? figures.usec / figures.calls : 0.0);
        line += item;
    }
    std::printf("%s\n", line.c_str());
    std::printf("  server processes %.2f cores, clients (this process) %.2f cores\n", serverCpuSeconds / wallSeconds,
                clientCpuSeconds / wallSeconds);
}

}  // namespace tess::scores::bench
