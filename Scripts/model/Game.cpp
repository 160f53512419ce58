/*
 * Carries out the parts of a game that draw nothing at random: ending a turn, changing phase,
 * running the clock and restoring cells. The phase gates most of them. A jam leads to the offer or
 * the end; from the offer, Continue returns to play and Decline ends the game.
 */
#include "Game.h"

namespace model {

// rules_ is declared before position_, so it is ready when the side is read.
Game::Game(Mode mode) : mode_(mode), rules_(RulesOf(mode)), position_(rules_.side) {}

bool Game::CanPlace(size_t trayIndex, CellPos anchor) const {
    return phase_ == Phase::Playing && trayIndex < tray_.size() &&
           position_.board.Fits(ShapeOf(tray_[trayIndex].shape), anchor);
}

// Rockets fly before the end test because the cells they empty may make room for a piece. When
// nothing fits, the phase stays Playing until Jam is called.
void Game::FinishTurn(TurnResult& out) {
    out.rockets = LaunchRockets(position_, out.placement.launched);
    if (out.exploded) {
        phase_ = Phase::Over;
        return;
    }
    out.check = Check();
    // Collected time reaches the clock after the end test; a jam has ended (or paused) the game by then.
    if (out.check.fitting > 0) CreditTime(out.placement.secondsCollected);
}

void Game::ApplyJam(JamResponse response) {
    switch (response) {
        case JamResponse::OfferContinuation:
            // Showing the offer uses it up, even if it is then declined.
            continuationUsed_ = true;
            phase_ = Phase::OfferShown;
            break;
        case JamResponse::GameOver: phase_ = Phase::Over; break;
    }
}

void Game::Decline() {
    if (phase_ == Phase::OfferShown) phase_ = Phase::Over;
}

ContinueResult Game::Continue(CellPos corner) {
    ContinueResult out;
    if (phase_ != Phase::OfferShown) return out;
    out.cleared = ClearContinuationSquare(position_, corner);
    phase_ = Phase::Playing;
    // The check can still find no fit; a further Jam then ends the game, as the offer is spent.
    out.check = Check();
    return out;
}

TickResult Game::Tick() {
    TickResult out;
    if (!rules_.timeBonuses || phase_ != Phase::Playing) return out;
    // The step that takes the clock from 1 to 0 still counts; the next one returns TimeUp, and
    // bonuses are not counted down on it.
    out.tick = clock_.Step();
    if (out.tick == ClockTick::TimeUp) {
        phase_ = Phase::Over;
        return out;
    }
    out.expired = CountDownTimeBonuses(position_);
    return out;
}

void Game::CreditTime(int seconds) {
    if (rules_.timeBonuses && phase_ == Phase::Playing && seconds > 0) clock_.Credit(seconds);
}

void Game::RestoreCell(CellPos cell, CellStatus status, int colour, int count, int seconds, BoardSource source) {
    Board& board = position_.board;
    if (!board.OnBoard(cell)) return;
    board.Set(cell, status, colour);
    Items& items = position_.items;
    // The board cell is set whatever the mode, but the item lists take only what the rules allow.
    // Entries are added without looking for an earlier one, so restore each cell once.
    if (status == CellStatus::Bomb && rules_.bombs) items.bombs.push_back({cell, count});
    if (status == CellStatus::Rocket) items.rockets.push_back({cell});
    if (status == CellStatus::TimeBonus && rules_.timeBonuses && source == BoardSource::SavedGame)
        items.timeBonuses.push_back({cell, seconds});
}

}  // namespace model
