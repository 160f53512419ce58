/*
 * Carries out the end of a game in the replay store and the preferences, and completes at start-up
 * the ends that were interrupted. FinishGame and RecoverFinishedGames both pass through RecordEnd,
 * so a game is counted by the same steps either way, and both flush only after those changes are
 * made. The sequence number links replay and statistics: it is one above the count when the replay
 * is written, so a replay numbered above the stored count may still be uncounted.
 */
#include "Scripts/progress/EndOfGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

namespace progress {
namespace {

void Notify(const std::function<void(EndStep)>& afterStep, EndStep step) {
    if (afterStep) afterStep(step);
}

// The end's changes to the preferences, without the flush.
bool RecordEnd(tess::PrefStore& prefs, StatsRecord& record, const FinishedGame& game, const EndKeys& keys) {
    // The deletions and the best do not wait for ApplyGame's answer: a game already counted still
    // clears its keys, and can only raise the best.
    if (!keys.savedGame.empty()) prefs.DeleteKey(keys.savedGame);
    if (!keys.savedRecord.empty()) prefs.DeleteKey(keys.savedRecord);
    if (!keys.best.empty() && game.score > prefs.GetInt(keys.best, 0))
        prefs.SetInt(keys.best, static_cast<int>(std::min<int64_t>(game.score, model::kMaxScore)));
    const bool counted = ApplyGame(record, game);
    // `record` is the caller's and is updated in place, so recovery carries the new count from one
    // game to the next.
    if (counted) WriteStats(prefs, record);
    return counted;
}

}  // namespace

EndResult FinishGame(tess::PrefStore& prefs, const ReplayStore& replays, Replay replay, const model::GameTally& tally,
                     const EndKeys& keys, const std::function<void(EndStep)>& afterStep) {
    EndResult out;
    StatsRecord record = ReadStats(prefs);
    // With 41 games counted the replay gets 42. The cap is the highest sequence ParseReplay
    // accepts.
    replay.sequence = std::min(record.games + 1, kMaxSequence);
    out.replayFile = replays.Write(replay);
    Notify(afterStep, EndStep::ReplayWritten);
    out.counted = RecordEnd(prefs, record, SummaryOf(replay, tally), keys);
    out.flushed = prefs.Flush();
    Notify(afterStep, EndStep::PrefsFlushed);
    // Without a written replay there is nothing to keep while pruning, so it is skipped; the
    // statistics were updated all the same.
    if (out.replayFile) replays.Prune(*out.replayFile);
    Notify(afterStep, EndStep::Pruned);
    return out;
}

std::optional<std::filesystem::path> JournalOffer(const tess::PrefStore& prefs, const ReplayStore& replays,
                                                  Replay replay) {
    // Nothing is counted here, so a FinishGame that follows for the same game finds the same count
    // and gives the same number.
    replay.sequence = std::min(ReadStats(prefs).games + 1, kMaxSequence);
    return replays.Write(replay);
}

std::optional<std::filesystem::path> SaveUnfinished(const ReplayStore& replays, Replay replay) {
    // Zero is never above a count of zero or more, so recovery passes this record over by its
    // number as well as by its end.
    replay.sequence = 0;
    return replays.Write(replay);
}

int RecoverFinishedGames(tess::PrefStore& prefs, const ReplayStore& replays,
                         const std::function<EndKeys(const Replay&)>& keysFor) {
    StatsRecord record = ReadStats(prefs);
    // Kept apart because RecordEnd raises record.games in the loop below, while the tests need the
    // count as it was at the start.
    const int64_t countedBefore = record.games;
    std::vector<ReplayStore::Entry> pending;
    for (ReplayStore::Entry& entry : replays.List()) {
        const Replay& r = entry.replay;
        if (r.log.end != model::GameEnd::Unfinished && r.sequence > countedBefore && !record.Counted(r.Id()))
            pending.push_back(std::move(entry));
    }
    std::sort(pending.begin(), pending.end(), [](const ReplayStore::Entry& a, const ReplayStore::Entry& b) {
        return a.replay.sequence < b.replay.sequence;
    });
    // The one game whose end a kill cut short is the next in the count, and its saved game is its own.
    // More than one means the record itself was lost: they are counted, and saved games left alone.
    const bool oneCutShort = pending.size() == 1 && pending[0].replay.sequence == countedBefore + 1;
    int counted = 0;
    for (const ReplayStore::Entry& entry : pending) {
        // FinishGame is handed its tally; here it comes from the game played again, so a replay
        // that is refused cannot be counted.
        ReplayCheck check = CheckReplay(entry.replay);
        if (!check.game) {
            tess::Log::Warning("replay " + entry.file.filename().string() + " is not counted: " + check.refused);
            continue;
        }
        EndKeys keys = keysFor ? keysFor(entry.replay) : EndKeys{};
        // With 41 counted, a single pending replay numbered 42 keeps its keys. One numbered 57, or
        // both 42 and 43, has its saved-game keys emptied, which RecordEnd leaves alone; the best
        // can still rise.
        if (!oneCutShort) {
            keys.savedGame.clear();
            keys.savedRecord.clear();
        }
        if (RecordEnd(prefs, record, SummaryOf(entry.replay, check.game->Tally()), keys)) ++counted;
    }
    // Flushed even when none was counted, since RecordEnd may have deleted a key or raised a best.
    if (!pending.empty()) prefs.Flush();
    if (counted > 0)
        tess::Log::Info("counted " + std::to_string(counted) + " finished game(s) found among the replays");
    return counted;
}

}  // namespace progress
