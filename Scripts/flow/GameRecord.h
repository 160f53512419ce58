#pragma once
// One live game's chance and its record.
//
// The rules' draws of the game on screen -- new trays, bombs, rockets, time bonuses, the continuation's
// corner -- come from the game's own stream, seeded with its seed, never from the engine's shared source
// (shakes and bursts draw from that one). A recorded game is also played on a model::RecordedGame in
// lockstep: the model deals every tray (the usual deal, the day's deal or the fair deal), and the live
// stream is put where the model's stands before each live step that draws, so the board shows the items
// the rules drew. If the two ever disagree (score or board), that is logged once and the record is kept
// but marked untrusted. A game that cannot be recorded (played on from the tutorial's board, resumed
// from a saved game without its record) still draws from its own stream and deals the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/model/RecordedGame.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/progress/Replay.h"

class GameRecord {
public:
    // A recorded game from its first tray (dealt by the model).
    GameRecord(const model::GameSetup& setup, int64_t startedMs);
    // A game played on without a record, its stream going on from `streamState`.
    static GameRecord Unrecorded(const model::GameSetup& setup, uint64_t streamState, int64_t startedMs);
    // A game resumed from its unfinished record: played again on the rules, then checked against the
    // saved game's score and board (its filled cells: status and colour as the saved game lists them).
    // Nothing when the record does not replay or does not match; `why` says which.
    struct SavedCell {
        int row = 0;
        int col = 0;
        int status = 0;
        int colour = 0;
    };
    static std::optional<GameRecord> Resume(const progress::Replay& unfinished, int score,
                                            const std::vector<SavedCell>& cells, const std::vector<model::Piece>& tray,
                                            std::string& why);

    const model::GameSetup& Setup() const { return setup_; }
    bool Recorded() const { return game_.has_value(); }
    bool Trusted() const { return recorded_ && trusted_; }
    int64_t StartedMs() const { return startedMs_; }
    int64_t PlayMs() const { return playMs_; }
    uint64_t StreamState() const { return rules_.State(); }
    const model::RecordedGame* Model() const { return game_ ? &*game_ : nullptr; }

    // The live game's rules draws (items and the corner).
    model::RulesStream& Rules() { return rules_; }

    // Play time, counted by the scene while the game is being played.
    void AddPlayTime(double seconds);

    // The three pieces of the live game's new tray, slots 0 to 2.
    std::vector<model::Piece> DealTray(int liveScore);
    // A live placement of the tray's piece at `trayIndex` (the tray in the order it was dealt), before the
    // live game draws its items. `liveScore`, `liveCells`: the board before the piece lands, compared
    // with the model's (skipped when `settled` is false: rockets still flying).
    void Placed(size_t trayIndex, int shape, model::CellPos anchor, int liveScore,
                const std::vector<SavedCell>& liveCells, bool settled);
    // The live end test found that nothing fits: the offer (`offered`) or the end.
    void Jammed(bool offered);
    void Continued();
    void Declined();
    // One second of the timed mode's clock.
    void Ticked();
    // A hint was shown.
    void NoteHint();

    // The record as a replay file holds it, ending as `end` (a game put aside); nothing for a game
    // without a record.
    std::optional<progress::Replay> Snapshot(model::GameEnd end) const;
    // The record of the game's end (Over, or Abandoned by a restart): an offer still open is declined,
    // and an end the rules do not share marks the record untrusted.
    std::optional<progress::Replay> End(model::GameEnd end);
    model::GameTally Tally() const;
    // A fresh seed for a new game of the four modes.
    static uint64_t NewSeed(uint64_t a, uint64_t b);

private:
    GameRecord(const model::GameSetup& setup, int64_t startedMs, bool record);
    void Diverged(const std::string& what);
    void Compare(int liveScore, const std::vector<SavedCell>& liveCells, const char* when);

    model::GameSetup setup_;
    std::optional<model::RecordedGame> game_;
    model::RulesStream rules_;
    int64_t startedMs_ = 0;
    double playSeconds_ = 0;
    int64_t playMs_ = 0;
    int traysDealt_ = 0;  // an unrecorded game's count, for the day's deal
    bool recorded_ = false;
    bool trusted_ = true;
    std::string untrustedWhy_;
};
