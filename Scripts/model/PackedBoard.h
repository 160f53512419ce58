#pragma once
// The solver's board: all cells in one 128-bit word, row r at bits r * 11 .. r * 11 + 10. The eleventh
// column is never on the board, so a run of empty cells shifted along a row stops at the edge instead
// of wrapping into the next row. Placing, testing a fit and finding runs are then single operations.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "Shapes.h"

namespace model {

__extension__ typedef unsigned __int128 Bits;

inline constexpr int kStride = kMaxSide + 1;

constexpr int BitIndex(CellPos cell) { return cell.row * kStride + cell.col; }
constexpr Bits BitAt(int index) { return Bits{1} << index; }
constexpr CellPos CellOf(int index) { return {index / kStride, index % kStride}; }

// Counted in place: without a popcount instruction in the target, std::popcount is a library call, and
// the search counts bits dozens of times for every position it values.
constexpr int PopCount64(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

inline int PopCount(Bits b) {
    return PopCount64(static_cast<uint64_t>(b)) + PopCount64(static_cast<uint64_t>(b >> 64));
}

inline int LowestBit(Bits b) {
    const auto low = static_cast<uint64_t>(b);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(b >> 64));
}

// One way to put a shape on the board.
struct PackedPlacement {
    Bits cells = 0;
    LineBits rows = 0;  // rows the tiles lie in
    LineBits cols = 0;  // columns the tiles lie in
    CellPos anchor;
};

// The masks of one board size, made once.
struct BoardMasks {
    int side = 8;
    Bits inside = 0;
    std::array<Bits, kMaxSide> row{};
    std::array<Bits, kMaxSide> col{};
    std::array<Bits, kShapeCount> anchors{};                        // anchors where the shape lies wholly on the board
    std::array<std::array<int, kMaxTiles>, kShapeCount> offsets{};  // bit offset of each tile
    // Every placement of every shape, shape by shape, rows first and columns inside.
    std::vector<PackedPlacement> placements;
    std::array<int, kShapeCount + 1> firstPlacement{};

    explicit BoardMasks(int side);
    Bits Row(int r) const { return row[static_cast<size_t>(r)]; }
    Bits Col(int c) const { return col[static_cast<size_t>(c)]; }
    const PackedPlacement& Placement(int k) const { return placements[static_cast<size_t>(k)]; }
};

}  // namespace model
