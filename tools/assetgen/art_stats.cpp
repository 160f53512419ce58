/*
 * Paints the backgrounds and marks for the daily entry, the statistics charts and the tabs.
 * drawStatsArt calls one painter for each sprite and registers the result; the dot and the tab are
 * each painted twice, with a bool choosing the variant. Pieces that must keep a whole outline or
 * shadow are inset from the canvas edge, while the bar and the line band run past it on purpose so
 * that they end in a straight cut.
 */
#include <cmath>

#include "art.h"
#include "art_kit.h"

namespace assetgen {
namespace {

// The menu's daily entry: a card in the header ribbon's pink with a calendar page at its left end; the
// game writes the texts over the rest.
Canvas dailyCard() {
    Canvas c = canvasFor(600, 96);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Color base = hex(0xE8458C);
    Shape card = roundRect(8, 6, w - 16, h - 20, h * 0.22f);
    shadow(c, card, 0, h * 0.05f, h * 0.08f, Color{0.04f, 0, 0.1f, 0.6f});
    // A darker copy set slightly lower shows below the card as its thickness, so it must be
    // painted before the face.
    fill(c, translate(card, 0, h * 0.06f), darken(base, 0.5f));
    fill(c, card, linear(0, 6, 0, h - 14, {{0, lighten(base, 0.2f)}, {1, darken(base, 0.2f)}}));
    fill(c, intersect(card, roundRect(8, 6, w - 16, h * 0.36f, 0)), withAlpha(kWhite, 0.14f));
    stroke(c, card, 3, withAlpha(kWhite, 0.4f));

    // The calendar page.
    const float ps = h * 0.62f, px = h * 0.32f, py = (h - 14 - ps) / 2 + 4;
    // With h = 96 the page is 59.52 square and starts at y = 15.24, which puts its centre at 45,
    // one pixel below the card's own.
    Shape page = roundRect(px, py, ps, ps, ps * 0.14f);
    shadow(c, page, 0, ps * 0.04f, ps * 0.08f, Color{0.1f, 0, 0.15f, 0.5f});
    fill(c, page, linear(0, py, 0, py + ps, {{0, kWhite}, {1, hex(0xE8E0F5)}}));
    fill(c, intersect(page, roundRect(px, py, ps, ps * 0.3f, 0)), hex(0xC8186A));
    // The two binder rings start above the page's top edge and end inside its coloured header.
    for (float side : {0.3f, 0.7f})
        fill(c, roundRect(px + ps * side - ps * 0.05f, py - ps * 0.09f, ps * 0.1f, ps * 0.22f, ps * 0.05f),
             hex(0x5A2A70));
    const auto& gems = jewelColors();
    // Rows start at 0.38 ps, clear of the header that ends at 0.30 ps, and the last one ends near
    // 0.95 ps, still on the page.
    const float cell = ps * 0.19f, gx = px + ps * 0.16f, gy = py + ps * 0.38f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The highlighted day is simply the middle cell of the picture; no date is involved.
            const bool today = i == 1 && j == 1;
            Shape sq = roundRect(gx + j * cell * 1.17f, gy + i * cell * 1.05f, cell, cell * 0.88f, cell * 0.2f);
            fill(c, sq, today ? gems[4].base : hex(0xD4C8EC));
        }
    return c;
}

// The charts: their dark well, the histogram's bar, the line's band and the points on it.
Canvas chartWell() {
    Canvas c = canvasFor(200, 120);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(4, 4, w - 8, h - 8, 28);
    fill(c, r, hex(0x12062C, 0.9f));
    // Taking away a copy moved down by 8 leaves a thin crescent along the top, which is then
    // blurred.
    fill(c, subtract(r, translate(r, 0, 8)), hex(0x000000, 0.35f), 6);  // shaded at its top edge
    stroke(c, r, 2, hex(0x9A7CFF, 0.35f));
    return c;
}

Canvas chartBar() {
    Canvas c = canvasFor(40, 60);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The shape ends 20 below the canvas and its lower corners start curving 14 above that end, so
    // they fall outside the picture.
    Shape r = roundRect(0, 0, w, h + 20, 14);  // rounded at the top, square where it stands
    fill(c, r, linear(0, 0, 0, h, {{0, hex(0xFFE58A)}, {0.4f, hex(0xFFC23A)}, {1, hex(0xF0901E)}}));
    fill(c, intersect(r, roundRect(w * 0.18f, 6, w * 0.22f, h, 4)), withAlpha(kWhite, 0.3f));
    return c;
}

// White band for the chart line, fading at top and bottom only. Starting 4 pixels left of the
// canvas and ending 4 right of it keeps the soft edge off both sides.
Canvas chartBand() {
    Canvas c = canvasFor(16, 8);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    fill(c, roundRect(-4, 2, w + 8, h - 4, 0), kWhite, 2.0f);
    return c;
}

// In both variants the white disc is 0.10 s larger in radius than the core, giving an equal rim.
// The halo of the last point ends at 0.48 s, just inside the canvas.
Canvas chartDot(bool last) {
    Canvas c = canvasFor(24, 24);
    const float s = static_cast<float>(c.width()), m = s / 2;
    if (last) glow(c, circle(m, m, s * 0.3f), s * 0.18f, hex(0xFFFFFF, 0.6f));
    fill(c, circle(m, m, s * (last ? 0.32f : 0.26f)), kWhite);
    fill(c, circle(m, m, s * (last ? 0.22f : 0.16f)), last ? hex(0xFFC23A) : hex(0x5AE0FF));
    return c;
}

// A pill, as the corner radius is half its height. The raised edge of the active tab ends at h -
// 2, so it still fits the canvas.
Canvas tab(bool on) {
    Canvas c = canvasFor(120, 60);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(4, 4, w - 8, h - 10, (h - 10) / 2);
    if (on) {
        fill(c, translate(r, 0, 4), hex(0x8A1850));
        fill(c, r, linear(0, 4, 0, h - 6, {{0, hex(0xFF7AB4)}, {1, hex(0xD8307A)}}));
        stroke(c, r, 3, hex(0xFFE0F0, 0.8f));
    } else {
        fill(c, r, hex(0x1E0C44, 0.75f));
        stroke(c, r, 2, hex(0xB8A0FF, 0.45f));
    }
    return c;
}

}  // namespace

// Both tab states are registered with the same size and numbers, so one can replace the other
// without a shift.
void drawStatsArt(SpriteSet& out) {
    out.add("daily_card", dailyCard());
    out.add("chart_well", chartWell(), 200, std::array<int, 4>{40, 40, 40, 40});
    out.add("chart_bar", chartBar(), 200, std::array<int, 4>{0, 0, 24, 0});
    out.add("chart_line", chartBand());
    out.add("chart_dot", chartDot(false));
    out.add("chart_dot_last", chartDot(true));
    out.add("tab", tab(false), 200, std::array<int, 4>{50, 50, 25, 25});
    out.add("tab_on", tab(true), 200, std::array<int, 4>{50, 50, 25, 25});
}

}  // namespace assetgen
