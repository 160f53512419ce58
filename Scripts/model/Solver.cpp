/*
 * Searches depth first for the best way to place the first pieces of a tray on a bit-packed board.
 * Pack turns the position into a Node and Load turns the tray into counts per shape; Search then
 * recurses through ForEachMove and Apply, while Reach walks the same moves but only asks how deep
 * they go. Ends are reduced to one number and offered to Keep, whose best path MakePlan translates
 * back into tray indexes. The search state lives in members, so Load must run before each search,
 * Fit must run before Pack, and one solver cannot run two searches at once.
 */
#include "Solver.h"

#include <algorithm>
#include <limits>

#include "Scoring.h"

namespace model {
namespace {

constexpr int kShift = kStride;  // one row up or down

// A gap of 1 or 2 gives 1, a gap of 0 or 3 gives 0; returning an int lets callers add results up
// or subtract an old one from a new one.
constexpr int NearLine(int gap) { return gap >= 1 && gap <= 2 ? 1 : 0; }

template <class Fn>
void ForEachBit(LineBits bits, Fn fn) {
    while (bits != 0) {
        fn(std::countr_zero(static_cast<unsigned>(bits)));
        bits = static_cast<LineBits>(bits & (bits - 1));
    }
}

}  // namespace

// Tabulates the shapes once so that the search need not walk tile lists. Tile offsets index the
// row and column counts directly, so they must stay below kMaxShapeExtent.
Solver::Solver(int side, Weights weights) : masks_(side), weights_(weights) {
    for (int s = 0; s < kShapeCount; ++s) {
        const Shape& shape = ShapeOf(static_cast<ShapeId>(s));
        tiles_[static_cast<size_t>(s)] = shape.tileCount;
        for (int k = 0; k < shape.tileCount; ++k) {
            const CellPos t = shape.tiles[static_cast<size_t>(k)];
            ++rowTiles_[static_cast<size_t>(s)][static_cast<size_t>(t.row)];
            ++colTiles_[static_cast<size_t>(s)][static_cast<size_t>(t.col)];
        }
        // The longest straight run of tiles in one row or column bounds how many cells a single
        // piece can add to a line; ForEachMove uses it to rule out completions early.
        for (size_t d = 0; d < static_cast<size_t>(kMaxShapeExtent); ++d)
            lineTiles_ = std::max(
                {lineTiles_, int{rowTiles_[static_cast<size_t>(s)][d]}, int{colTiles_[static_cast<size_t>(s)][d]}});
    }
}

Solver::Node Solver::Pack(const Position& position) const {
    Node node;
    const Board& board = position.board;
    // Value may be given a board of another size, and Best may not; the smaller side keeps both
    // the board reads and the bit indexes in range.
    const int n = std::min(board.Side(), masks_.side);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (board.Filled({r, c})) node.filled |= BitAt(BitIndex({r, c}));
    // Values are clamped before narrowing to 16 bits: a count of 40000 becomes 32767 rather than
    // wrapping to a negative number, which would read as a bomb already out of moves.
    auto slot = [](CellPos cell, int value) {
        return Slot{static_cast<uint8_t>(BitIndex(cell)),
                    static_cast<int16_t>(
                        std::clamp(value, -1000, static_cast<int>(std::numeric_limits<int16_t>::max())))};
    };
    // An item counts only while its cell is filled, and once the list is full further items are
    // dropped instead of written past its end.
    for (const Bomb& b : position.items.bombs)
        if (board.Filled(b.cell) && node.bombCount < kMaxTrackedItems)
            node.bombs[node.bombCount++] = slot(b.cell, b.count);
    for (const TimeBonus& t : position.items.timeBonuses)
        if (board.Filled(t.cell) && node.bonusCount < kMaxTrackedItems)
            node.bonuses[node.bonusCount++] = slot(t.cell, t.seconds);
    for (const Rocket& r : position.items.rockets)
        if (board.Filled(r.cell)) node.rockets |= BitAt(BitIndex(r.cell));
    node.score = position.score;
    return node;
}

// Resets the search state. Pieces are kept as counts per shape, so two equal pieces in the tray
// are interchangeable and their two orders are not searched twice.
void Solver::Load(std::span<const Piece> tray) {
    remaining_.fill(0);
    planned_ = static_cast<int>(std::min(tray.size(), static_cast<size_t>(kTraySize)));
    for (int k = 0; k < planned_; ++k) ++remaining_[static_cast<size_t>(Index(tray[static_cast<size_t>(k)].shape))];
    bestLength_ = 0;
    bestValue_ = std::numeric_limits<int64_t>::min();
    found_ = false;
    positions_ = 0;
}

// Tests only the rows and columns the piece touches. The result is the union of the full lines, so
// a cell where a full row and a full column cross appears once.
Bits Solver::Completed(Bits filled, const PackedPlacement& p) const {
    const Bits after = filled | p.cells;
    Bits lines = 0;
    ForEachBit(p.rows, [&](int r) {
        const Bits line = masks_.Row(r);
        if ((after & line) == line) lines |= line;
    });
    ForEachBit(p.cols, [&](int c) {
        const Bits line = masks_.Col(c);
        if ((after & line) == line) lines |= line;
    });
    return lines;
}

// Removes whatever stands on `cells`; time bonuses there are not credited.
void Solver::Sweep(Node& node, Bits cells) const {
    node.filled &= ~cells;
    node.rockets &= ~cells;
    // Compacts the list in place. The write index cannot pass the read index, so no entry is
    // overwritten before it has been looked at.
    auto keep = [cells](std::array<Slot, kMaxTrackedItems>& list, uint8_t& count) {
        uint8_t out = 0;
        for (uint8_t k = 0; k < count; ++k)
            if ((cells & BitAt(list[k].bit)) == 0) list[out++] = list[k];
        count = out;
    };
    keep(node.bombs, node.bombCount);
    keep(node.bonuses, node.bonusCount);
}

// Builds the child in a fixed order: place, score, credit bonuses, clear lines, count down bombs,
// fly rockets. On Exploded the child is left before the rockets fly, which is enough because
// EndValue then reads only its points.
Solver::Step Solver::Apply(const Node& node, const PackedPlacement& p, int shape, Bits completed, int depth,
                           Node& child) const {
    child = node;
    child.filled |= p.cells;
    int lines = 0;
    if (completed != 0) {
        // The lines are counted again from the mask, since Completed returns cells and not a
        // number: a row and a column completed together give 2.
        ForEachBit(p.rows, [&](int r) { lines += (completed & masks_.Row(r)) == masks_.Row(r); });
        ForEachBit(p.cols, [&](int c) { lines += (completed & masks_.Col(c)) == masks_.Col(c); });
    }
    const int points = tiles_[static_cast<size_t>(shape)] + LineBonus(lines);
    child.points += points;
    child.score += points;
    Bits launched = 0;
    // Bonuses and rockets on the completed lines have to be read before Sweep, which removes them
    // from the child.
    if (completed != 0) {
        for (uint8_t k = 0; k < child.bonusCount; ++k)
            if ((completed & BitAt(child.bonuses[k].bit)) != 0) child.seconds += child.bonuses[k].value;
        launched = child.rockets & completed;
        Sweep(child, completed);
    }
    // The countdown runs before the rockets fly: a bomb they will sweep can still go off.
    for (uint8_t k = 0; k < child.bombCount; ++k)
        if (child.bombs[k].value - (depth + 1) <= 0) return Step::Exploded;
    // Rockets chain: each one clears its row and column, and rockets standing there join the queue
    // before Sweep takes them off the board. Once off the board they cannot be queued again, so
    // the loop ends.
    while (launched != 0) {
        const CellPos from = CellOf(LowestBit(launched));
        const Bits cross = masks_.Row(from.row) | masks_.Col(from.col);
        launched &= launched - 1;
        launched |= child.rockets & cross;
        Sweep(child, cross);
    }
    return Step::Placed;
}

void Solver::CountShape(Bits empty, Counts& counts) const {
    // Marks the cells beside an empty one. The sideways shifts need a spare bit between rows in
    // the stride, or the end of one row would count as a neighbour of the start of the next.
    const Bits neighbours = (empty << 1) | (empty >> 1) | (empty << kShift) | (empty >> kShift);
    counts.isolated = PopCount(empty & ~neighbours);
    const int pairs = PopCount(empty & (empty >> 1)) + PopCount(empty & (empty >> kShift));
    // Each empty cell has four sides, and two adjacent empty cells hide one side each. Two empty
    // cells side by side give 4 * 2 - 2 * 1 = 6 edges. This reads counts.open, so the caller must
    // set it first.
    counts.edges = 4 * counts.open - 2 * pairs;
}

Solver::Counts Solver::CountCells(Bits empty, int score) const {
    Counts counts;
    counts.open = PopCount(empty);
    CountShape(empty, counts);
    const int dealt = DealtShapeCount(score);
    for (int s = 0; s < dealt && s < kShapeCount; ++s) {
        const size_t k = static_cast<size_t>(s);
        // Bit a survives if every tile of the shape, anchored at a, lies on an empty cell:
        // shifting right by a tile's offset brings that tile's cell onto the anchor's bit. The
        // loop starts at tile 1 because the anchor is tested here.
        Bits fits = masks_.anchors[k] & empty;
        for (int t = 1; t < tiles_[k] && fits != 0; ++t) fits &= empty >> masks_.offsets[k][static_cast<size_t>(t)];
        if (fits == 0) counts.noRoom += tiles_[k];
    }
    for (int k = 0; k < masks_.side; ++k) {
        counts.rowGap[static_cast<size_t>(k)] = PopCount(empty & masks_.Row(k));
        counts.colGap[static_cast<size_t>(k)] = PopCount(empty & masks_.Col(k));
        counts.near +=
            NearLine(counts.rowGap[static_cast<size_t>(k)]) + NearLine(counts.colGap[static_cast<size_t>(k)]);
    }
    return counts;
}

// Combines the counts into one value. Both CountCells and LeafValue end here, so a change to a
// term applies alike to full counts and to the shortcut.
int64_t Solver::Weigh(const Node& node, const Counts& counts, int movesMade) const {
    const Weights& w = weights_;
    int bombDanger = 0;
    for (uint8_t k = 0; k < node.bombCount; ++k) {
        const CellPos at = CellOf(node.bombs[k].bit);
        // At least 1, so a count that has run out cannot divide by zero.
        const int left = std::max(node.bombs[k].value - movesMade, 1);
        const int gap =
            std::min(counts.rowGap[static_cast<size_t>(at.row)], counts.colGap[static_cast<size_t>(at.col)]);
        // The easier of the bomb's two lines decides. With 3 empty cells in it and 2 moves left
        // this adds (1 + 3) * 10 / 2 = 20; with 1 move left it adds 40.
        bombDanger += (1 + gap) * 10 / left;
    }
    return int64_t{w.emptyCell} * counts.open - int64_t{w.isolatedCell} * counts.isolated -
           int64_t{w.edge} * counts.edges - int64_t{w.noRoom} * counts.noRoom + int64_t{w.nearLine} * counts.near +
           int64_t{w.rocket} * PopCount(node.rockets) - int64_t{w.bombDanger} * bombDanger;
}

int64_t Solver::BoardValue(const Node& node, int movesMade) const {
    return Weigh(node, CountCells(masks_.inside & ~node.filled, node.score), movesMade);
}

// Counts what the last piece's non-clearing placements have in common, so LeafValue only has to
// adjust for the cells covered.
void Solver::Prepare(const Node& node, int depth, int shape, LeafBase& base) const {
    base.empty = masks_.inside & ~node.filled;
    base.open = PopCount(base.empty);
    for (int k = 0; k < masks_.side; ++k) {
        base.rowGap[static_cast<size_t>(k)] = PopCount(base.empty & masks_.Row(k));
        base.colGap[static_cast<size_t>(k)] = PopCount(base.empty & masks_.Col(k));
    }
    base.near = 0;
    for (int k = 0; k < masks_.side; ++k)
        base.near += NearLine(base.rowGap[static_cast<size_t>(k)]) + NearLine(base.colGap[static_cast<size_t>(k)]);
    // Each tile of the piece takes at most one anchor per tile of a shape: a shape that fits at more
    // anchors than that keeps its room wherever the piece goes.
    const size_t piece = static_cast<size_t>(shape);
    // The score after the piece decides which shapes are dealt. Only its tiles are added, which
    // matches Apply as long as LineBonus(0) is zero.
    const int dealt = DealtShapeCount(node.score + tiles_[piece]);
    base.noRoom = 0;
    base.scarceCount = 0;
    for (int s = 0; s < dealt && s < kShapeCount; ++s) {
        const size_t k = static_cast<size_t>(s);
        Bits fits = masks_.anchors[k] & base.empty;
        for (int t = 1; t < tiles_[k] && fits != 0; ++t)
            fits &= base.empty >> masks_.offsets[k][static_cast<size_t>(t)];
        if (fits == 0) {
            // A shape with no room now cannot gain any from a move that clears nothing, so its
            // penalty is settled here. Otherwise a 3-tile piece can block at most 3 * 4 = 12
            // anchors of a 4-tile shape; with 13 it needs no further check.
            base.noRoom += tiles_[k];
        } else if (PopCount(fits) <= tiles_[piece] * tiles_[k]) {
            base.scarceFits[static_cast<size_t>(base.scarceCount)] = fits;
            base.scarce[static_cast<size_t>(base.scarceCount++)] = static_cast<uint8_t>(s);
        }
    }
    // A move that clears nothing leaves every bomb standing, so whether one goes off is the same for all.
    base.quiet = true;
    for (uint8_t k = 0; k < node.bombCount; ++k)
        if (node.bombs[k].value - (depth + 1) <= 0) base.quiet = false;
}

// With nothing cleared, the piece only fills its own cells: the open cells drop by its tiles, the gaps
// of its rows and columns by its tiles there, and a shape loses room only at anchors the piece covers.
int64_t Solver::LeafValue(const Node& node, const LeafBase& base, const PackedPlacement& p, int shape,
                          int movesMade) const {
    const size_t piece = static_cast<size_t>(shape);
    Counts counts;
    const Bits empty = base.empty & ~p.cells;
    counts.open = base.open - tiles_[piece];
    CountShape(empty, counts);
    counts.near = base.near;
    const bool bombs = node.bombCount != 0;  // only the bombs read the gaps themselves
    if (bombs) {
        counts.rowGap = base.rowGap;
        counts.colGap = base.colGap;
    }
    for (size_t d = 0; d < static_cast<size_t>(kMaxShapeExtent); ++d) {
        if (const int t = rowTiles_[piece][d]; t != 0) {
            const size_t r = static_cast<size_t>(p.anchor.row) + d;
            // Swaps the line's old contribution for its new one. A gap of 4 that takes 2 tiles
            // becomes 2, so near rises by 1; a gap of 2 that takes 1 stays near and changes
            // nothing.
            counts.near += NearLine(base.rowGap[r] - t) - NearLine(base.rowGap[r]);
            if (bombs) counts.rowGap[r] -= t;
        }
        if (const int t = colTiles_[piece][d]; t != 0) {
            const size_t c = static_cast<size_t>(p.anchor.col) + d;
            counts.near += NearLine(base.colGap[c] - t) - NearLine(base.colGap[c]);
            if (bombs) counts.colGap[c] -= t;
        }
    }
    counts.noRoom = base.noRoom;
    for (int n = 0; n < base.scarceCount; ++n) {
        const size_t k = base.scarce[static_cast<size_t>(n)];
        Bits fits = base.scarceFits[static_cast<size_t>(n)];
        // Strikes out the anchors at which some tile of the shape would land on the piece. Here
        // tile 0 is included, because the piece may cover the anchor cell itself.
        for (int t = 0; t < tiles_[k] && fits != 0; ++t)
            fits &= ~(p.cells >> masks_.offsets[k][static_cast<size_t>(t)]);
        if (fits == 0) counts.noRoom += tiles_[k];
    }
    return Weigh(node, counts, movesMade) + int64_t{weights_.points} * (node.points + tiles_[piece]) +
           int64_t{weights_.seconds} * node.seconds;
}

// The constants rank the outcomes: an unplaced piece costs 2^40, and an explosion starts at -2^50,
// far below the cost of three unplaced pieces.
int64_t Solver::EndValue(const Node& node, int movesMade, int unplaced, Step step) const {
    if (step == Step::Exploded) return kExplodedValue + node.points;
    return BoardValue(node, movesMade) + int64_t{weights_.points} * node.points +
           int64_t{weights_.seconds} * node.seconds - kUnplacedPenalty * unplaced;
}

int64_t Solver::Value(const Position& end, const Tally& tally) const {
    // This method is const and cannot rebuild its masks, so a board of another size goes to a
    // temporary solver with the same weights.
    if (end.board.Side() != masks_.side) return Solver(end.board.Side(), weights_).Value(end, tally);
    Node node = Pack(end);
    node.points = tally.points;
    node.seconds = tally.seconds;
    // Zero moves made: the bomb counts of an end position are taken as they stand, unlike those of
    // a search node.
    return EndValue(node, 0, tally.planned - tally.placed, tally.exploded ? Step::Exploded : Step::Placed);
}

void Solver::Finish(const Node& node, int length, int unplaced, Step step) {
    // The bombs' counts in a node are those before the sequence.
    Keep(EndValue(node, length, unplaced, step), length);
}

void Solver::Keep(int64_t value, int length) {
    // Only a strictly better value replaces the best, so among equals the first one visited wins
    // and the result is repeatable.
    if (found_ && value <= bestValue_) return;
    found_ = true;
    bestValue_ = value;
    bestLength_ = length;
    bestPath_ = path_;
}

// Every placement of a remaining piece, with the cells its lines complete. `previous` is the placement
// before this one when it cleared nothing, else -1. Placements are numbered shape by shape, so two that
// clear nothing are visited only in rising order: the other order gives the same board, score and
// countdown. Returns whether any remaining piece fits; `visit` returns false to stop.
template <class Visit>
bool Solver::ForEachMove(const Node& node, int previous, Visit&& visit) {
    // Only a row or column no more cells short than a piece has tiles in a line can be completed.
    const Bits empty = masks_.inside & ~node.filled;
    LineBits nearRows = 0, nearCols = 0;
    for (int k = 0; k < masks_.side; ++k) {
        if (PopCount(empty & masks_.Row(k)) <= lineTiles_) nearRows = static_cast<LineBits>(nearRows | (1u << k));
        if (PopCount(empty & masks_.Col(k)) <= lineTiles_) nearCols = static_cast<LineBits>(nearCols | (1u << k));
    }
    bool anyFit = false;
    for (int s = 0; s < kShapeCount; ++s) {
        if (remaining_[static_cast<size_t>(s)] == 0) continue;
        const int last = masks_.firstPlacement[static_cast<size_t>(s) + 1];
        for (int k = masks_.firstPlacement[static_cast<size_t>(s)]; k < last; ++k) {
            const PackedPlacement& p = masks_.Placement(k);
            if ((node.filled & p.cells) != 0) continue;
            // Set before the swap test below, so a node whose only fitting moves are skipped swaps
            // is not mistaken for a dead end and charged for unplaced pieces.
            anyFit = true;
            const bool mayComplete = (p.rows & nearRows) != 0 || (p.cols & nearCols) != 0;
            const Bits completed = mayComplete ? Completed(node.filled, p) : 0;
            if (completed == 0 && previous >= 0 && k < previous) {
                // Where no line can be completed, every placement before `previous` is such a swap.
                if (nearRows == 0 && nearCols == 0) k = previous - 1;
                continue;
            }
            ++positions_;
            if (!visit(k, s, completed)) return anyFit;
        }
    }
    return anyFit;
}

void Solver::Search(const Node& node, int depth, int previous) {
    if (depth == planned_) {
        Finish(node, depth, 0, Step::Placed);
        return;
    }
    const bool last = depth + 1 == planned_;
    bool prepared = false;
    Node child;
    const bool anyFit = ForEachMove(node, previous, [&](int k, int s, Bits completed) {
        path_[static_cast<size_t>(depth)] = k;
        if (last && completed == 0) {
            // One base serves the whole loop: with one piece left there is one shape, and the
            // deeper calls made from here only finish, so nothing overwrites leaf_ meanwhile.
            if (!prepared) Prepare(node, depth, s, leaf_);
            prepared = true;
            if (leaf_.quiet) {
                Keep(LeafValue(node, leaf_, masks_.Placement(k), s, depth + 1), depth + 1);
                return true;
            }
        }
        // Reached by moves that clear lines, by moves before the last, and by a last move on which
        // a bomb goes off. An explosion ends the sequence at once.
        if (Apply(node, masks_.Placement(k), s, completed, depth, child) == Step::Exploded) {
            Finish(child, depth + 1, 0, Step::Exploded);
            return true;
        }
        --remaining_[static_cast<size_t>(s)];
        // A clearing move passes -1, because after it the order matters and no later placement may
        // be skipped as a swap.
        Search(child, depth + 1, completed == 0 ? k : -1);
        ++remaining_[static_cast<size_t>(s)];
        return true;
    });
    // A dead end is still a candidate, with the pieces left over charged by EndValue.
    if (!anyFit) Finish(node, depth, planned_ - depth, Step::Placed);
}

// The deepest a sequence gets; stops at the first that places every piece.
int Solver::Reach(const Node& node, int depth, int previous) {
    if (depth == planned_) return depth;
    int best = depth;
    Node child;
    ForEachMove(node, previous, [&](int k, int s, Bits completed) {
        // A placement that sets off a bomb does not count towards the depth, but its siblings are
        // still tried.
        if (Apply(node, masks_.Placement(k), s, completed, depth, child) == Step::Exploded) return true;
        --remaining_[static_cast<size_t>(s)];
        best = std::max(best, Reach(child, depth + 1, completed == 0 ? k : -1));
        ++remaining_[static_cast<size_t>(s)];
        // Returning false once all pieces are placed unwinds every level; the count above has
        // already been restored.
        return best < planned_;
    });
    return best;
}

// Needs the same tray that Load received, since the path holds only placement numbers.
Plan Solver::MakePlan(std::span<const Piece> tray) const {
    Plan plan;
    plan.planned = planned_;
    plan.length = bestLength_;
    plan.value = bestValue_;
    std::array<bool, kTraySize> used{};
    for (int m = 0; m < bestLength_; ++m) {
        const int k = bestPath_[static_cast<size_t>(m)];
        // Placement numbers are grouped by shape, so the shape is the one whose range holds k: if
        // shape 1 began at 64, k = 64 would step s from 0 to 1.
        int s = 0;
        while (masks_.firstPlacement[static_cast<size_t>(s) + 1] <= k) ++s;
        SolverMove& move = plan.moves[static_cast<size_t>(m)];
        move.shape = static_cast<ShapeId>(s);
        move.anchor = masks_.Placement(k).anchor;
        // Marking pieces as used gives two equal shapes two different tray indexes.
        for (int t = 0; t < planned_; ++t)
            if (!used[static_cast<size_t>(t)] && tray[static_cast<size_t>(t)].shape == move.shape) {
                used[static_cast<size_t>(t)] = true;
                move.trayIndex = static_cast<size_t>(t);
                break;
            }
    }
    return plan;
}

// A position of another size gets the tables of its size first (once, not in the search).
void Solver::Fit(int side) {
    if (side != masks_.side) masks_ = BoardMasks(side);
}

Plan Solver::Best(const Position& position, std::span<const Piece> tray) {
    Fit(position.board.Side());
    Load(tray);
    Search(Pack(position), 0, -1);
    return MakePlan(tray);
}

int Solver::MostPlaceable(const Position& position, std::span<const Piece> tray) {
    Fit(position.board.Side());
    Load(tray);
    return Reach(Pack(position), 0, -1);
}

}  // namespace model
