#pragma once
// The fourteen piece shapes. Tiles are listed anchor first as (row, column) offsets from the anchor,
// which is always the bottom-left tile, so every offset is zero or positive.
#include <array>
#include <optional>

#include "Geometry.h"

namespace model {

enum class ShapeId : int {
    Single = 0,
    DominoLying = 1,
    DominoStanding = 2,
    BarThreeLying = 3,
    BarThreeStanding = 4,
    SmallCorner = 5,
    Square = 6,
    BarFourLying = 7,
    BarFourStanding = 8,
    L = 9,
    T = 10,
    S = 11,
    BigCorner = 12,
    BigSquare = 13,
};

inline constexpr int kShapeCount = 14;
inline constexpr int kMaxTiles = 9;
inline constexpr int kMaxShapeExtent = 4;

struct Shape {
    ShapeId id = ShapeId::Single;
    int tileCount = 0;
    std::array<CellPos, kMaxTiles> tiles{};        // the first tileCount entries are used, anchor first
    int height = 0;                                // rows covered
    int width = 0;                                 // columns covered
    std::array<LineBits, kMaxShapeExtent> rows{};  // bit c of rows[r]: a tile at offset (r, c)
};

constexpr int Index(ShapeId id) { return static_cast<int>(id); }
// The shape of an id; ids out of range have no shape.
std::optional<ShapeId> ShapeFromIndex(int index);
const Shape& ShapeOf(ShapeId id);

}  // namespace model
