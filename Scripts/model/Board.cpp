/*
 * Keeps each cell twice, as an occupancy bit in its row's mask and as a status and colour in flat
 * arrays. Set is the only method that writes the bits, and it keeps a bit set exactly when the
 * status is not Empty. The fit and line tests read the bits alone, so they rely on that rule. For
 * a move, call Fits first, then Place, which does not check, then FullLinesThrough.
 */
#include "Board.h"

#include <algorithm>
#include <bit>

namespace model {

// A full row and a full column that cross count as two lines.
int Lines::Count() const { return std::popcount(rows) + std::popcount(cols); }

bool Lines::Contains(CellPos cell) const {
    // Lines does not know the board's side, so the limit is kMaxSide; the test also keeps the
    // shifts from getting a negative count.
    return cell.row >= 0 && cell.col >= 0 && cell.row < kMaxSide && cell.col < kMaxSide &&
           (((rows >> cell.row) & 1u) != 0 || ((cols >> cell.col) & 1u) != 0);
}

Board::Board(int side) : side_(std::clamp(side, 1, kMaxSide)) {}

bool Board::OnBoard(CellPos cell) const {
    return cell.row >= 0 && cell.col >= 0 && cell.row < side_ && cell.col < side_;
}

bool Board::Filled(CellPos cell) const {
    return OnBoard(cell) && ((rows_[static_cast<size_t>(cell.row)] >> cell.col) & 1u) != 0;
}

CellStatus Board::Status(CellPos cell) const { return OnBoard(cell) ? status_[At(cell)] : CellStatus::Empty; }

int Board::Colour(CellPos cell) const { return OnBoard(cell) ? colour_[At(cell)] : 0; }

LineBits Board::Row(int row) const { return row >= 0 && row < side_ ? rows_[static_cast<size_t>(row)] : LineBits{0}; }

// Columns are not stored: bit col is picked out of each row and put at bit r of the result.
LineBits Board::Column(int col) const {
    LineBits bits = 0;
    if (col < 0 || col >= side_) return bits;
    for (int r = 0; r < side_; ++r)
        if (((rows_[static_cast<size_t>(r)] >> col) & 1u) != 0) bits = static_cast<LineBits>(bits | (1u << r));
    return bits;
}

int Board::FilledCount() const {
    int n = 0;
    for (int r = 0; r < side_; ++r) n += std::popcount(rows_[static_cast<size_t>(r)]);
    return n;
}

void Board::Set(CellPos cell, CellStatus status, int colour) {
    if (!OnBoard(cell)) return;
    LineBits& row = rows_[static_cast<size_t>(cell.row)];
    const auto bit = static_cast<LineBits>(1u << cell.col);
    status_[At(cell)] = status;
    if (status == CellStatus::Empty) {
        row = static_cast<LineBits>(row & ~bit);
        // Resetting the colour lets two boards with the same cells compare equal, whatever an
        // emptied cell once held.
        colour_[At(cell)] = 0;
    } else {
        row = static_cast<LineBits>(row | bit);
        // Colours are stored in one byte, so 300 becomes 255 and -1 becomes 0.
        colour_[At(cell)] = static_cast<uint8_t>(std::clamp(colour, 0, 255));
    }
}

void Board::SetStatus(CellPos cell, CellStatus status) {
    // Emptying or filling a cell here would leave its occupancy bit wrong, so both are refused;
    // Set does those.
    if (Filled(cell) && status != CellStatus::Empty) status_[At(cell)] = status;
}

bool Board::Fits(const Shape& shape, CellPos anchor) const {
    // On a board of side 8, a shape 3 wide fits up to column 5 (5 + 3 = 8) and is refused at 6.
    // This must come first, as it keeps the row index below within the array.
    if (anchor.row < 0 || anchor.col < 0 || anchor.row + shape.height > side_ || anchor.col + shape.width > side_)
        return false;
    for (int r = 0; r < shape.height; ++r)
        if ((rows_[static_cast<size_t>(anchor.row + r)] & (shape.rows[static_cast<size_t>(r)] << anchor.col)) != 0)
            return false;
    return true;
}

void Board::Place(const Shape& shape, CellPos anchor, int colour) {
    // Tiles are offsets from the anchor. Set skips those off the board, and an item on a covered
    // cell becomes a plain jewel.
    for (int k = 0; k < shape.tileCount; ++k) {
        const CellPos t = shape.tiles[static_cast<size_t>(k)];
        Set({anchor.row + t.row, anchor.col + t.col}, CellStatus::Jewel, colour);
    }
}

Lines Board::FullLinesThrough(const Shape& shape, CellPos anchor) const {
    // Shifts the tiles to board cells in a fixed array, with no allocation, for the overload
    // below.
    std::array<CellPos, kMaxTiles> cells{};
    const size_t count = static_cast<size_t>(shape.tileCount);
    for (size_t k = 0; k < count; ++k) cells[k] = {anchor.row + shape.tiles[k].row, anchor.col + shape.tiles[k].col};
    return FullLinesThrough(std::span<const CellPos>(cells.data(), count));
}

Lines Board::FullLinesThrough(std::span<const CellPos> cells) const {
    Lines full;
    // For side 8 the mask is (1 << 8) - 1 = 255. Cells sharing a line set the same bit again, so
    // repeats do no harm.
    const LineBits all = FullMask();
    for (const CellPos& cell : cells) {
        if (!OnBoard(cell)) continue;
        if (Row(cell.row) == all) full.rows = static_cast<LineBits>(full.rows | (1u << cell.row));
        if (Column(cell.col) == all) full.cols = static_cast<LineBits>(full.cols | (1u << cell.col));
    }
    return full;
}

}  // namespace model
