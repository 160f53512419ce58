/*
 * Writes a database file with an older set of tables, opens it through SqliteScoreStore and checks
 * that ranks and device counts are right. The opening is done twice on the same file, because the
 * first round leaves a file that has been both opened and added to, and the second must find it as
 * it was left. The rounds depend on each other: the first stores d5, which the second expects.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "StoreFixture.h"
#include "common/TempDir.h"
#include "src/SqliteScoreStore.h"

namespace tess::scores::testing {
namespace {

// The tables as the first version of the server wrote them, with bests whose tie order differs from
// the order of their device ids.
constexpr const char* kFirstVersion = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE players(ime TEXT PRIMARY KEY, player_name TEXT NOT NULL, avt INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE scores(ime TEXT NOT NULL, name_game TEXT NOT NULL, mode_game TEXT NOT NULL, score INTEGER NOT NULL,
  seq INTEGER NOT NULL, PRIMARY KEY(ime, name_game, mode_game)) WITHOUT ROWID;
CREATE INDEX scores_by_rank ON scores(name_game, mode_game, score DESC, seq);
CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO counters VALUES('seq', 5);
INSERT INTO players VALUES('d1', 'One', 1), ('d2', 'Two', 2), ('d3', 'Three', 3), ('d4', 'Four', 4);
INSERT INTO scores VALUES('d1', 'G', 'Normal', 500, 3), ('d2', 'G', 'Normal', 500, 1), ('d3', 'G', 'Normal', 900, 2),
  ('d4', 'G', 'Normal', 100, 4), ('d4', 'G', 'Timed', 7, 5);
)sql";

TEST(SqliteUpgrade, CountsAFileFromTheFirstVersionOnceAndKeepsItsOrder) {
    const tess::testing::TempDir dir("tess-upgrade");
    const auto path = (dir / "old.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kFirstVersion, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        std::string error;
        auto store = SqliteScoreStore::Open(path, 2, error);
        ASSERT_TRUE(store) << error;
        const auto top = store->Top("G", "Normal", 10);
        ASSERT_TRUE(top.outcome.ok()) << top.outcome.error;
        // Opened again, the counts are not made twice: the one device added since is there once.
        auto expected = std::vector<std::string>{"Three", "Two", "One", "Four"};
        // Five reached 500 after Two and One, so it goes in at index 3, behind them and ahead of
        // Four with 100.
        if (opening == 1) expected.insert(expected.begin() + 3, "Five");
        EXPECT_EQ(Names(top.rows), expected);
        const auto boards = store->Boards();
        ASSERT_EQ(boards.boards.size(), 2u);
        EXPECT_EQ(boards.boards[0].devices, static_cast<std::int64_t>(expected.size()));
        if (opening == 0) {
            // New reports rank among the old ones as they would have.
            EXPECT_EQ(store->Submit(Sub("d5", 500, "Five")).position, 4);
            // The lower score leaves d5's best at 500 and its place at 4.
            EXPECT_EQ(store->Submit(Sub("d5", 100, "Five")).position, 4);
        } else {
            // d4 rises from 100 to 500 but gets there last, so it stays behind d5 in place 5; d6
            // with 0 follows.
            EXPECT_EQ(store->Submit(Sub("d4", 500, "Four", 0)).position, 5);
            EXPECT_EQ(store->Submit(Sub("d6", 0, "Six", 0)).position, 6);
        }
    }
}

TEST(ScoreStoreOpen, RefusesAnUnusablePath) {
    std::string error;
    // The directory is missing, so no file can be created; the caller gets null and an error that
    // names the path.
    EXPECT_EQ(SqliteScoreStore::Open("/nonexistent-dir/x/scores.db", 1, error), nullptr);
    EXPECT_NE(error.find("/nonexistent-dir/x/scores.db"), std::string::npos) << error;
}

}  // namespace
}  // namespace tess::scores::testing
