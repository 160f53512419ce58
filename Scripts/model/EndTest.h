#pragma once
// Whether play can go on: a piece fits when some anchor takes all its tiles on empty cells. When only
// one piece fits and only at one anchor, that placement is the one to point out.
#include <optional>
#include <span>

#include "Board.h"
#include "Deal.h"

namespace model {

// The first anchor where the shape fits, rows first and columns inside.
std::optional<CellPos> FirstFit(const Board& board, const Shape& shape);

struct FitCheck {
    int fitting = 0;                      // pieces of the tray that fit somewhere
    std::optional<size_t> lastFitting;    // tray index of the last one that fits
    std::optional<CellPos> uniqueAnchor;  // when exactly one piece fits, at exactly one anchor
};

FitCheck CheckTray(const Board& board, std::span<const Piece> tray);

// What a jam (no piece fits) leads to: at a score of zero three more pieces are dealt; otherwise the
// continuation is offered once per game when a rewarded video is ready, else the game is over.
enum class RewardVideo { Ready, NotReady };
enum class JamResponse { DealMore, OfferContinuation, GameOver };

constexpr JamResponse RespondToJam(int score, bool continuationUsed, RewardVideo video) {
    if (score <= 0) return JamResponse::DealMore;
    if (continuationUsed || video == RewardVideo::NotReady) return JamResponse::GameOver;
    return JamResponse::OfferContinuation;
}

}  // namespace model
