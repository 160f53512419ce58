#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Submission.h"

namespace tess::scores {

// How a store call went. Unavailable: the store did not answer (worth trying again soon); Failed: it
// answered with an error.
enum class StoreStatus { Ok, Unavailable, Failed };

struct StoreOutcome {
    StoreStatus status = StoreStatus::Ok;
    std::string error;  // for the log only, never sent to clients

    bool ok() const { return status == StoreStatus::Ok; }
    static StoreOutcome Unavailable(std::string error) { return {StoreStatus::Unavailable, std::move(error)}; }
    static StoreOutcome Failed(std::string error) { return {StoreStatus::Failed, std::move(error)}; }
};

// One row of a board, with its 1-based position.
struct RankedPlayer {
    std::string playerName;
    std::int64_t score = 0;
    int avt = 0;
    std::int64_t position = 0;
};

struct SubmitResult {
    StoreOutcome outcome;
    std::int64_t score = 0;     // the device's best after the report
    std::int64_t position = 0;  // 1-based
    int avt = 0;
    std::vector<RankedPlayer> top;
    std::vector<RankedPlayer> around;  // the device's own row in the middle
};

// One device's best on one board: a line of an export.
struct BoardEntry {
    std::string nameGame;
    std::string modeGame;
    std::string ime;
    std::int64_t score = 0;
    std::string playerName;
    int avt = 0;
};

struct BoardRows {
    StoreOutcome outcome;
    std::vector<RankedPlayer> rows;
};

struct BoardSize {
    std::string nameGame;
    std::string modeGame;
    std::int64_t devices = 0;
};

struct BoardList {
    StoreOutcome outcome;
    std::vector<BoardSize> boards;  // largest first
};

struct RemoveResult {
    StoreOutcome outcome;
    int boards = 0;  // boards the device was taken off
};

inline constexpr int kTopCount = 20;

// Hands out entries one by one; nullopt at the end.
using EntrySource = std::function<std::optional<BoardEntry>()>;
// Takes entries one by one; false stops the walk.
using EntrySink = std::function<bool(const BoardEntry&)>;

// Where bests live. Ranking: score descending, ties by who reached that score first. A lower score
// never lowers a best. A device's name and avatar are the device's, shown on each of its boards.
// Implementations must be safe to call from many threads at once.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Keeps the device's best for the game and mode, stores the device's name and avatar, and returns
    // the board around the device.
    virtual SubmitResult Submit(const Submission& submission) = 0;

    // The device's best for the game and mode, if it has one (nullopt too when the store fails).
    virtual std::optional<std::int64_t> Best(const std::string& ime, const std::string& nameGame,
                                             const std::string& modeGame) = 0;

    // Whether the store answers.
    virtual StoreOutcome Ping() = 0;

    // The first `count` rows of a board.
    virtual BoardRows Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) = 0;

    // Every board with its number of devices.
    virtual BoardList Boards() = 0;

    // Takes the device off every board and forgets its name.
    virtual RemoveResult Remove(const std::string& ime) = 0;

    // Every entry, board by board, each board in the order its scores were reached.
    virtual StoreOutcome Export(const EntrySink& sink) = 0;

    // Entries in the order their scores were reached, as Export gives them: each is kept as a submission
    // would be (a score not above the stored best leaves the best and its place as they are), and the
    // entry's name and avatar become the device's.
    virtual StoreOutcome Import(const EntrySource& source) = 0;
};

}  // namespace tess::scores
