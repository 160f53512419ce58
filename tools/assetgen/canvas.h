#pragma once
#include <cstdint>
#include <vector>

#include "color.h"

namespace assetgen {

// An RGBA float raster; pixels are stored premultiplied so compositing is one multiply-add.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Source-over of colour c at pixel (x, y), scaled by coverage 0..1. Out-of-range pixels are ignored.
    void blend(int x, int y, Color c, float coverage);
    Color at(int x, int y) const;  // straight colour
    void clear(Color c);

    // Composite another canvas with its top-left corner at (dx, dy), whole pixels.
    void draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    // Composite src scaled to the box (x, y, w, h) with box filtering; for the contact sheet and thumbnails.
    void drawScaled(const Canvas& src, int x, int y, int w, int h);

    // 8-bit straight RGBA rows, top to bottom.
    std::vector<uint8_t> toRGBA8() const;

private:
    int width_;
    int height_;
    std::vector<float> px_;  // r, g, b, a premultiplied
};

}  // namespace assetgen
