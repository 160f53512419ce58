/*
 * Tries shapes at each anchor of the board to tell how many tray pieces still fit, and whether
 * just one placement is left.
 */
#include "EndTest.h"

namespace model {

std::optional<CellPos> FirstFit(const Board& board, const Shape& shape) {
    const int n = board.Side();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (board.Fits(shape, {r, c})) return CellPos{r, c};
    return std::nullopt;
}

FitCheck CheckTray(const Board& board, std::span<const Piece> tray) {
    FitCheck out;
    for (size_t k = 0; k < tray.size(); ++k) {
        if (!FirstFit(board, ShapeOf(tray[k].shape))) continue;
        ++out.fitting;
        out.lastFitting = k;
    }
    // Two pieces of the same shape count as two, so they never yield a unique anchor.
    if (out.fitting != 1) return out;
    const Shape& only = ShapeOf(tray[*out.lastFitting].shape);
    const int n = board.Side();
    // The search stops at the second anchor. With fits at (0, 0) and (0, 1), the first is
    // recorded, the count reaches 2 and the record is dropped below.
    int anchors = 0;
    for (int r = 0; r < n && anchors < 2; ++r)
        for (int c = 0; c < n && anchors < 2; ++c)
            if (board.Fits(only, {r, c}) && ++anchors == 1) out.uniqueAnchor = CellPos{r, c};
    if (anchors != 1) out.uniqueAnchor.reset();
    return out;
}

}  // namespace model
