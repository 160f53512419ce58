#pragma once
#include <array>
#include <string>

#include "canvas.h"
#include "draw.h"
#include "text.h"

namespace assetgen {

constexpr float kPi = 3.14159265358979f;
constexpr int kScale = 2;  // files are drawn at twice the design size

struct GemColors {
    Color base, light, dark;
};

// Jewel colours by id: skyblue, green, pink, red, purple, orange.
const std::array<GemColors, 6>& jewelColors();
const std::array<const char*, 6>& jewelNames();
GemColors stoneColors();

// A faceted square jewel filling the square (x, y, s); glow 0..1 lights it up (for the crack frames).
void drawJewel(Canvas& c, float x, float y, float s, const GemColors& g, float glow = 0.0f, bool withShadow = true);
// A round glossy button disc centred on (cx, cy).
void drawRoundButton(Canvas& c, float cx, float cy, float r, Color base);
// A pill-shaped glossy button with a darker lip below, filling (x, y, w, h).
void drawWideButton(Canvas& c, float x, float y, float w, float h, Color base);
// A four-point sparkle.
void drawSparkle(Canvas& c, float cx, float cy, float r, Color col);
// A round black bomb with a lit fuse; the white disc is where the counter goes.
// The bomb counter's white face, as a fraction of the bomb's radius (its centre is r * 0.05 below the
// bomb's).
constexpr float kBombDisc = 0.7f;
void drawBomb(Canvas& c, float cx, float cy, float r, bool withDisc);
// A clock face with bells; the face is left plain where the counter goes when hands is false.
void drawClock(Canvas& c, float cx, float cy, float r, bool hands);
// A rocket pointing up, body centred on cx, from top y0 to bottom y1.
void drawRocket(Canvas& c, float cx, float y0, float y1, float flame);
// A ribbon banner across (x, y, w, h), folded tails at both ends.
void drawRibbon(Canvas& c, float x, float y, float w, float h, Color base);

// Chunky lettering for a line centred at cy about h tall: gradient fill, dark outline, soft drop shadow.
TextStyle bannerText(float cy, float h, Color top, Color bottom, Color outline, float outlineFrac = 0.09f);

Canvas canvasFor(int designW, int designH);

}  // namespace assetgen
