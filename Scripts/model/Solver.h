#pragma once
// The solver: for the pieces left in the tray (up to three), every order and every placement, with the
// lines each clears, the bombs' countdown and the rockets' sweeps, each end scored by a board
// evaluation. Deterministic; a search allocates nothing (the placement tables are made once, with the
// solver). Orders that only swap two placements clearing nothing reach the same board, so only one of
// them is searched. Most ends are the last piece put down clearing nothing: those are valued from what
// the board before it already counted, to the same value as a count of the whole board.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Deal.h"
#include "PackedBoard.h"
#include "Position.h"

namespace model {

// Items beyond these counts are not seen by the search (play never comes near them).
inline constexpr int kMaxTrackedItems = 16;

// How the end of a sequence is valued. One point scored is worth `points`; the rest are in the same unit.
struct Weights {
    int points = 1;
    int seconds = 20;  // a second of time collected
    int emptyCell = 4;
    int isolatedCell = 30;  // an empty cell with no empty neighbour
    int edge = 3;           // each side where an empty cell meets a filled cell or the wall
    int noRoom = 60;        // times the tiles of each shape the score can deal that fits nowhere
    int nearLine = 6;       // a row or column one or two cells short of full
    int rocket = 15;        // a rocket still on the board
    int bombDanger = 40;    // grows as a bomb's moves run out and its lines are far from full
};

struct SolverMove {
    size_t trayIndex = 0;
    ShapeId shape = ShapeId::Single;
    CellPos anchor;
};

struct Plan {
    std::array<SolverMove, kTraySize> moves{};
    int length = 0;   // moves found (0: nothing fits)
    int planned = 0;  // pieces the search set out to place
    int64_t value = 0;
    bool PlacesAll() const { return length == planned; }
};

// What a sequence came to, for its value: the position at its end and these.
struct Tally {
    int points = 0;
    int seconds = 0;
    int placed = 0;
    int planned = 0;
    bool exploded = false;
};

class Solver {
public:
    // The tables are made for boards of `side`; a position of another size remakes them.
    explicit Solver(int side, Weights weights = {});

    int Side() const { return masks_.side; }
    const Weights& GetWeights() const { return weights_; }

    // The best sequence for the first three pieces of the tray. A sequence that places every piece is
    // always preferred to one that does not; one in which a bomb goes off comes last.
    Plan Best(const Position& position, std::span<const Piece> tray);
    // How many of the first three pieces some order places on the board as it is (no bomb going off).
    int MostPlaceable(const Position& position, std::span<const Piece> tray);
    // The value Best gives to the end of a sequence.
    int64_t Value(const Position& end, const Tally& tally) const;

    // Placements tried by the last search.
    uint64_t PositionsSearched() const { return positions_; }

    static constexpr int64_t kUnplacedPenalty = int64_t{1} << 40;
    static constexpr int64_t kExplodedValue = -(int64_t{1} << 50);

private:
    struct Slot {
        uint8_t bit = 0;
        int16_t value = 0;
    };
    struct Node {
        Bits filled = 0;
        Bits rockets = 0;
        std::array<Slot, kMaxTrackedItems> bombs{};    // value: moves left before the sequence
        std::array<Slot, kMaxTrackedItems> bonuses{};  // value: seconds
        uint8_t bombCount = 0;
        uint8_t bonusCount = 0;
        int score = 0;
        int points = 0;
        int seconds = 0;
    };
    enum class Step { Placed, Exploded };
    // What a board's value is made of, before the weights.
    struct Counts {
        int open = 0;
        int isolated = 0;
        int edges = 0;
        int noRoom = 0;
        int near = 0;                        // rows and columns one or two cells short of full
        std::array<int, kMaxSide> rowGap{};  // empty cells of each row and column (read for the bombs)
        std::array<int, kMaxSide> colGap{};
    };
    // The board before the last piece (one piece is left, so one shape), counted once for all its
    // placements that clear nothing.
    struct LeafBase {
        Bits empty = 0;
        int open = 0;
        int near = 0;
        std::array<int, kMaxSide> rowGap{};
        std::array<int, kMaxSide> colGap{};
        int noRoom = 0;  // the tiles of the shapes the score after the piece deals that fit nowhere now
        // The dealt shapes that fit at so few anchors that the piece may cover them all.
        std::array<Bits, kShapeCount> scarceFits{};
        std::array<uint8_t, kShapeCount> scarce{};
        int scarceCount = 0;
        bool quiet = false;  // no bomb goes off on a move that clears nothing
    };

    void Fit(int side);
    Node Pack(const Position& position) const;
    void Load(std::span<const Piece> tray);
    // The line test of a placement: the cells its completed lines cover.
    Bits Completed(Bits filled, const PackedPlacement& p) const;
    // The child position after a placement at `depth` (0 for the first piece).
    Step Apply(const Node& node, const PackedPlacement& p, int shape, Bits completed, int depth, Node& child) const;
    void Sweep(Node& node, Bits cells) const;
    // The terms of the board's value that follow from its cells (noRoom for the shapes `score` deals).
    Counts CountCells(Bits empty, int score) const;
    // The same for `empty`, whose open cells, gaps and room are known: only isolated cells and edges
    // are counted from the cells.
    void CountShape(Bits empty, Counts& counts) const;
    int64_t Weigh(const Node& node, const Counts& counts, int movesMade) const;
    int64_t BoardValue(const Node& node, int movesMade) const;
    int64_t EndValue(const Node& node, int movesMade, int unplaced, Step step) const;
    void Prepare(const Node& node, int depth, int shape, LeafBase& base) const;
    // The end value of the last piece placed at `p` clearing nothing, from the base of `node`.
    int64_t LeafValue(const Node& node, const LeafBase& base, const PackedPlacement& p, int shape, int movesMade) const;

    template <class Visit>
    bool ForEachMove(const Node& node, int previous, Visit&& visit);
    void Search(const Node& node, int depth, int previous);
    int Reach(const Node& node, int depth, int previous);
    void Finish(const Node& node, int length, int unplaced, Step step);
    void Keep(int64_t value, int length);
    Plan MakePlan(std::span<const Piece> tray) const;

    BoardMasks masks_;
    Weights weights_;
    // Each shape's tiles, and how many of them lie in each of its rows and columns.
    std::array<int, kShapeCount> tiles_{};
    std::array<std::array<uint8_t, kMaxShapeExtent>, kShapeCount> rowTiles_{};
    std::array<std::array<uint8_t, kMaxShapeExtent>, kShapeCount> colTiles_{};
    int lineTiles_ = 0;  // the most tiles a shape has in one row or column
    // The search's own state, reset by each search.
    std::array<uint8_t, kShapeCount> remaining_{};
    int planned_ = 0;
    std::array<int, kTraySize> path_{};
    std::array<int, kTraySize> bestPath_{};
    int bestLength_ = 0;
    int64_t bestValue_ = 0;
    bool found_ = false;
    uint64_t positions_ = 0;
    LeafBase leaf_;
};

}  // namespace model
