#pragma once
// Writing the end of a game so that a kill at any moment neither loses nor doubles it.
//
// FinishGame, once a game is over (or given up by a restart), in this order:
//   1. the replay is written (atomically) with its number in the statistics' count: the journal of
//      the end;
//   2. in the preferences: the mode's saved game deleted, its best raised, the statistics updated;
//   3. one flush of the preferences (one atomic file), so these three change together;
//   4. old replays pruned.
// A kill before 1 leaves the game as it was (resumable if it was saved); between 1 and 3 leaves the
// replay and the old preferences, and RecoverFinishedGames, run at start-up before any game, counts
// that replay (its number is above the count and its id is not among those counted) and deletes the
// saved game it came from; after 3 everything is done, and recovery finds nothing, since the replay's
// id is then counted. A game counted once is never counted again: a resumed copy of it ends with the
// same id, which ApplyGame refuses.
//
// JournalOffer writes the replay when the continuation is offered, so a kill while the offer is open
// (the saved game is already gone then) still leaves the game to be counted at start-up. SaveUnfinished
// writes the record of a game put aside with the saved game, to be resumed; it is never counted.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Scripts/progress/ReplayStore.h"
#include "Scripts/progress/Stats.h"

namespace tess {
class PrefStore;
}

namespace progress {

// The game's keys in the file-backed store; an empty key is left alone.
struct EndKeys {
    std::string savedGame;
    std::string best;
    std::string savedRecord;  // the unfinished record kept beside the saved game
};

enum class EndStep { ReplayWritten, PrefsFlushed, Pruned };

struct EndResult {
    std::optional<std::filesystem::path> replayFile;
    bool counted = false;  // false when this game had been counted already
    bool flushed = false;
};

// `replay.log.end` is Over or Abandoned; its sequence is set here. `afterStep` sees each step done.
EndResult FinishGame(tess::PrefStore& prefs, const ReplayStore& replays, Replay replay, const model::GameTally& tally,
                     const EndKeys& keys, const std::function<void(EndStep)>& afterStep = {});

std::optional<std::filesystem::path> JournalOffer(const tess::PrefStore& prefs, const ReplayStore& replays,
                                                  Replay replay);
std::optional<std::filesystem::path> SaveUnfinished(const ReplayStore& replays, Replay replay);

// Counts the finished games whose replays the statistics have not counted yet (each is played again
// first; one that does not replay is left out with a log line) and flushes. How many were counted.
// `keysFor` names the keys of the game a replay came from (a daily game's are its day's).
int RecoverFinishedGames(tess::PrefStore& prefs, const ReplayStore& replays,
                         const std::function<EndKeys(const Replay&)>& keysFor);

}  // namespace progress
