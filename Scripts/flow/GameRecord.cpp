/*
 * Keeps a rules model in step with the game on screen and turns it into a replay. Live events are
 * passed on to game_, and before a step that draws, rules_ is set to the model's stream state so
 * both sides draw the same values. A mismatch clears trusted_; from then on the model takes no
 * more moves, and the live game deals for itself from rules_. Without a game_ the same calls still
 * deal trays and count time, but yield no replay. Placed must run before the live game draws its
 * items.
 */
#include "Scripts/flow/GameRecord.h"

#include <cmath>

#include "Scripts/model/Deal.h"
#include "Scripts/progress/UtcTime.h"
#include "engine/core/Log.h"

namespace {

std::string CellText(model::CellPos c) { return "(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")"; }

// The first cell where the live board and the model's differ, if any.
std::optional<std::string> BoardDifference(const model::Board& board, const std::vector<GameRecord::SavedCell>& live) {
    const int n = board.Side();
    // One pointer per cell in row order, null where the live list has no entry: on a board of side
    // 8, row 2, column 3 is index 19. If a cell is listed twice, the later entry counts.
    std::vector<const GameRecord::SavedCell*> at(static_cast<size_t>(n * n), nullptr);
    for (const GameRecord::SavedCell& c : live) {
        if (c.row < 0 || c.row >= n || c.col < 0 || c.col >= n) return "a live cell off the board";
        at[static_cast<size_t>(c.row * n + c.col)] = &c;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const model::CellPos cell{i, j};
            const GameRecord::SavedCell* c = at[static_cast<size_t>(i * n + j)];
            const int status = static_cast<int>(board.Status(cell));
            // A cell missing from the live list counts as status 0, so the list need hold just the
            // filled cells.
            const int liveStatus = c ? c->status : 0;
            if (status != liveStatus) {
                return "cell " + CellText(cell) + " is " + std::to_string(liveStatus) + " on screen, " +
                       std::to_string(status) + " by the rules";
            }
            if (c && c->colour != board.Colour(cell)) return "cell " + CellText(cell) + " has another colour";
        }
    return std::nullopt;
}

}  // namespace

GameRecord::GameRecord(const model::GameSetup& setup, int64_t startedMs, bool record)
    : setup_(setup), rules_(setup.seed), startedMs_(startedMs), recorded_(record) {
    // Without a record, game_ stays empty and rules_ runs from the setup's seed.
    if (!record) return;
    game_.emplace(setup);
    // The model has its first tray by now, so the live stream starts from the model's state and
    // not from the bare seed.
    rules_ = model::RulesStream(game_->StreamState());
}

GameRecord::GameRecord(const model::GameSetup& setup, int64_t startedMs) : GameRecord(setup, startedMs, true) {}

GameRecord GameRecord::Unrecorded(const model::GameSetup& setup, uint64_t streamState, int64_t startedMs) {
    GameRecord out(setup, startedMs, false);
    out.rules_ = model::RulesStream(streamState);
    return out;
}

// Replays the log, then checks score, board and tray in that order; the first failure fills `why`
// and ends the attempt.
std::optional<GameRecord> GameRecord::Resume(const progress::Replay& unfinished, int score,
                                             const std::vector<SavedCell>& cells, const std::vector<model::Piece>& tray,
                                             std::string& why) {
    model::Replayed again = model::ReplayLog(unfinished.log);
    if (!again.game) {
        why = "its record does not replay (" + again.refused + ")";
        return std::nullopt;
    }
    if (again.game->GetGame().Score() != score) {
        why = "its record ends on " + std::to_string(again.game->GetGame().Score()) + ", the saved game on " +
              std::to_string(score);
        return std::nullopt;
    }
    if (const auto d = BoardDifference(again.game->GetGame().GetBoard(), cells)) {
        why = "its record ends on another board: " + *d;
        return std::nullopt;
    }
    if (again.game->GetGame().Tray() != tray) {
        why = "its record ends with another tray";
        return std::nullopt;
    }
    // Built with record false so that no new game is started; the replayed one is moved in below
    // and recorded_ is set by hand.
    GameRecord out(unfinished.log.setup, unfinished.startedMs, false);
    out.recorded_ = true;
    out.playMs_ = unfinished.log.ms;
    // AddPlayTime derives playMs_ from the seconds, so both must be restored: 61500 ms becomes
    // 61.5, and a further 0.25 s gives 61750. Left at zero, the clock would start again.
    out.playSeconds_ = static_cast<double>(unfinished.log.ms) / 1000.0;
    out.game_ = std::move(again.game);
    out.rules_ = model::RulesStream(out.game_->StreamState());
    out.trusted_ = unfinished.untrusted.empty();
    return out;
}

uint64_t GameRecord::NewSeed(uint64_t a, uint64_t b) {
    // Two draws of the engine's source, mixed so that nearby draws give unrelated seeds.
    model::RulesStream mix((a << 32) ^ b);
    return mix.Next();
}

void GameRecord::AddPlayTime(double seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    playSeconds_ += seconds;
    // Rounds the running total, not each step, so rounding errors do not pile up: three steps of
    // 0.0166 s give 50 ms, where rounding each one would give 51.
    playMs_ = static_cast<int64_t>(std::llround(playSeconds_ * 1000.0));
}

std::vector<model::Piece> GameRecord::DealTray(int liveScore) {
    std::vector<model::Piece> tray;
    if (game_ && trusted_) {
        const std::vector<model::Piece>& dealt = game_->GetGame().Tray();
        // The model's tray is used just when it is full. Any other size means the two games have
        // parted, and the tray is then dealt below from rules_.
        if (dealt.size() == static_cast<size_t>(model::kTraySize)) {
            rules_ = model::RulesStream(game_->StreamState());
            return dealt;
        }
        Diverged("a new tray on screen while the rules hold " + std::to_string(dealt.size()) + " pieces");
    }
    if (setup_.daily) {
        model::Position position;
        position.score = liveScore;
        model::DailyDeal{*setup_.daily}.Deal(position, traysDealt_, rules_, tray);
    } else {
        model::DealInto(tray, liveScore, model::kTraySize, rules_);
    }
    ++traysDealt_;
    return tray;
}

