/*
 * Works out focus moves purely from box geometry and returns indices into the caller's span.
 * ReadingOrder sorts by centre height, cuts that list into rows and sorts each row by x. The two
 * nearest searches are single passes that keep the best candidate so far. Nothing is stored
 * between calls.
 */
#include "engine/scene/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tess {
namespace {

constexpr float kSidewaysWeight = 3;
// Centres closer than this along the direction are side by side, not beyond.
constexpr float kBeyond = 1;

// The gap between [a0, a1] and [b0, b1]; zero when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

}  // namespace

std::vector<size_t> ReadingOrder(std::span<const Rect> boxes) {
    std::vector<size_t> byHeight(boxes.size());
    std::iota(byHeight.begin(), byHeight.end(), 0);
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](size_t a, size_t b) { return CentreOf(boxes[a]).y < CentreOf(boxes[b]).y; });
    std::vector<size_t> out;
    out.reserve(boxes.size());
    size_t rowStart = 0;
    while (rowStart < byHeight.size()) {
        // Each box is measured against the row's first box, not its neighbour, so a gentle
        // staircase can't chain into one row. With 40-high boxes centred at y 100, 115 and 130,
        // the second joins (15 <= 20) and the third starts a new row (30 > 20).
        const Rect& first = boxes[byHeight[rowStart]];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < byHeight.size()) {
            const Rect& b = boxes[byHeight[rowEnd]];
            if (CentreOf(b).y - CentreOf(first).y > std::min(first.height, b.height) / 2) break;
            ++rowEnd;
        }
        std::vector<size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                byHeight.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) {
            const float ax = CentreOf(boxes[a]).x, bx = CentreOf(boxes[b]).x;
            // The index tie-break is needed: the row arrives sorted by height, so a stable sort
            // alone would leave equal x in height order, not list order.
            return ax != bx ? ax < bx : a < b;
        });
        out.insert(out.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return out;
}

std::optional<size_t> NearestInDirection(std::span<const Rect> boxes, size_t from, FocusDirection direction) {
    if (from >= boxes.size()) return std::nullopt;
    const Rect& a = boxes[from];
    const Vec2 c0 = CentreOf(a);
    const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
    // Flips the axis so that a positive distance means the wanted way; y grows downwards, so Down
    // is positive.
    const float sign = (direction == FocusDirection::Right || direction == FocusDirection::Down) ? 1.0f : -1.0f;
    struct Best {
        bool inLine;
        float score, offset;
    };
    std::optional<size_t> best;
    Best b0{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i == from) continue;
        const Rect& b = boxes[i];
        const Vec2 c = CentreOf(b);
        const float along = (horizontal ? c.x - c0.x : c.y - c0.y) * sign;
        // Drops the boxes behind as well as those level with the current one.
        if (along < kBeyond) continue;
        const float sideways =
            horizontal ? Gap(a.y, a.y + a.height, b.y, b.y + b.height) : Gap(a.x, a.x + a.width, b.x, b.x + b.width);
        const float offset = std::abs(horizontal ? c.y - c0.y : c.x - c0.x);
        const bool inLine = sideways == 0;
        // Off the line, only what lies more that way than sideways.
        if (!inLine && offset > along) continue;
        // Moving right, a box 100 along with a sideways gap of 20 scores 100 + 3 * 20 = 160. An
        // in-line box 300 away still beats it, because inLine is compared before the score.
        const Best here{inLine, inLine ? along : along + kSidewaysWeight * sideways, offset};
        const bool better = !best || (here.inLine != b0.inLine ? here.inLine
                                      : here.score != b0.score ? here.score < b0.score
                                                               : here.offset < b0.offset);
        // The comparisons are strict, so on a full tie the earlier index stays.
        if (better) {
            best = i;
            b0 = here;
        }
    }
    return best;
}

size_t NearestTo(std::span<const Rect> boxes, Vec2 point) {
    size_t best = 0;
    float bestDistance = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Vec2 d = CentreOf(boxes[i]) - point;
        // Squared distance orders the boxes the same way, so no root is needed.
        const float distance = d.x * d.x + d.y * d.y;
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tess
