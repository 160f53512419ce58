/*
 * Plays a game while recording it, and replays a record to test its claims. RecordedGame passes
 * each action to the Game, supplies the stream and the dealer, and logs what a replay has to
 * repeat. LogPlayer feeds such a log to a fresh RecordedGame: Step checks and plays one move, and
 * Finish runs all the steps and compares the end state. Both sides must draw from the stream in
 * the same order, so an added, dropped or reordered draw makes existing records fail to replay.
 */
#include "RecordedGame.h"

#include "Digest.h"
#include "FairDeal.h"

namespace model {

GameSetup GameSetup::Standard(Mode mode, uint64_t seed, DealChoice deal) { return {mode, std::nullopt, seed, deal}; }

// Fills the fields so that SetupProblem's rules for a daily game hold: classic mode, the standard
// deal and the seed derived from the date.
GameSetup GameSetup::Daily(DailyDate date) { return {Mode::Classic, date, DailyItemSeed(date), DealChoice::Standard}; }

std::string SetupProblem(const GameSetup& setup) {
    // The mode is checked first, as a value cast from a number may name no mode at all.
    if (!ModeFromId(static_cast<int>(setup.mode))) return "no such mode";
    if (!setup.daily) return {};
    if (setup.mode != Mode::Classic) return "a daily game is played on the classic rules";
    if (setup.deal != DealChoice::Standard) return "a daily game never uses the fair deal";
    if (setup.seed != DailyItemSeed(*setup.daily)) return "a daily game's seed is its day's";
    return {};
}

// Builds the dealer the setup calls for and hands it to f. The dealer is a local of this call, so
// f must not return or keep a reference to it. The daily deal is tested first, then the solver,
// whose presence marks a fair deal.
template <class F>
decltype(auto) RecordedGame::WithDealer(F&& f) {
    if (log_.setup.daily) {
        DailyDeal dealer{*log_.setup.daily};
        return f(dealer);
    }
    if (solver_) {
        FairDealer dealer{*solver_};
        return f(dealer);
    }
    StreamDeal dealer;
    return f(dealer);
}

RecordedGame::RecordedGame(const GameSetup& setup) : game_(setup.mode), stream_(setup.seed) {
    // The setup and the solver must be in place before the first tray is dealt, because WithDealer
    // chooses by them.
    log_.setup = setup;
    if (setup.deal == DealChoice::Fair && !setup.daily) solver_ = std::make_unique<Solver>(game_.Rules().side);
    WithDealer([&](auto& dealer) { game_.DealTray(stream_, dealer); });
}

std::optional<size_t> RecordedGame::TrayIndexOf(int slot, ShapeId shape) const {
    const std::vector<Piece>& tray = game_.Tray();
    // Two equal pieces in one slot are told apart only by order: the first match wins, so a replay
    // picks the same one.
    for (size_t k = 0; k < tray.size(); ++k)
        if (tray[k].slot == slot && tray[k].shape == shape) return k;
    return std::nullopt;
}

TurnResult RecordedGame::Place(int slot, ShapeId shape, CellPos cell, int64_t ms) {
    const std::optional<size_t> index = TrayIndexOf(slot, shape);
    if (!index) return {};
    TurnResult out = WithDealer([&](auto& dealer) { return game_.Place(*index, cell, stream_, dealer); });
    if (!out.placed) return out;
    // Logged only once the turn is placed, with the clock seconds counted so far, which the replay
    // runs before making the move.
    log_.moves.push_back({slot, shape, cell, ms, log_.ticks});
    const int lines = out.placement.lines.Count();
    ++tally_.moves;
    tally_.lines += lines;
    // Turns that complete 1, 2, 0 and 1 lines take run through 1, 2, 0 and 1, while longestRun
    // stays at 2.
    tally_.run = lines > 0 ? tally_.run + 1 : 0;
    tally_.longestRun = std::max(tally_.longestRun, tally_.run);
    return out;
}

std::optional<JamResponse> RecordedGame::Jam(RewardVideo video) {
    if (game_.GetPhase() != Phase::Playing || game_.Check().fitting > 0) return std::nullopt;
    const JamResponse response = game_.Jam(video);
    // Only an offer is logged, as still open; Continue or Decline later fills in the answer. The
    // move count ties it to the move that was placed last.
    if (response == JamResponse::OfferContinuation)
        log_.continuation = LoggedContinuation{static_cast<int>(log_.moves.size()), OfferAnswer::Open, {}};
    return response;
}

ContinueResult RecordedGame::Continue() {
    // This test comes before the draw, so a call at the wrong time leaves the stream where it was
    // and later draws are unchanged.
    if (game_.GetPhase() != Phase::OfferShown || !log_.continuation) return {};
    const CellPos corner = DrawContinuationCorner(game_.Rules().side, stream_);
    log_.continuation->answer = OfferAnswer::Watched;
    log_.continuation->corner = corner;
    return game_.Continue(corner);
}

void RecordedGame::Decline() {
    if (game_.GetPhase() != Phase::OfferShown || !log_.continuation) return;
    log_.continuation->answer = OfferAnswer::Declined;
    game_.Decline();
}

TickResult RecordedGame::Tick() {
    // The phase is tested before the tick runs, so a second is counted by the phase in which it
    // began.
    if (game_.Rules().timeBonuses && game_.GetPhase() == Phase::Playing) ++log_.ticks;
    return game_.Tick();
}

GameLog RecordedGame::Log(GameEnd end, int64_t ms) const {
    // Works on a copy, so a log can be taken at any moment while the game goes on. The end given
    // by the caller is not checked here; Finish does that on replay.
    GameLog out = log_;
    out.end = end;
    out.ms = ms;
    out.score = game_.Score();
    out.digest = PositionDigest(game_.GetPosition());
    return out;
}

namespace {

std::string CellText(CellPos cell) { return "(" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + ")"; }

std::string PhaseText(Phase phase) {
    switch (phase) {
        case Phase::Playing: return "still being played";
        case Phase::OfferShown: return "at the continuation offer";
        case Phase::Over: return "over";
    }
    return "?";
}

// Runs the clock up to `ticks` seconds counted; why it cannot, if it cannot.
std::optional<std::string> RunClock(RecordedGame& game, int ticks) {
    // The two tests inside mirror the condition under which Tick counts a second. Without them
    // Ticks would stop rising and the loop would never end. A target already reached runs nothing.
    while (game.Ticks() < ticks) {
        if (!game.GetGame().Rules().timeBonuses) return std::string("the clock runs in a mode without a clock");
        if (game.GetGame().GetPhase() != Phase::Playing)
            return std::string("the clock runs when the game is ") + PhaseText(game.GetGame().GetPhase());
        game.Tick();
    }
    return std::nullopt;
}

bool EndMatches(GameEnd end, Phase phase) {
    switch (end) {
        case GameEnd::Over: return phase == Phase::Over;
        case GameEnd::Offer: return phase == Phase::OfferShown;
        // Both ends leave the game in play, so the position cannot tell them apart and either is
        // accepted.
        case GameEnd::Abandoned:
        case GameEnd::Unfinished: return phase == Phase::Playing;
    }
    // An end value outside the enum matches no phase, so its record is refused.
    return false;
}

// After a jam the rules answered with the offer: the record's answer to it. Why it does not hold, if not.
std::optional<std::string> AnswerOffer(RecordedGame& game, const LoggedContinuation& offer) {
    switch (offer.answer) {
        case OfferAnswer::Watched: {
            const ContinueResult result = game.Continue();
            // Continue has just written the corner it drew into the replayed game's own record,
            // which is compared with the one claimed.
            const CellPos drawn = game.Continuation()->corner;
            if (drawn != offer.corner)
                return "the continuation clears the square at " + CellText(offer.corner) + " but the rules draw " +
                       CellText(drawn);
            // Continue leaves a new jam to its caller. It is answered here as if no video were
            // ready.
            if (result.check.fitting == 0) game.Jam(RewardVideo::NotReady);
            return std::nullopt;
        }
        case OfferAnswer::Declined: game.Decline(); return std::nullopt;
        // The game stays at the offer, so any further move in the record is refused by Step's
        // phase test.
        case OfferAnswer::Open: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// A setup the game does not make is refused before a move; the game stands in on the classic rules.
LogPlayer::LogPlayer(GameLog log)
    : log_(std::move(log)), game_(SetupProblem(log_.setup).empty() ? log_.setup : GameSetup{}) {
    if (const std::string problem = SetupProblem(log_.setup); !problem.empty()) {
        Refuse(problem);
        return;
    }
    const std::optional<LoggedContinuation>& offer = log_.continuation;
    // afterMove counts from 1, so the valid range is 1 to the number of moves; beyond it no step
    // would ever reach the offer.
    if (offer && (offer->afterMove < 1 || static_cast<size_t>(offer->afterMove) > log_.moves.size()))
        Refuse("the continuation is offered after move " + std::to_string(offer->afterMove) +
               ", which the record does not have");
    else if (log_.hints < 0)
        Refuse("a negative number of hints");
    // Hints cannot be worked out from the moves, so the count is carried over into the replayed
    // game.
    game_.NoteHint(log_.hints);
}

// Returns false so that Finish can refuse and return in one statement.
bool LogPlayer::Refuse(std::string reason) {
    refused_ = std::move(reason);
    return false;
}

// Plays the next move, and the offer after it if there is one. An empty result means either that
// the moves are done or that one was refused; Finish tells the two apart by refused_.
std::optional<TurnResult> LogPlayer::Step() {
    if (Done()) return std::nullopt;
    const size_t k = next_;
    const LoggedMove& move = log_.moves[k];
    const std::string where = "move " + std::to_string(k + 1);
    const auto refuse = [this](std::string reason) -> std::optional<TurnResult> {
        Refuse(std::move(reason));
        return std::nullopt;
    };
    // Equal times are accepted; only a step backwards is refused.
    if (move.ms < lastMs_) return refuse(where + ": its time is before the move before it");
    if (move.ticks < lastTicks_) return refuse(where + ": the clock goes back");
    // The clock is brought up to the move's own second first, because ticks can change the items
    // and the phase the move meets.
    if (std::optional<std::string> problem = RunClock(game_, move.ticks)) return refuse(where + ": " + *problem);
    const Phase phase = game_.GetGame().GetPhase();
    if (phase != Phase::Playing) return refuse(where + " comes when the game is " + PhaseText(phase));
    const TurnResult turn = game_.Place(move.slot, move.shape, move.cell, move.ms);
    if (!turn.placed) {
        // Place gives no reason for a refusal, so the tray is searched again to tell a missing
        // piece from one that does not fit.
        if (!game_.TrayIndexOf(move.slot, move.shape))
            return refuse(where + ": no piece of shape " + std::to_string(Index(move.shape)) + " rests in tray slot " +
                          std::to_string(move.slot));
        return refuse(where + ": the piece does not fit at " + CellText(move.cell));
    }
    const std::optional<LoggedContinuation>& offer = log_.continuation;
    // k counts from 0 and afterMove from 1: an offer after move 3 belongs to k = 2.
    const bool offeredHere = offer && static_cast<size_t>(offer->afterMove) == k + 1;
    bool offered = false;
    if (game_.GetGame().GetPhase() == Phase::Playing && turn.check.fitting == 0) {
        // The video counts as ready only after the move the record names, which reproduces the
        // answer the player got.
        const std::optional<JamResponse> response = game_.Jam(offeredHere ? RewardVideo::Ready : RewardVideo::NotReady);
        offered = response == JamResponse::OfferContinuation;
        if (offered)
            if (std::optional<std::string> problem = AnswerOffer(game_, *offer)) return refuse(*problem);
    }
    // Catches a record that claims an offer where a piece still fitted or the rules gave another
    // answer.
    if (offeredHere && !offered) return refuse("the continuation after " + where + " is not offered by the rules");
    // Progress moves on only after every check has passed, so next_ still points at a move that
    // was refused.
    lastMs_ = move.ms;
    lastTicks_ = move.ticks;
    ++next_;
    return turn;
}

bool LogPlayer::Finish() {
    while (Step()) {
    }
    if (!refused_.empty()) return false;
    if (log_.ticks < lastTicks_) return Refuse("the clock at the end is before the last move's");
    // Seconds counted after the last move must run before the comparisons below, since they can
    // still change the board's items.
    if (std::optional<std::string> problem = RunClock(game_, log_.ticks)) return Refuse("at the end: " + *problem);
    if (log_.ms < lastMs_) return Refuse("the game's time ends before its last move");
    const Phase phase = game_.GetGame().GetPhase();
    if (!EndMatches(log_.end, phase))
        return Refuse("the record ends in another state: the game is " + PhaseText(phase));
    if (game_.GetGame().Score() != log_.score)
        return Refuse("the record says a score of " + std::to_string(log_.score) + ", the rules give " +
                      std::to_string(game_.GetGame().Score()));
    // An equal score is not enough, as different boards can share one; the digest compares the
    // position itself.
    if (PositionDigest(game_.GetGame().GetPosition()) != log_.digest)
        return Refuse("the board the record ends on is not the one the rules reach");
    return true;
}

Replayed ReplayLog(const GameLog& log) {
    Replayed out;
    LogPlayer player(log);
    // The game is handed over only after a full match; otherwise the result holds just the reason.
    if (player.Finish())
        out.game.emplace(player.TakeGame());
    else
        out.refused = player.Refused();
    return out;
}

}  // namespace model
