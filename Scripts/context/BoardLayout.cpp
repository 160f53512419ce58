/*
 * Derives a mode's board geometry from its side length and converts between cells and world
 * positions. Rows (i) run along y and columns (j) along x, both counted from the centre of cell
 * (0, 0).
 */
#include "Scripts/context/BoardLayout.h"

BoardLayout BoardLayout::Of(model::Mode mode) {
    BoardLayout out;
    const model::ModeRules rules = model::RulesOf(mode);
    if (rules.side == 10) {
        out.DISTANCE_BLOCK = 0.67f;
        out.B_LEFT = -3.01f;
        out.B_BOT = -2.23f;
        out.scaleBlockTypeGame = 0.796f;
    } else {
        out.DISTANCE_BLOCK = 0.84f;
        out.B_LEFT = -2.94f;
        out.B_BOT = -2.15f;
        out.scaleBlockTypeGame = 1.0f;
    }
    out.MATRIX_N = rules.side;
    out.SCALE_BOT = TrayScale(mode);
    return out;
}

tess::Vec3 BoardLayout::MatrixToPos(int i, int j) const {
    return {B_LEFT + DISTANCE_BLOCK * j, B_BOT + DISTANCE_BLOCK * i, 0};
}

// With a pitch of 0.84, x = 0.5 gives 3.44 / 0.84 = 4.1, so column 4; x = -4 gives column -1, so
// callers must check the range.
BPoint BoardLayout::PosToMatrix(tess::Vec3 pos) const {
    const float row = (pos.y - B_BOT) / DISTANCE_BLOCK;
    const float col = (pos.x - B_LEFT) / DISTANCE_BLOCK;
    return BPoint(tess::RoundHalfEven(row), tess::RoundHalfEven(col), 1);
}
