#pragma once
// The board with its items and the score: everything a placement changes. The steps of a turn that
// involve no chance live here, in the order the game runs them; the drawn ones are in Items.h.
#include <optional>
#include <vector>

#include "Board.h"
#include "Geometry.h"
#include "Shapes.h"

namespace model {

// A bomb counts down one per placement and ends the game at zero unless its cell is cleared first.
struct Bomb {
    CellPos cell;
    int count = 0;
    bool operator==(const Bomb&) const = default;
};

// A time bonus counts down one per second of the clock; clearing its line adds its seconds.
struct TimeBonus {
    CellPos cell;
    int seconds = 0;
    bool operator==(const TimeBonus&) const = default;
};

// A rocket, when its cell is cleared, clears its whole row and column (and sets off rockets there).
struct Rocket {
    CellPos cell;
    bool operator==(const Rocket&) const = default;
};

// Items in the order they appeared: the bomb countdown walks them in that order.
struct Items {
    std::vector<Bomb> bombs;
    std::vector<TimeBonus> timeBonuses;
    std::vector<Rocket> rockets;
    bool operator==(const Items&) const = default;
};

// How a cell was cleared: a completed line collects the time bonus on it; a rocket's sweep and the
// continuation square remove it without adding time.
enum class Clearing { Line, Sweep };

// Whether a placement scores: the tutorial's moves score nothing.
enum class Points { Counted, NotCounted };

struct PlaceOutcome {
    int tiles = 0;
    Lines lines;     // completed rows and columns, cleared
    int points = 0;  // added to the score
    int secondsCollected = 0;
    std::vector<CellPos> launched;  // rockets whose cells the lines cleared; they fly after the countdown
};

struct SweepOutcome {
    std::vector<CellPos> cleared;   // filled cells emptied, in the order the sweeps reached them
    std::vector<CellPos> launched;  // every rocket set off, the first ones first
};

struct Position {
    Board board;
    Items items;
    int score = 0;

    explicit Position(int side = 8) : board(side) {}
    bool operator==(const Position&) const = default;
};

// Places the shape (it must fit), scores it and clears the lines it completes.
PlaceOutcome PlacePiece(Position& position, const Shape& shape, CellPos anchor, int colour, Points points);

// One placement's countdown: each bomb in turn loses one move; the first to reach zero on a filled cell
// explodes and the walk stops there. The cell of the bomb that exploded, if one did.
std::optional<CellPos> CountDownBombs(Position& position);

// The rockets' flights: each clears every filled cell of its row and column, and a rocket met on the
// way goes off too. Scores nothing.
SweepOutcome LaunchRockets(Position& position, const std::vector<CellPos>& rockets);

// What stood on a cell that was cleared.
struct ClearedCell {
    bool rocket = false;  // taken off the board, not launched: the caller decides when it flies
    int seconds = 0;      // of a time bonus collected by a line
};

// Empties one cell with what stands on it.
ClearedCell ClearCell(Position& position, CellPos cell, Clearing how);

// One second of the timed mode's clock for the time bonuses: each loses a second, and one that reaches
// zero leaves its cell a plain jewel. The cells whose bonus ran out.
std::vector<CellPos> CountDownTimeBonuses(Position& position);

}  // namespace model