void GameRecord::Placed(size_t trayIndex, int shape, model::CellPos anchor, int liveScore,
                        const std::vector<SavedCell>& liveCells, bool settled) {
    // Once the two have parted, the record stops where they did and the game on screen goes on alone.
    if (!game_ || !trusted_) return;
    if (settled) Compare(liveScore, liveCells, "before a move");
    // Compare may have just cleared trusted_, so it is tested again before the model is touched.
    if (!trusted_) return;
    const std::vector<model::Piece>& tray = game_->GetGame().Tray();
    if (trayIndex >= tray.size() || static_cast<int>(model::Index(tray[trayIndex].shape)) != shape) {
        Diverged("the piece placed is not in the rules' tray");
        return;
    }
    // Copied because `tray` refers to the model's own tray, which Place changes.
    const model::Piece piece = tray[trayIndex];
    // The live game's item draws come next; they start where the rules' did.
    rules_ = model::RulesStream(game_->StreamState());
    // Must come after the stream state is copied: Place makes the model's draws, and a state read
    // afterwards would put the live items past them.
    const model::TurnResult turn = game_->Place(piece.slot, piece.shape, anchor, playMs_);
    if (!turn.placed) Diverged("the rules refuse the move at " + CellText(anchor));
}

void GameRecord::Jammed(bool offered) {
    if (!game_ || !trusted_) return;
    if (game_->GetGame().GetPhase() != model::Phase::Playing) {
        // The rules ended the game already (a bomb, the clock): nothing to answer.
        return;
    }
    // The model is told what the live game did about the video, then its answer is compared with
    // the live one. An empty answer means that the model does not see a jam.
    const std::optional<model::JamResponse> response =
        game_->Jam(offered ? model::RewardVideo::Ready : model::RewardVideo::NotReady);
    if (!response) {
        Diverged("the game on screen is stuck while a piece fits by the rules");
        return;
    }
    const bool ruledOffer = *response == model::JamResponse::OfferContinuation;
    if (ruledOffer != offered)
        Diverged(offered ? "an offer the rules do not make" : "no offer where the rules make one");
}

void GameRecord::Continued() {
    if (!game_ || !trusted_) return;
    if (game_->GetGame().GetPhase() != model::Phase::OfferShown) {
        Diverged("a continuation the rules did not offer");
        return;
    }
    // Copied before Continue, so the live corner draw starts where the model's does.
    rules_ = model::RulesStream(game_->StreamState());
    game_->Continue();
}

void GameRecord::Declined() {
    if (game_ && trusted_) game_->Decline();
}

void GameRecord::Ticked() {
    if (game_ && trusted_) game_->Tick();
}

void GameRecord::NoteHint() {
    // Does not ask for trusted_, so hints are still noted after the two games have parted.
    if (game_) game_->NoteHint();
}

std::optional<progress::Replay> GameRecord::End(model::GameEnd end) {
    if (!game_) return std::nullopt;
    const model::Phase phase = game_->GetGame().GetPhase();
    if (end == model::GameEnd::Over) {
        if (phase == model::Phase::OfferShown) game_->Decline();
        // The phase is read again because Decline may just have changed it. Diverged runs before
        // Snapshot, so the reason gets into the replay.
        if (game_->GetGame().GetPhase() != model::Phase::Over)
            Diverged("the game ended on screen while the rules play on");
    } else if (phase != model::Phase::Playing) {
        // Given up after the rules had ended it: the end is the rules' own.
        if (phase == model::Phase::OfferShown) game_->Decline();
        end = model::GameEnd::Over;
    }
    return Snapshot(end);
}

// Changes nothing in the record, so a game can be saved this way and played on.
std::optional<progress::Replay> GameRecord::Snapshot(model::GameEnd end) const {
    if (!game_) return std::nullopt;
    progress::Replay r;
    r.log = game_->Log(end, playMs_);
    r.gameVersion = std::string(progress::GameVersion());
    r.startedMs = startedMs_;
    r.savedMs = progress::NowUtcMs();
    if (!trusted_) r.untrusted = untrustedWhy_;
    return r;
}

model::GameTally GameRecord::Tally() const { return game_ ? game_->Tally() : model::GameTally{}; }

// The board is compared only when the scores agree, so one check reports one difference.
void GameRecord::Compare(int liveScore, const std::vector<SavedCell>& liveCells, const char* when) {
    if (!game_ || !trusted_) return;
    const model::Game& rules = game_->GetGame();
    if (rules.Score() != liveScore) {
        Diverged(std::string(when) + ": the score is " + std::to_string(liveScore) + " on screen, " +
                 std::to_string(rules.Score()) + " by the rules");
        return;
    }
    if (const auto d = BoardDifference(rules.GetBoard(), liveCells)) Diverged(std::string(when) + ": " + *d);
}

void GameRecord::Diverged(const std::string& what) {
    // The first disagreement is the one kept; later ones often just follow from it.
    if (!trusted_) return;
    trusted_ = false;
    // Names the move after those the model has accepted: with 12 moves made, the text says move
    // 13.
    untrustedWhy_ = "move " + std::to_string(game_ ? game_->Moves().size() + 1 : 0) + ": " + what;
    tess::Log::Warning("game record: the game on screen and the rules disagree at " + untrustedWhy_ +
                       "; its replay is kept but not trusted");
}
