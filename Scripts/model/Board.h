#pragma once
// The board: N x N cells (N from 1 to 10), each empty or filled with a jewel of one colour, some
// filled cells carrying an item. Occupancy is kept as one bit row per board row, so the fit test and
// the line test are a few mask operations.
#include <array>
#include <cstdint>
#include <span>

#include "Geometry.h"
#include "Shapes.h"

namespace model {

// The stored cell codes: every code but Empty is occupied. Star is never produced by play.
enum class CellStatus : uint8_t { Empty = 0, Jewel = 1, Star = 2, Bomb = 3, Rocket = 4, TimeBonus = 5 };

// Full rows and columns: bit r of rows is row r, bit c of cols is column c.
struct Lines {
    LineBits rows = 0;
    LineBits cols = 0;
    int Count() const;
    bool Contains(CellPos cell) const;
    bool operator==(const Lines&) const = default;
};

class Board {
public:
    // A side outside 1..10 is brought into that range.
    explicit Board(int side = 8);

    int Side() const { return side_; }
    bool OnBoard(CellPos cell) const;
    // Off-board cells read as empty, status Empty, colour 0.
    bool Filled(CellPos cell) const;
    CellStatus Status(CellPos cell) const;
    int Colour(CellPos cell) const;
    LineBits Row(int row) const;
    LineBits Column(int col) const;
    LineBits FullMask() const { return static_cast<LineBits>((1u << side_) - 1u); }
    int FilledCount() const;

    // Sets one cell; Empty empties it (colour 0). Off-board cells are ignored.
    void Set(CellPos cell, CellStatus status, int colour);
    void Empty(CellPos cell) { Set(cell, CellStatus::Empty, 0); }
    // Changes the code of a filled cell, keeping its jewel (an item put on it or gone from it).
    void SetStatus(CellPos cell, CellStatus status);

    // Every tile on the board and on an empty cell.
    bool Fits(const Shape& shape, CellPos anchor) const;
    // Fills the shape's cells with jewels of this colour (whatever they held).
    void Place(const Shape& shape, CellPos anchor, int colour);
    // The full rows and columns through the shape's cells: only lines a placement could have completed
    // are examined.
    Lines FullLinesThrough(const Shape& shape, CellPos anchor) const;
    // The full rows and columns through any of these cells (off-board cells are skipped).
    Lines FullLinesThrough(std::span<const CellPos> cells) const;

    bool operator==(const Board&) const = default;

private:
    size_t At(CellPos cell) const { return static_cast<size_t>(cell.row * kMaxSide + cell.col); }

    int side_ = 8;
    std::array<LineBits, kMaxSide> rows_{};
    std::array<CellStatus, kMaxSide * kMaxSide> status_{};
    std::array<uint8_t, kMaxSide * kMaxSide> colour_{};
};

}  // namespace model
