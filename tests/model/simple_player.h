#pragma once
// A simple player for recorded games: each turn it places the first tray piece that fits, at its first
// (or last) anchor, answers jams as told and lets the timed mode's clock run a few seconds before each move.
#include <cstdint>

#include "EndTest.h"
#include "RecordedGame.h"

namespace modeltest {

enum class AnchorPick { First, Last };

// The answer to the continuation offer: watch the video, decline, or leave the game at the offer.
enum class OfferChoice { Watch, Decline, Stop };

struct PlayPlan {
    model::GameSetup setup;
    model::RewardVideo video = model::RewardVideo::NotReady;  // at a jam
    OfferChoice offer = OfferChoice::Watch;
    int ticksPerMove = 0;  // clock seconds before each move
    AnchorPick pick = AnchorPick::First;
    int maxMoves = 5000;
};

inline std::optional<model::CellPos> PickAnchor(const model::Board& board, const model::Shape& shape, AnchorPick pick) {
    if (pick == AnchorPick::First) return model::FirstFit(board, shape);
    for (int r = board.Side() - 1; r >= 0; --r)
        for (int c = board.Side() - 1; c >= 0; --c)
            if (board.Fits(shape, {r, c})) return model::CellPos{r, c};
    return std::nullopt;
}

inline void AnswerJam(model::RecordedGame& game, const PlayPlan& plan) {
    const std::optional<model::JamResponse> response = game.Jam(plan.video);
    if (response != model::JamResponse::OfferContinuation || plan.offer == OfferChoice::Stop) return;
    if (plan.offer == OfferChoice::Decline) {
        game.Decline();
        return;
    }
    if (game.Continue().check.fitting == 0) game.Jam(model::RewardVideo::NotReady);
}

// Plays until the game is over or maxMoves moves were made; a move every 700 ms of play time.
inline model::RecordedGame PlayGame(const PlayPlan& plan) {
    model::RecordedGame game(plan.setup);
    int64_t ms = 0;
    for (int moves = 0; moves < plan.maxMoves && game.GetGame().GetPhase() == model::Phase::Playing; ++moves) {
        for (int k = 0; k < plan.ticksPerMove; ++k) game.Tick();
        if (game.GetGame().GetPhase() != model::Phase::Playing) break;
        const std::vector<model::Piece>& tray = game.GetGame().Tray();
        bool placed = false;
        for (const model::Piece& piece : tray) {
            const auto anchor = PickAnchor(game.GetGame().GetBoard(), model::ShapeOf(piece.shape), plan.pick);
            if (!anchor) continue;
            ms += 700;
            const model::TurnResult turn = game.Place(piece.slot, piece.shape, *anchor, ms);
            if (game.GetGame().GetPhase() == model::Phase::Playing && turn.check.fitting == 0) AnswerJam(game, plan);
            placed = true;
            break;
        }
        if (!placed) break;
    }
    // A timed game still on at the end runs out its clock.
    for (int k = 0; k < 1000 && plan.ticksPerMove > 0 && game.GetGame().GetPhase() == model::Phase::Playing; ++k)
        game.Tick();
    return game;
}

inline model::GameEnd EndOf(const model::RecordedGame& game) {
    switch (game.GetGame().GetPhase()) {
        case model::Phase::Over: return model::GameEnd::Over;
        case model::Phase::OfferShown: return model::GameEnd::Offer;
        case model::Phase::Playing: break;
    }
    return model::GameEnd::Abandoned;
}

}  // namespace modeltest
