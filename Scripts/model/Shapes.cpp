/*
 * Holds the fixed table of shapes and the lookups into it. Make derives each shape's size and row
 * masks from its tile list at compile time. ShapeOf uses the id as the table index, so the entries
 * must stay in the order of ShapeId.
 */
#include "Shapes.h"

#include <algorithm>
#include <initializer_list>

namespace model {
namespace {

// SmallCorner, with tiles (0, 0), (1, 0) and (0, 1), gets height 2, width 2 and row masks 3 and 1,
// column c being bit c.
constexpr Shape Make(ShapeId id, std::initializer_list<CellPos> tiles) {
    Shape s;
    s.id = id;
    for (const CellPos& t : tiles) {
        s.tiles[static_cast<size_t>(s.tileCount++)] = t;
        s.height = std::max(s.height, t.row + 1);
        s.width = std::max(s.width, t.col + 1);
        s.rows[static_cast<size_t>(t.row)] = static_cast<LineBits>(s.rows[static_cast<size_t>(t.row)] | (1u << t.col));
    }
    return s;
}

// The tile order is the templates' order: the anchor first, then as the art lists them.
constexpr std::array<Shape, kShapeCount> kShapes = {
    Make(ShapeId::Single, {{0, 0}}),
    Make(ShapeId::DominoLying, {{0, 0}, {0, 1}}),
    Make(ShapeId::DominoStanding, {{0, 0}, {1, 0}}),
    Make(ShapeId::BarThreeLying, {{0, 0}, {0, 1}, {0, 2}}),
    Make(ShapeId::BarThreeStanding, {{0, 0}, {1, 0}, {2, 0}}),
    Make(ShapeId::SmallCorner, {{0, 0}, {1, 0}, {0, 1}}),
    Make(ShapeId::Square, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
    Make(ShapeId::BarFourLying, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
    Make(ShapeId::BarFourStanding, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}),
    Make(ShapeId::L, {{0, 0}, {0, 1}, {1, 0}, {2, 0}}),
    Make(ShapeId::T, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}),
    Make(ShapeId::S, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}),
    Make(ShapeId::BigCorner, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}),
    Make(ShapeId::BigSquare, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}),
};

}  // namespace

// Refuses a number outside the table, unlike ShapeOf, so outside numbers can be tested here first.
std::optional<ShapeId> ShapeFromIndex(int index) {
    if (index < 0 || index >= kShapeCount) return std::nullopt;
    return static_cast<ShapeId>(index);
}

// An id out of range is clamped to the first or last shape, so the reference returned is always to
// a table entry.
const Shape& ShapeOf(ShapeId id) { return kShapes[static_cast<size_t>(std::clamp(Index(id), 0, kShapeCount - 1))]; }

}  // namespace model
