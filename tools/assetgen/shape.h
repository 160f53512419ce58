#pragma once
#include <functional>
#include <vector>

namespace assetgen {

struct Pt {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape is a signed distance in pixels (negative inside) plus the box outside which it is surely empty.
struct Shape {
    std::function<float(float, float)> sdf;
    Box box;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float r);
Shape polygon(std::vector<Pt> pts);
Shape capsule(Pt a, Pt b, float r);
Shape ring(float cx, float cy, float r, float thickness);
// n-pointed star; rotation in radians, 0 puts a point straight up.
Shape star(float cx, float cy, float outer, float inner, int n, float rotation = 0.0f);
// Arc of a ring with round caps, from angle a0 to a1 (radians, clockwise on screen from +x).
Shape arc(float cx, float cy, float r, float thickness, float a0, float a1);
Shape regularPolygon(float cx, float cy, float r, int n, float rotation = 0.0f);

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape grow(Shape a, float d);         // positive grows, negative shrinks
Shape outline(Shape a, float width);  // a band of the given width centred on the edge
Shape translate(Shape a, float dx, float dy);
Shape rotate(Shape a, float cx, float cy, float radians);

}  // namespace assetgen
