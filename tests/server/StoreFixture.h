/*
 * Builds a store of the parameterised kind for each test, with helpers that make reports, flatten
 * replies to names and copy whole boards in or out. The suite starts one redis-server, SetUp then
 * makes the main store through MakeStore, and Submit sends reports to it and records a failure
 * when the outcome is not ok. As the Redis stores share one server, making another one empties the
 * first, so a test cannot keep different data in two of them at once.
 */
#pragma once

// Runs a test against both stores: a fresh SQLite file, and a private redis-server emptied before each
// test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "RedisProcess.h"
#include "common/TempDir.h"
#include "src/RedisScoreStore.h"
#include "src/SqliteScoreStore.h"

namespace tess::scores::testing {

enum class StoreKind { Sqlite, Redis };

inline std::string KindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

inline Submission Sub(const std::string& ime, std::int64_t score, const std::string& name = "", int around = 4,
                      const std::string& game = "G", const std::string& mode = "Normal", int avt = 0) {
    Submission s;
    s.ime = ime;
    s.nameGame = game;
    s.modeGame = mode;
    s.score = score;
    // Without a name the device id is shown, so Names() can be compared directly with a list of
    // ids.
    s.playerName = name.empty() ? ime : name;
    s.avt = avt;
    s.around = around;
    return s;
}

inline std::vector<std::string> Names(const std::vector<RankedPlayer>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.playerName);
    return names;
}

// Every entry the store exports, in its order (a failed export fails the test).
inline std::vector<BoardEntry> ExportAll(ScoreStore& store) {
    std::vector<BoardEntry> entries;
    const StoreOutcome outcome = store.Export([&](const BoardEntry& e) {
        entries.push_back(e);
        return true;
    });
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    return entries;
}

inline StoreOutcome ImportAll(ScoreStore& store, const std::vector<BoardEntry>& entries) {
    // The callback holds `next` and `entries` by reference, which works as long as Import makes
    // its calls before it returns. An empty list gives nullopt on the first call.
    std::size_t next = 0;
    return store.Import([&]() -> std::optional<BoardEntry> {
        if (next == entries.size()) return std::nullopt;
        return entries[next++];
    });
}

class BothStores : public ::testing::TestWithParam<StoreKind> {
protected:
    static void SetUpTestSuite() {
        redis_ = std::make_unique<RedisProcess>();
        redisUp_ = redis_->Start();
        // A non-fatal failure: the SQLite runs still go ahead, and the Redis ones stop at the
        // assertion in SetUp.
        if (!redisUp_) ADD_FAILURE() << redis_->error();
    }
    static void TearDownTestSuite() { redis_.reset(); }

    void SetUp() override {
        if (GetParam() == StoreKind::Redis) {
            ASSERT_TRUE(redisUp_) << "no redis-server to test against";
        }
        store_ = MakeStore(GetParam(), "main");
        // MakeStore returns null when Redis cannot be emptied; stopping here keeps Submit from
        // dereferencing a null store.
        ASSERT_TRUE(store_);
    }

    void TearDown() override { store_.reset(); }

    // A fresh, empty store: SQLite files are named by `name`; Redis is emptied (one Redis serves all).
    std::unique_ptr<ScoreStore> MakeStore(StoreKind kind, const std::string& name) {
        if (kind == StoreKind::Redis) {
            if (!redisUp_ || !redis_->Command({"FLUSHALL"})) return nullptr;
            return std::make_unique<RedisScoreStore>(redis_->Settings());
        }
        std::string error;
        auto store = SqliteScoreStore::Open((dir_ / (name + ".db")).string(), 4, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    SubmitResult Submit(const Submission& s) {
        auto result = store_->Submit(s);
        EXPECT_TRUE(result.outcome.ok()) << result.outcome.error;
        return result;
    }

    static inline std::unique_ptr<RedisProcess> redis_;
    static inline bool redisUp_ = false;
    tess::testing::TempDir dir_{"tess-store"};
    std::unique_ptr<ScoreStore> store_;
};

}  // namespace tess::scores::testing
