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

// What a jam (no piece fits) leads to: the continuation, offered once per game with points to save and
// a rewarded video ready, else the end. (More pieces on top of the tray would leave a game that
// neither goes on nor ends.)
enum class RewardVideo { Ready, NotReady };
enum class JamResponse { OfferContinuation, GameOver };

constexpr JamResponse RespondToJam(int score, bool continuationUsed, RewardVideo video) {
    if (continuationUsed || score <= 0 || video == RewardVideo::NotReady) return JamResponse::GameOver;
    return JamResponse::OfferContinuation;
}

}  // namespace model
