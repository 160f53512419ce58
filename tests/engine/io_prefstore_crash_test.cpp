// A writer killed at any moment must leave a store that parses and holds the old or a newer value.
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "io_temp_dir.h"

namespace tess {
namespace {

using tess::testing::Names;
using tess::testing::TempDir;

// Child: count up from the stored value, flushing each step and reporting it once it is on disk.
[[noreturn]] void CountForever(const std::filesystem::path& file, int reportFd) {
    PrefStore store(file);
    if (!store.Load()) ::_exit(3);
    for (int value = store.GetInt("counter", 0) + 1;; ++value) {
        store.SetInt("counter", value);
        store.SetString("padding", std::string(static_cast<size_t>(value % 4096), 'p'));  // sizes vary
        if (!store.Flush()) ::_exit(4);
        if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(5);
    }
}

// Reads every report still in the pipe; returns the last one, or `last` if none.
int DrainReports(int fd, int last) {
    int value = 0;
    while (::read(fd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(PrefStoreCrash, KilledWriterLeavesOldOrNewerValue) {
    Log::SetQuiet(true);
    TempDir dir;
    const auto file = dir / "prefs.json";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> flushesBeforeKill(1, 60);

    int confirmed = 0;  // last value the child reported as flushed
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            CountForever(file, fds[1]);
        }
        ::close(fds[1]);
        // Kill as soon as the chosen report arrives; the child is then anywhere inside its next flush.
        const int target = confirmed + flushesBeforeKill(rng);
        int last = confirmed;
        int value = 0;
        while (last < target && ::read(fds[0], &value, sizeof value) == sizeof value) last = value;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
        last = DrainReports(fds[0], last);
        ::close(fds[0]);
        ASSERT_GE(last, target);

        PrefStore check(file);
        ASSERT_TRUE(check.Load()) << "round " << round << ": store did not parse";
        const int stored = check.GetInt("counter", -1);
        // Every reported flush is on disk; at most the one in progress went further.
        EXPECT_TRUE(stored == last || stored == last + 1)
            << "round " << round << ": stored " << stored << ", last reported " << last;
        confirmed = stored;
    }
    // No temporary or set-aside files survive a Load.
    PrefStore final(file);
    EXPECT_TRUE(final.Load());
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"prefs.json"});
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace tess
