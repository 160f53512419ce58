#pragma once
// Where the focus goes among a screen's buttons, from their boxes alone (screen pixels, top-left origin,
// y down). Kept apart from the widgets so the rules can be checked case by case.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace tess {

enum class FocusDirection { Left, Right, Up, Down };

// Indices in reading order: rows from the top (a box joins a row when its centre is within half the
// smaller height of the row's first box), left to right within a row; ties keep list order.
std::vector<size_t> ReadingOrder(std::span<const Rect> boxes);

// The box the focus moves to from boxes[from] in that direction, among the boxes whose centre lies beyond
// the current centre that way: the nearest of those in line (overlapping the current box across the
// direction); else, of those lying more that way than sideways, the nearest counting the sideways gap
// three times. Equal: the one more nearly in line, then list order. nullopt at the edge of the screen.
std::optional<size_t> NearestInDirection(std::span<const Rect> boxes, size_t from, FocusDirection direction);

// The box whose centre is nearest to the point; boxes must not be empty.
size_t NearestTo(std::span<const Rect> boxes, Vec2 point);

inline Vec2 CentreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace tess
