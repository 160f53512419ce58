#pragma once
// One game by the rules together with the record of what the player did: how it was set up (mode, seed,
// the deal), every move (tray slot, shape, cell, play time, clock seconds so far), the continuation and
// the hints asked for. Every chance of the game -- trays, bombs, rockets, time bonuses, the
// continuation's corner -- is drawn from the game's own rules stream seeded with its seed (the daily
// challenge's trays from the day's seeds), and nothing else draws from that stream, so playing the
// record again on a new RecordedGame reaches the same score and board. ReplayLog does that, and says
// why when a record does not replay to what it claims.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Daily.h"
#include "Game.h"
#include "RulesStream.h"
#include "Solver.h"

namespace model {

enum class DealChoice { Standard, Fair };

struct GameSetup {
    Mode mode = Mode::Classic;
    std::optional<DailyDate> daily;  // the day's challenge: the classic rules and the day's deal
    uint64_t seed = 0;               // of the rules stream
    DealChoice deal = DealChoice::Standard;

    static GameSetup Standard(Mode mode, uint64_t seed, DealChoice deal = DealChoice::Standard);
    static GameSetup Daily(DailyDate date);
    bool operator==(const GameSetup&) const = default;
};

// Empty when the setup is one the game makes; otherwise what is wrong with it (a daily game is classic,
// seeded with its day's seed and never dealt fair).
std::string SetupProblem(const GameSetup& setup);

struct LoggedMove {
    int slot = 0;  // the tray slot the piece rested in
    ShapeId shape = ShapeId::Single;
    CellPos cell;    // where its anchor went
    int64_t ms = 0;  // play time since the start
    int ticks = 0;   // clock seconds counted before the move (the timed mode)
    bool operator==(const LoggedMove&) const = default;
};

enum class OfferAnswer { Watched, Declined, Open };

struct LoggedContinuation {
    int afterMove = 0;  // moves placed when it was offered
    OfferAnswer answer = OfferAnswer::Open;
    CellPos corner;  // of the square cleared, when watched
    bool operator==(const LoggedContinuation&) const = default;
};

// How a record ends: the game was over; it stood at the continuation offer; it was given up (a
// restart); or it was put aside with the saved game, to be resumed.
enum class GameEnd { Over, Offer, Abandoned, Unfinished };

struct GameLog {
    GameSetup setup;
    int hints = 0;
    std::vector<LoggedMove> moves;
    std::optional<LoggedContinuation> continuation;
    int ticks = 0;   // clock seconds counted in all
    int64_t ms = 0;  // play time at the end
    GameEnd end = GameEnd::Over;
    int score = 0;        // what the rules reached
    uint64_t digest = 0;  // PositionDigest of the end
    bool operator==(const GameLog&) const = default;
};

// Counts for the statistics, kept as the game goes.
struct GameTally {
    int moves = 0;
    int lines = 0;  // rows and columns completed by placements
    int run = 0;    // placements in a row that cleared, up to now
    int longestRun = 0;
};

class RecordedGame {
public:
    // Deals the first tray.
    explicit RecordedGame(const GameSetup& setup);

    const GameSetup& Setup() const { return log_.setup; }
    const Game& GetGame() const { return game_; }
    const GameTally& Tally() const { return tally_; }
    int Ticks() const { return log_.ticks; }
    int Hints() const { return log_.hints; }
    const std::vector<LoggedMove>& Moves() const { return log_.moves; }
    const std::optional<LoggedContinuation>& Continuation() const { return log_.continuation; }
    // Where the rules stream stands: a view that draws the same items as the rules goes on from here.
    uint64_t StreamState() const { return stream_.State(); }

    // The tray index of the first piece of that shape resting in that slot.
    std::optional<size_t> TrayIndexOf(int slot, ShapeId shape) const;

    // A turn: the piece of that shape in that slot goes to cell, at ms of play time. Nothing happens and
    // nothing is recorded (placed false) when there is no such piece, it does not fit there or the game
    // is not being played.
    TurnResult Place(int slot, ShapeId shape, CellPos cell, int64_t ms);
    // The answer of the rules when the end test after a turn, or after the continuation, finds that no
    // piece fits: the offer or the end. Nothing (nullopt) while a piece fits or the game is not being
    // played.
    std::optional<JamResponse> Jam(RewardVideo video);
    // The offer's video completed: the corner is drawn and the square cleared. The caller answers a
    // jam in the check that follows.
    ContinueResult Continue();
    void Decline();
    // One second of the timed mode's clock; counted only while a timed game is being played.
    TickResult Tick();
    void NoteHint(int count = 1) { log_.hints += count; }

    // The record so far, ending as `end` at `ms` of play time, with the score and digest reached.
    GameLog Log(GameEnd end, int64_t ms) const;

private:
    template <class F>
    decltype(auto) WithDealer(F&& f);

    Game game_;
    RulesStream stream_;
    std::unique_ptr<Solver> solver_;  // for the fair deal
    GameLog log_;
    GameTally tally_;
};

struct Replayed {
    std::optional<RecordedGame> game;  // when the record replays to what it says
    std::string refused;               // otherwise, why not
};

// Plays a record again from its seed -- the moves, the clock's seconds, the jams and the continuation --
// and checks that it ends as it says, on its score and its digest.
Replayed ReplayLog(const GameLog& log);

}  // namespace model
