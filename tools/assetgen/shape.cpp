/*
 * Describes shapes as signed distance functions: negative inside, zero on the edge, positive
 * outside, in the units of the coordinates. Each shape pairs such a function with a box around the
 * area it covers. The combining functions take shapes by value and wrap their functions in a new
 * one, so they nest freely and each layer adds a call per sample. grow and outline offset the
 * distance itself, so their widths are only as even as the distance they are given.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Needs at least one point, since the first one seeds the box.
Box boxOf(const std::vector<Pt>& pts) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Pt& p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Box expand(Box b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }
Box unionBox(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box intersectBox(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    float m = std::min(rx, ry);
    return {[=](float x, float y) {
                float u = (x - cx) / rx, v = (y - cy) / ry;
                // Exact on the edge but only approximate away from it: with radii 20 and 10, a
                // point 30 along the long axis reads 0.5 * 10 = 5, though it is 10 away. Both
                // radii must be non-zero.
                return (std::sqrt(u * u + v * v) - 1.0f) * m;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape roundRect(float x, float y, float w, float h, float r) {
    float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    // A radius over half the shorter side would turn the straight parts negative, so it stops
    // there, which gives a pill.
    r = std::min({r, hx, hy});
    return {[=](float px, float py) {
                // Folds the point into one quadrant and measures from the centre of the corner
                // arc. The middle of a 20 by 10 box with r = 3 has qx = -7 and qy = -2, giving 0 -
                // 2 - 3 = -5, the distance to the nearer side.
                float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape polygon(std::vector<Pt> pts) {
    // Taken before pts is moved into the function.
    Box b = boxOf(pts);
    return {[pts = std::move(pts)](float x, float y) {
                float d = 1e30f;
                bool inside = false;
                size_t n = pts.size();
                // j trails i and starts at the last point, so the outline closes itself.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    float ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
                    float wx = x - pts[i].x, wy = y - pts[i].y;
                    float len2 = ex * ex + ey * ey;
                    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                    float dx = wx - ex * t, dy = wy - ey * t;
                    // d stays a squared distance until the loop ends, which saves a root per edge.
                    d = std::min(d, dx * dx + dy * dy);
                    // Even-odd rule: each edge crossed to the right of the point flips inside.
                    // Testing > at both ends counts a shared corner once and rules out horizontal
                    // edges, which would divide by zero. Where an outline overlaps itself, doubly
                    // enclosed areas count as outside.
                    if ((pts[i].y > y) != (pts[j].y > y) &&
                        x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        inside = !inside;
                }
                float s = std::sqrt(d);
                return inside ? -s : s;
            },
            b};
}

Shape capsule(Pt a, Pt b, float r) {
    Box bx = expand(boxOf({a, b}), r);
    return {[=](float x, float y) {
                float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
                float len2 = ex * ex + ey * ey;
                // Clamping to the segment makes the ends round; if a and b coincide, the result is
                // a circle.
                float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                return std::hypot(wx - ex * t, wy - ey * t) - r;
            },
            bx};
}

// r is the middle of the band: r = 10 with thickness 4 covers 8 to 12.
Shape ring(float cx, float cy, float r, float thickness) {
    float h = thickness * 0.5f;
    return {[=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - h; },
            {cx - r - h, cy - r - h, cx + r + h, cy + r + h}};
}

Shape star(float cx, float cy, float outer, float inner, int n, float rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < n * 2; ++i) {
        // Points alternate between outer and inner, 180 / n degrees apart: n = 5 gives ten points
        // at 36 degree steps. The quarter turn back puts the first one at the top when y runs
        // downwards.
        float ang = rotation - kPi / 2 + i * kPi / n;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r});
    }
    return polygon(std::move(pts));
}

Shape arc(float cx, float cy, float r, float thickness, float a0, float a1) {
    float h = thickness * 0.5f;
    float span = a1 - a0;
    Pt p0{cx + std::cos(a0) * r, cy + std::sin(a0) * r}, p1{cx + std::cos(a1) * r, cy + std::sin(a1) * r};
    return {[=](float x, float y) {
                float ang = std::atan2(y - cy, x - cx) - a0;
                // Wraps the angle to between 0 and a full turn. With a0 at 350 degrees, a point at
                // 10 gives -340, which becomes 20. a1 must therefore not be below a0: that arc
                // would end at 380, not 20.
                ang -= std::floor(ang / (2 * kPi)) * 2 * kPi;
                if (ang <= span) return std::fabs(std::hypot(x - cx, y - cy) - r) - h;
                // Beyond the span the nearer end point counts, which gives round caps.
                return std::min(std::hypot(x - p0.x, y - p0.y), std::hypot(x - p1.x, y - p1.y)) - h;
            },
            {cx - r - h, cy - r - h, cx + r + h, cy + r + h}};
}

Shape regularPolygon(float cx, float cy, float r, int n, float rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        float ang = rotation - kPi / 2 + i * 2 * kPi / n;
        pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r});
    }
    return polygon(std::move(pts));
}

Shape unite(Shape a, Shape b) {
    Box bx = unionBox(a.box, b.box);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::min(a(x, y), b(x, y)); }, bx};
}

Shape subtract(Shape a, Shape b) {
    Box bx = a.box;
    // Negating b swaps its inside and outside. Cutting never adds area, so the box of a still
    // holds.
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bx};
}

Shape intersect(Shape a, Shape b) {
    // Boxes that don't meet give an inverted box, with x0 above x1 or y0 above y1.
    Box bx = intersectBox(a.box, b.box);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::max(a(x, y), b(x, y)); }, bx};
}

Shape grow(Shape a, float d) {
    // A negative d shrinks the shape, but the box keeps its old size, which still encloses it.
    Box bx = expand(a.box, std::max(d, 0.0f));
    return {[f = std::move(a.sdf), d](float x, float y) { return f(x, y) - d; }, bx};
}

Shape outline(Shape a, float width) {
    Box bx = expand(a.box, width * 0.5f);
    float h = width * 0.5f;
    // The stroke straddles the old edge, half of its width on each side.
    return {[f = std::move(a.sdf), h](float x, float y) { return std::fabs(f(x, y)) - h; }, bx};
}

Shape translate(Shape a, float dx, float dy) {
    Box bx{a.box.x0 + dx, a.box.y0 + dy, a.box.x1 + dx, a.box.y1 + dy};
    // The sample point moves the opposite way to the shape.
    return {[f = std::move(a.sdf), dx, dy](float x, float y) { return f(x - dx, y - dy); }, bx};
}

Shape rotate(Shape a, float cx, float cy, float radians) {
    // The rotated box is bounded by the circle around the centre through the old box's far corner.
    float rx = std::max(std::fabs(a.box.x0 - cx), std::fabs(a.box.x1 - cx));
    float ry = std::max(std::fabs(a.box.y0 - cy), std::fabs(a.box.y1 - cy));
    float r = std::hypot(rx, ry);
    // Turns the sample point back by the angle instead of turning the shape. For a quarter turn,
    // the point 10 below the centre reads what was 10 to its right.
    float c = std::cos(-radians), s = std::sin(-radians);
    return {[f = std::move(a.sdf), cx, cy, c, s](float x, float y) {
                float u = x - cx, v = y - cy;
                return f(cx + u * c - v * s, cy + u * s + v * c);
            },
            {cx - r, cy - r, cx + r, cy + r}};
}

}  // namespace assetgen
