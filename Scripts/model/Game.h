#pragma once
// One game by the rules: the position, the tray, the bomb counter, the clock of the timed mode and
// where the game stands. A turn runs in the game's fixed order:
//   1. the piece is placed, scored, and the lines it completes are cleared;
//   2. if it cleared nothing: a bomb (bomb mode), rockets, time bonuses may appear (drawn);
//   3. every bomb counts down (bomb mode); one reaching zero ends the game;
//   4. the piece leaves the tray; an empty tray gets three new pieces (drawn);
//   5. rockets set off by the lines fly;
//   6. the end test: does any piece of the tray fit?
// Every draw goes to the random source handed in, in that order, so a seeded game replays exactly. New
// trays come from the same source unless a dealer is handed in (the daily challenge, the fair deal).
#include <optional>
#include <vector>

#include "Continuation.h"
#include "Countdown.h"
#include "Deal.h"
#include "Dealers.h"
#include "EndTest.h"
#include "Items.h"
#include "Mode.h"
#include "Position.h"
#include "RandomSource.h"

namespace model {

enum class Phase { Playing, OfferShown, Over };

// The tutorial brings its own trays, so a tutorial move leaves an empty tray empty.
enum class Refill { Deal, None };

struct TurnOptions {
    Points points = Points::Counted;
    Refill refill = Refill::Deal;
};

struct TurnResult {
    bool placed = false;
    PlaceOutcome placement;
    bool bombAdded = false;
    int rocketsAdded = 0;
    int timeBonusesAdded = 0;
    std::optional<CellPos> exploded;  // the bomb that went off; the game is over
    bool dealt = false;
    SweepOutcome rockets;
    FitCheck check;  // the end test after the turn (not run after an explosion)
};

struct ContinueResult {
    SweepOutcome cleared;
    FitCheck check;
};

struct TickResult {
    ClockTick tick = ClockTick::Counted;
    std::vector<CellPos> expired;  // time bonuses that ran out
};

// Where a restored cell comes from: the tutorial's boards carry no time bonuses.
enum class BoardSource { SavedGame, HelpBoard };

class Game {
public:
    explicit Game(Mode mode);

    Mode GetMode() const { return mode_; }
    const ModeRules& Rules() const { return rules_; }
    const Position& GetPosition() const { return position_; }
    const Board& GetBoard() const { return position_.board; }
    const std::vector<Piece>& Tray() const { return tray_; }
    int Score() const { return position_.score; }
    int CountStep() const { return countStep_; }
    Phase GetPhase() const { return phase_; }
    bool ContinuationUsed() const { return continuationUsed_; }
    const Countdown& Clock() const { return clock_; }
    // Trays dealt in this game: the number the next tray deals as.
    int TraysDealt() const { return traysDealt_; }

    // Three new pieces for slots 0, 1 and 2, appended to the tray.
    template <RandomSource R>
    void DealTray(R& random) {
        StreamDeal deal;
        DealTray(random, deal);
    }
    template <RandomSource R, class D>
    requires TrayDealer<D, R>
    void DealTray(R& random, D& dealer) {
        dealer.Deal(position_, traysDealt_, random, tray_);
        ++traysDealt_;
    }

    bool CanPlace(size_t trayIndex, CellPos anchor) const;

    // One turn with the tray's piece at trayIndex on anchor; nothing happens (placed false) when the
    // game is not being played or the piece does not fit there.
    template <RandomSource R>
    TurnResult Place(size_t trayIndex, CellPos anchor, R& random, TurnOptions options = {}) {
        StreamDeal deal;
        return Place(trayIndex, anchor, random, deal, options);
    }
    template <RandomSource R, class D>
    requires TrayDealer<D, R> TurnResult Place(size_t trayIndex, CellPos anchor, R& random, D& dealer,
                                               TurnOptions options = {}) {
        TurnResult out;
        if (!CanPlace(trayIndex, anchor)) return out;
        out.placed = true;
        const Piece piece = tray_[trayIndex];
        out.placement = PlacePiece(position_, ShapeOf(piece.shape), anchor, piece.colour, options.points);
        if (out.placement.lines.Count() == 0) {
            if (rules_.bombs) out.bombAdded = AddBomb(position_, countStep_, random);
            out.rocketsAdded = AddRockets(position_, random);
            if (rules_.timeBonuses) out.timeBonusesAdded = AddTimeBonuses(position_, random);
        }
        if (rules_.bombs) out.exploded = CountDownBombs(position_);
        tray_.erase(tray_.begin() + static_cast<std::ptrdiff_t>(trayIndex));
        if (tray_.empty() && options.refill == Refill::Deal) {
            DealTray(random, dealer);
            out.dealt = true;
        }
        FinishTurn(out);
        return out;
    }

    // The end test on the tray as it is.
    FitCheck Check() const { return CheckTray(position_.board, tray_); }

    // A jam: the continuation offer or the end.
    JamResponse Jam(RewardVideo video) {
        const JamResponse response = RespondToJam(position_.score, continuationUsed_, video);
        ApplyJam(response);
        return response;
    }
    // The offer was refused (or its video did not complete): the game is over.
    void Decline();
    // The video completed: the square at corner is cleared and play goes on.
    ContinueResult Continue(CellPos corner);

    // One second of the timed mode's clock while playing.
    TickResult Tick();
    // The clock's time collected from a bonus that reached it (not after the game ended).
    void CreditTime(int seconds);

    // Restoring a saved game or a tutorial board.
    void SetScore(int score) { position_.score = score; }
    void SetCountStep(int countStep) { countStep_ = countStep; }
    void SetClock(Countdown clock) { clock_ = clock; }
    void RestoreCell(CellPos cell, CellStatus status, int colour, int count, int seconds, BoardSource source);
    void AddPiece(Piece piece) { tray_.push_back(piece); }
    void ClearTray() { tray_.clear(); }
    void SetTraysDealt(int trays) { traysDealt_ = trays; }

private:
    void FinishTurn(TurnResult& out);
    void ApplyJam(JamResponse response);

    Mode mode_;
    ModeRules rules_;
    Position position_;
    std::vector<Piece> tray_;
    int countStep_ = 0;
    int traysDealt_ = 0;
    Countdown clock_;
    Phase phase_ = Phase::Playing;
    bool continuationUsed_ = false;
};

}  // namespace model
