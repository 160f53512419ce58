#pragma once
// Where the chosen mode's board and tray are in the world: the cell pitch, the centre of cell (0, 0),
// the board's side, the tray slots and the scales, with the two conversions between cells and positions.
#include <array>

#include "Scripts/board/BPoint.h"
#include "Scripts/model/Mode.h"
#include "engine/core/Math.h"

struct BoardLayout {
    float DISTANCE_BLOCK = 0;      // cell pitch in world units
    float B_LEFT = -2.94f;         // world x of column 0's centre
    float B_BOT = -2.15f;          // world y of row 0's centre
    int MATRIX_N = 0;              // board side in cells
    float SCALE_BOT = 0;           // a tray piece's resting scale (follows the window, see the tray fit)
    float scaleBlockTypeGame = 1;  // every tile drawn on the board
    std::array<float, 3> POS_BLOCK_BOT = {-2.2f, 0.0f, 2.2f};  // world x of the tray slots

    // The mode's values (the resting scale before the window is taken into account).
    static BoardLayout Of(model::Mode mode);
    // A tray piece's resting scale in a mode, before the window is taken into account.
    static float TrayScale(model::Mode mode) { return model::RulesOf(mode).side == 10 ? 0.5f : 0.4f; }

    tess::Vec3 MatrixToPos(int i, int j) const;
    // Nearest cell of a position (single-precision quotients, halves to even); not clamped.
    BPoint PosToMatrix(tess::Vec3 pos) const;
};
