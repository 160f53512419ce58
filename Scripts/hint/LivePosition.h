#pragma once
// The live game as the rules see it: the board's cells, the items standing on them, the score, the
// mode and the tray, read from the game screen's controller, grid and item pools (the mode from the
// app context). The hint and the runner's expert player search this position.
#include <optional>
#include <vector>

#include "Scripts/model/Deal.h"
#include "Scripts/model/Mode.h"
#include "Scripts/model/Position.h"
#include "Scripts/model/Solver.h"

class AppContext;
class Cells;
class Manager;

namespace hint {

struct LivePosition {
    model::Mode mode = model::Mode::Classic;
    model::Position position;
    std::vector<model::Piece> tray;  // the controller's tray in its order; slot is the piece's tray slot
};

// Nothing outside a game of one of the four modes, or before the grid is built. Items on their way off
// the board (a defused bomb, a collected time bonus) are left out: their cells are already cleared.
std::optional<LivePosition> ReadLivePosition(const AppContext& app, const Manager& manager, const Cells& cells);

// The best next placement: the first move of the solver's plan for the tray.
struct Placement {
    int slot = 0;  // the tray slot of the piece
    model::CellPos anchor;
    bool operator==(const Placement&) const = default;
};
// Nothing when no piece of the tray fits.
std::optional<Placement> BestPlacement(model::Solver& solver, const LivePosition& live);

}  // namespace hint
