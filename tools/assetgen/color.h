/*
 * Defines the straight-alpha colour and the small helpers that build and blend it.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace assetgen {

// Straight (not premultiplied) colour, every channel 0..1.
struct Color {
    // Alpha also defaults to 0, so an empty Color is transparent.
    float r = 0, g = 0, b = 0, a = 0;
};

// For example 0xFF8000 gives r = 1, g = 128 / 255, about 0.502, and b = 0.
inline Color hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline Color mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The white takes c's own alpha, so mixing leaves opacity unchanged.
inline Color lighten(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }
inline Color darken(Color c, float t) { return mix(c, Color{0, 0, 0, c.a}, t); }

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};

}  // namespace assetgen
