/*
 * Carries out the chance-free steps of a turn on a Position the caller owns, changing its board,
 * items and score in place. PlacePiece fills the cells, scores, and empties completed lines
 * through ClearCell. The rockets it reports are input for LaunchRockets, which empties cells
 * through the same function, so items leave together with their cell. The two countdowns age the
 * bombs and the time bonuses.
 */
#include "Position.h"

#include <algorithm>

#include "Scoring.h"

namespace model {
namespace {

template <class T>
void EraseAt(std::vector<T>& items, CellPos cell) {
    items.erase(std::remove_if(items.begin(), items.end(), [cell](const T& item) { return item.cell == cell; }),
                items.end());
}

}  // namespace

ClearedCell ClearCell(Position& position, CellPos cell, Clearing how) {
    ClearedCell out;
    if (!position.board.OnBoard(cell)) return out;
    position.board.Empty(cell);
    Items& items = position.items;
    EraseAt(items.bombs, cell);
    // The seconds, and the rocket flag below, are read before the matching erasures, which would
    // lose them.
    for (const TimeBonus& bonus : items.timeBonuses)
        if (bonus.cell == cell && how == Clearing::Line) out.seconds += bonus.seconds;
    EraseAt(items.timeBonuses, cell);
    for (const Rocket& rocket : items.rockets) out.rocket = out.rocket || rocket.cell == cell;
    EraseAt(items.rockets, cell);
    return out;
}

PlaceOutcome PlacePiece(Position& position, const Shape& shape, CellPos anchor, int colour, Points points) {
    PlaceOutcome out;
    Board& board = position.board;
    board.Place(shape, anchor, colour);
    out.tiles = shape.tileCount;
    // All full lines are found before any cell is emptied; clearing a row first would break a full
    // column that crosses it.
    out.lines = board.FullLinesThrough(shape, anchor);
    const int count = out.lines.Count();
    if (points == Points::Counted) out.points = shape.tileCount + LineBonus(count);
    // Four tiles completing two lines give 4 + 216 = 220 points. Near the cap the score rises by
    // less than out.points.
    position.score = AddToScore(position.score, out.points);
    if (count == 0) return out;
    const int n = board.Side();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (out.lines.Contains({r, c})) {
                const ClearedCell cleared = ClearCell(position, {r, c}, Clearing::Line);
                out.secondsCollected += cleared.seconds;
                if (cleared.rocket) out.launched.push_back({r, c});
            }
    return out;
}

std::optional<CellPos> CountDownBombs(Position& position) {
    for (Bomb& bomb : position.items.bombs) {
        --bomb.count;
        // A bomb at zero on an unfilled cell does not stop the walk. Bombs after the one that
        // explodes keep their count.
        if (bomb.count <= 0 && position.board.Filled(bomb.cell)) return bomb.cell;
    }
    return std::nullopt;
}

SweepOutcome LaunchRockets(Position& position, const std::vector<CellPos>& rockets) {
    SweepOutcome out;
    out.launched = rockets;
    const int n = position.board.Side();
    // A rocket met by a flight joins the end of the list; every one is swept exactly once.
    for (size_t k = 0; k < out.launched.size(); ++k) {
        // A copy, because sweep may grow the list and move its elements while this flight is still
        // using the cell.
        const CellPos from = out.launched[k];
        auto sweep = [&](CellPos cell) {
            // A cell already emptied is skipped, so a rocket met by two flights is queued once and
            // the loop ends.
            if (!position.board.Filled(cell)) return;
            out.cleared.push_back(cell);
            if (ClearCell(position, cell, Clearing::Sweep).rocket) out.launched.push_back(cell);
        };
        for (int r = 0; r < n; ++r) sweep({r, from.col});
        for (int c = 0; c < n; ++c) sweep({from.row, c});
    }
    return out;
}

std::vector<CellPos> CountDownTimeBonuses(Position& position) {
    std::vector<CellPos> expired;
    auto& bonuses = position.items.timeBonuses;
    for (TimeBonus& bonus : bonuses) {
        if (--bonus.seconds > 0) continue;
        position.board.SetStatus(bonus.cell, CellStatus::Jewel);
        expired.push_back(bonus.cell);
    }
    // Expired bonuses are erased after the walk, since erasing during it would invalidate the
    // iteration.
    bonuses.erase(std::remove_if(bonuses.begin(), bonuses.end(), [](const TimeBonus& b) { return b.seconds <= 0; }),
                  bonuses.end());
    return expired;
}

}  // namespace model
