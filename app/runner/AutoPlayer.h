#pragma once
// The runner's built-in players, placing pieces through real touches as a finger would. By default
// {"autoplay": {"turns": T}} plays the solver's plan for the tray (its first move, searched again after
// every piece, as the items drawn on the way change the board); {"autoplay": {"turns": T, "player":
// "greedy"}} places by a greedy rule (the most lines cleared, then the fewest holes, then the first
// piece, row and column found). Neither has randomness of its own, so a seed replays a whole game.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/board/BPoint.h"

class AppContext;

namespace tess {
class Engine;
class ScenarioRunner;
}  // namespace tess

class AutoPlayer {
public:
    enum class Player { Solver, Greedy };

    using Grid = std::vector<std::vector<bool>>;  // [row][column], true = filled

    struct Piece {
        std::vector<BPoint> shape;                 // tile offsets from the anchor (x row, y column)
        std::vector<std::vector<bool>> anchorsOk;  // [row][column]: the game accepts this anchor
    };
    struct Move {
        size_t piece = 0;  // index into the pieces
        int row = 0;
        int col = 0;
        int lines = 0;
        int holes = 0;
    };

    // The best move, or nothing when no piece fits anywhere.
    static std::optional<Move> Choose(const Grid& grid, const std::vector<Piece>& pieces);
    // Empty cells with no empty neighbour (nothing but a single tile fits there).
    static int CountHoles(const Grid& grid);
    // The grid after placing shape at (row, col) and clearing the full lines; lines gets their count.
    static Grid Place(const Grid& grid, const std::vector<BPoint>& shape, int row, int col, int& lines);

    // Plays up to `turns` turns; stops early when the game ends or a dialog or pause blocks play.
    // Returns the number of pieces placed.
    static int Play(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app, int turns,
                    Player player);
    // The runner step: checks the value, plays, and returns an error text for a bad value.
    static std::optional<std::string> RunStep(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app,
                                              const nlohmann::json& value);
};
