/*
 * Empties a 5 x 5 square of the board and reports it with whatever its rockets clear.
 */
#include "Continuation.h"

namespace model {

SweepOutcome ClearContinuationSquare(Position& position, CellPos corner) {
    std::vector<CellPos> square;
    std::vector<CellPos> rockets;
    for (int r = corner.row; r < corner.row + kContinuationSide; ++r)
        for (int c = corner.col; c < corner.col + kContinuationSide; ++c) {
            if (!position.board.Filled({r, c})) continue;
            square.push_back({r, c});
            // Rockets are only noted here, so none flies before the scan has listed each filled
            // cell of the square.
            if (ClearCell(position, {r, c}, Clearing::Sweep).rocket) rockets.push_back({r, c});
        }
    SweepOutcome out = LaunchRockets(position, rockets);
    out.cleared.insert(out.cleared.begin(), square.begin(), square.end());
    return out;
}

}  // namespace model
