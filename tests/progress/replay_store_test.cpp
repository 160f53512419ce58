// The replay folder: names, what pruning keeps (the last 20, each mode's best, the newest unfinished
// record of each mode, the file just written) and what it removes or sets aside.
#include <chrono>
#include <set>

#include "Scripts/progress/ReplayStore.h"
#include "progress_fixture.h"

namespace {

namespace fs = std::filesystem;
using progress::Replay;
using progress::ReplayStore;
using progresstest::kMay1;

// A record of no moves, which pruning reads but does not play again.
Replay Record(model::GameSetup setup, int64_t savedMs, int score, model::GameEnd end = model::GameEnd::Over) {
    Replay r;
    // Logging a game without moves gives a complete record with the right mode, seed and date. The
    // score is then overwritten to whatever the pruning case needs.
    r.log = model::RecordedGame(setup).Log(end, 0);
    r.log.score = score;
    r.gameVersion = "0.1.0";
    // The start goes into the file name, so records of one mode and seed get separate files as
    // long as their save times differ.
    r.startedMs = savedMs - 60000;
    r.savedMs = savedMs;
    return r;
}

class ReplayStoreTest : public progresstest::ProgressTest {
protected:
    ReplayStore store{dir / "replays"};
};

TEST_F(ReplayStoreTest, AGamesRecordsShareOneFileNamedByModeStartAndSeed) {
    // The save time is 13:46:02.123 and Record puts the start one minute earlier, which gives
    // 134502123 in the name. The seed is padded to 16 hexadecimal digits.
    Replay r = Record(model::GameSetup::Standard(model::Mode::Timed, 0x75bcd15), kMay1 + 49562123, 10);
    EXPECT_EQ(ReplayStore::FileName(r), "timed-20240501-134502123-00000000075bcd15.json");
    EXPECT_TRUE(ReplayStore::IsReplayName(ReplayStore::FileName(r)));
    // A file set aside, an unknown mode, a temporary file and a stranger's file: none may pass for
    // a replay, because List and Prune would otherwise treat it as one.
    for (const char* other :
         {"timed-20240501-134502123-00000000075bcd15.json.unreadable", "zen-20240501-134502123-00000000075bcd15.json",
          ".timed-20240501-134502123-00000000075bcd15.json.tmp-a1b2c3", "notes.txt"})
        EXPECT_FALSE(ReplayStore::IsReplayName(other)) << other;

    const std::optional<fs::path> first = store.Write(r);
    ASSERT_TRUE(first);
    r.log.end = model::GameEnd::Over;
    r.log.score = 20;
    // Neither the score nor the end is part of the name, so a later record of the same game
    // replaces the earlier one at the same path.
    EXPECT_EQ(store.Write(r), first);
    const std::vector<ReplayStore::Entry> entries = store.List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].replay.log.score, 20);
    // Just the one file remains, so the second write leaves no temporary file behind.
    EXPECT_EQ(tess::testing::Names(store.Folder()), std::vector<std::string>{first->filename().string()});
}

TEST_F(ReplayStoreTest, PruningKeepsTheLastTwentyEachModesBestAndTheFileJustWritten) {
    using model::GameSetup;
    using model::Mode;
    std::vector<fs::path> classic;
    for (int k = 0; k < 25; ++k) {
        // The games are saved an hour apart, so numbers 5 to 24 are the last twenty. Number 2
        // survives by its 9000 points alone, and 1, 3 and 4 have nothing to keep them.
        const int score = k == 2 ? 9000 : 100 + k;  // the third is the best
        classic.push_back(
            *store.Write(Record(GameSetup::Standard(Mode::Classic, 1000 + k), kMay1 + 3600000 * (k + 10), score)));
    }
    // Both daily games are older than all the classic ones, so the last twenty do not cover them.
    // The best is taken per mode and not per date: 700 stays and 600 goes, though they belong to
    // different days.
    const fs::path dailyBest = *store.Write(Record(GameSetup::Daily({2024, 4, 2}), kMay1 - 2000000, 700));
    const fs::path dailyOther = *store.Write(Record(GameSetup::Daily({2024, 4, 1}), kMay1 - 3000000, 600));
    // The older unfinished game has the higher score, 50 against 40, to show that the choice among
    // unfinished records goes by time and not by points.
    const fs::path bombOld =
        *store.Write(Record(GameSetup::Standard(Mode::Bomb, 1), kMay1 + 1000, 50, model::GameEnd::Unfinished));
    const fs::path bombNew =
        *store.Write(Record(GameSetup::Standard(Mode::Bomb, 2), kMay1 + 2000, 40, model::GameEnd::Unfinished));
    tess::testing::WriteFile(store.Folder() / "notes.txt", "mine");
    // The name is that of a proper replay, so pruning tries to read it, fails on the cut-off text
    // and renames it. The notes above do not have such a name and are left alone.
    const fs::path damaged = store.Folder() / "big-20240501-000000000-0000000000000001.json";
    tess::testing::WriteFile(damaged, "{\"format\": \"tessaroo-replay\", \"vers");
    const fs::path staleTemp = store.Folder() / ".classic-20240501-000000000-0000000000000009.json.tmp-Ab12Cd";
    const fs::path freshTemp = store.Folder() / ".classic-20240501-000000000-0000000000000008.json.tmp-Xy34Zw";
    tess::testing::WriteFile(staleTemp, "{");
    tess::testing::WriteFile(freshTemp, "{");
    // Age separates the two temporary files: one made two hours old counts as abandoned and is
    // removed, while the fresh one might still be in the middle of a write and stays.
    fs::last_write_time(staleTemp, fs::file_time_type::clock::now() - std::chrono::hours(2));

    // The oldest classic game is the one just written (a clock set back, say): it stays.
    store.Prune(classic[0]);

    std::set<std::string> expected = {classic[0].filename(), classic[2].filename(),
                                      dailyBest.filename(),  bombNew.filename(),
                                      "notes.txt",           damaged.filename().string() + ".unreadable",
                                      freshTemp.filename()};
    // The set already holds games 0 and 2; these twenty complete it.
    for (int k = 5; k < 25; ++k) expected.insert(classic[static_cast<size_t>(k)].filename());
    const std::vector<std::string> names = tess::testing::Names(store.Folder());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_FALSE(fs::exists(dailyOther));
    EXPECT_FALSE(fs::exists(bombOld));
    const std::vector<std::string> lines = tess::Log::TakeCaptured();
    // Setting the damaged file aside is the one event worth a log line; ordinary removals are
    // silent.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is not kept (the file is cut off); moved to big-"), std::string::npos) << lines[0];

    // Pruning again removes nothing more.
    store.Prune(classic[0]);
    // The result is stable: the renamed file no longer has a replay's name, so a second pass does
    // not rename it again.
    EXPECT_EQ(tess::testing::Names(store.Folder()), names);
}

}  // namespace
