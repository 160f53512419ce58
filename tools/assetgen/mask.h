#pragma once
#include <cstddef>
#include <vector>

namespace assetgen {

// A single-channel coverage image, 0..1; used for text and blurred shadows.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : v[static_cast<size_t>(y) * width + x];
    }
    bool empty() const { return width == 0 || height == 0; }
};

// A box blur run three times, close to a Gaussian; the mask grows by the radius on every side.
Mask blurred(const Mask& m, int radius);
// The mask grown by radius pixels (a round max filter); it also grows by radius on every side.
Mask dilated(const Mask& m, int radius);

}  // namespace assetgen
