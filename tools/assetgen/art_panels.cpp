/*
 * Draws the interface's surfaces: panels, list rows, input box, toast, screen bars, timer parts
 * and the full-screen background. Sizes given as plain numbers, such as margins and stroke widths,
 * are pixels of the finished file, so on canvases made by canvasFor they count half as much in
 * design units. Shapes are inset from the canvas edge where an outline, glow or shadow needs room.
 * drawPanelArt registers the results, with four border values for those that have corners to
 * protect.
 */
#include <cmath>

#include "art.h"
#include "art_kit.h"
#include "rng.h"

namespace assetgen {
namespace {

Canvas panel() {
    Canvas c = canvasFor(600, 700);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), r = 72;
    // The body ends 24 px above the canvas's bottom but starts 12 px from its top, because the
    // shadow falls downwards.
    Shape body = roundRect(16, 12, w - 32, h - 36, r);
    shadow(c, body, 0, 12, 28, Color{0.02f, 0, 0.06f, 0.6f});
    fill(c, grow(body, 6), hex(0x2A1458));
    fill(c, body, linear(0, 12, 0, h - 24, {{0, hex(0x6A48C8)}, {0.12f, hex(0x4E2FA0)}, {1, hex(0x34196E)}}));
    Shape inner = roundRect(40, 40, w - 80, h - 96, r - 24);
    fill(c, inner, hex(0x1E0C44, 0.55f));
    // Subtracting the shrunken copy leaves a band 10 px wide along the inner edge, which the soft
    // fill turns into a faint inner light.
    fill(c, subtract(inner, grow(inner, -10)), hex(0x9A7CFF, 0.22f), 18);
    stroke(c, body, 4, hex(0xC7B0FF, 0.55f));
    return c;
}

Canvas panelHeader() {
    Canvas c = canvasFor(560, 110);
    drawRibbon(c, 0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()), hex(0xE8458C));
    return c;
}

// Both variants use the same shape, so the player's own row can replace an ordinary one without
// anything moving. Only the ordinary row is translucent.
Canvas row(bool me) {
    Canvas c = canvasFor(560, 70);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(6, 6, w - 12, h - 14, h * 0.28f);
    if (me) {
        glow(c, r, 10, hex(0xFFD050, 0.5f));
        fill(c, r, linear(0, 6, 0, h - 8, {{0, hex(0xFFD76A)}, {1, hex(0xF29A1E)}}));
        stroke(c, r, 3, hex(0xFFF3C0, 0.9f));
    } else {
        fill(c, r, linear(0, 6, 0, h - 8, {{0, hex(0x7C5CD8, 0.85f)}, {1, hex(0x5A3AB0, 0.85f)}}));
        stroke(c, r, 2, hex(0xB8A0FF, 0.5f));
    }
    fill(c, intersect(r, roundRect(6, 6, w - 12, h * 0.35f, 0)), withAlpha(kWhite, 0.14f));
    return c;
}

Canvas inputBox() {
    Canvas c = canvasFor(460, 80);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(6, 6, w - 12, h - 12, h * 0.25f);
    fill(c, grow(r, 4), hex(0x7A58E0));
    fill(c, r, linear(0, 6, 0, h - 6, {{0, hex(0xE4DDF4)}, {1, kWhite}}));
    // Taking away a copy moved down by 8 px leaves a thin crescent along the top edge.
    fill(c, subtract(r, translate(r, 0, 8)), hex(0x3A2470, 0.3f), 6);  // inner shadow at the top
    return c;
}

Canvas toast() {
    Canvas c = canvasFor(600, 100);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(8, 8, w - 16, h - 20, h * 0.3f);
    shadow(c, r, 0, 6, 12, Color{0, 0, 0, 0.45f});
    fill(c, r, hex(0x140A28, 0.86f));
    stroke(c, r, 2, hex(0xA890FF, 0.4f));
    return c;
}

Canvas background() {
    // Made directly instead of through canvasFor, so it isn't doubled. It is registered with 100
    // where the panels use 200, which keeps its scale in line with theirs.
    Canvas c(720, 1280);  // design size, drawn at 100 px per unit
    float w = 720, h = 1280;
    fill(c, roundRect(0, 0, w, h, 0),
         linear(0, 0, 0, h, {{0, hex(0x160A38)}, {0.45f, hex(0x2E1460)}, {0.8f, hex(0x4A1B6E)}, {1, hex(0x5E2070)}}));
    fill(c, circle(w * 0.5f, h * 0.35f, w * 0.8f),
         radial(w * 0.5f, h * 0.35f, w * 0.8f, {{0, hex(0x6A3AC0, 0.35f)}, {1, hex(0x6A3AC0, 0.0f)}}));
    // The fixed seed makes the picture repeatable. Both loops draw from the same generator, so
    // changing the number of circles also moves the small dots.
    Rng rng(7);
    const Color tints[] = {hex(0xFF7AC8), hex(0x8A7CFF), hex(0x5AC8FF), hex(0xFFB870)};
    for (int i = 0; i < 26; ++i) {
        float x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(14, 60);
        // The divisor must equal the number of tints.
        Color t = tints[rng.next() % 4];
        fill(c, circle(x, y, r),
             radial(x, y, r, {{0, withAlpha(t, 0.16f)}, {0.7f, withAlpha(t, 0.1f)}, {1, withAlpha(t, 0.0f)}}), 4);
    }
    for (int i = 0; i < 70; ++i) {
        // The dots stay in the upper 80% of the screen.
        float x = rng.uniform(0, w), y = rng.uniform(0, h * 0.8f), r = rng.uniform(0.8f, 2.2f);
        fill(c, circle(x, y, r), withAlpha(kWhite, rng.uniform(0.3f, 0.8f)));
    }
    return c;
}

Canvas bar(bool top) {
    Canvas c = canvasFor(720, 160);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The edge is the side that faces the middle of the screen. On the 320 px canvas it is 310 for
    // the top bar and 10 for the bottom one.
    float edge = top ? h - 10 : 10;
    Paint p = linear(0, top ? 0 : h, 0, edge, {{0, hex(0x12062C, 0.92f)}, {1, hex(0x2A1258, 0.8f)}});
    // The plate runs past the outer side of the canvas, from -40 to 310 on top or from 10 to 360
    // at the bottom, so only the corners facing the screen's middle look rounded.
    fill(c, roundRect(0, top ? -40 : 10, w, h + 30, 40), p);
    fill(c, roundRect(0, edge - 3, w, 6, 3), hex(0xB89CFF, 0.6f), 3);
    glow(c, roundRect(0, edge - 2, w, 4, 2), 18, hex(0x9A70FF, 0.35f));
    return c;
}

// The timed mode's display: a rounded pill with a dark well that holds the bar and the seconds.
Canvas timerFrame() {
    Canvas c = canvasFor(470, 44);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
    shadow(c, r, 0, 2, 4, Color{0, 0, 0, 0.45f});
    fill(c, r, linear(0, 2, 0, h - 2, {{0, hex(0x8C6CE8)}, {1, hex(0x4A2A9A)}}));
    // The well is inset 4 px more than the frame, and its radius is half its own height, so the
    // border keeps an even width round the ends.
    Shape well = roundRect(6, 6, w - 12, h - 12, (h - 12) / 2);
    fill(c, well, hex(0x12062A, 0.92f));
    stroke(c, r, 2, hex(0xD8C8FF, 0.6f));
    return c;
}

// The bar in its three states: plenty of time, the first warning, the last seconds.
Canvas timerBar(Color light, Color base, Color dark) {
    Canvas c = canvasFor(252, 32);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The shape is the same as the track's, so a full bar covers the groove exactly.
    Shape r = roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
    fill(c, r, linear(0, 2, 0, h - 2, {{0, light}, {0.5f, base}, {1, dark}}));
    fill(c, intersect(r, roundRect(8, 5, w - 16, h * 0.3f, h * 0.15f)), withAlpha(kWhite, 0.5f));
    return c;
}

// The empty part of the bar: a dark groove, shaded at its top edge.
Canvas timerTrack() {
    Canvas c = canvasFor(252, 32);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape r = roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
    fill(c, r, hex(0x2A1850));
    // The copy is moved down by 12.8 px, so the shade lies along the groove's upper edge.
    fill(c, subtract(r, translate(r, 0, h * 0.2f)), hex(0x000000, 0.45f), 3);
    return c;
}

}  // namespace

void drawPanelArt(SpriteSet& out) {
    // The border has to be larger than the corner: the panel's corner ends at 16 + 72 = 88 px,
    // within the 120 given here. A larger radius needs larger values.
    out.add("panel", panel(), 200, std::array<int, 4>{120, 120, 120, 140});
    out.add("panel_header", panelHeader(), 200, std::array<int, 4>{160, 160, 40, 40});
    out.add("row", row(false), 200, std::array<int, 4>{50, 50, 40, 40});
    out.add("row_me", row(true), 200, std::array<int, 4>{50, 50, 40, 40});
    out.add("input_box", inputBox(), 200, std::array<int, 4>{50, 50, 50, 50});
    out.add("toast", toast(), 200, std::array<int, 4>{70, 70, 60, 60});
    out.add("background", background(), 100);
    out.add("top_bar", bar(true));
    out.add("bottom_bar", bar(false));
    out.add("timer_frame", timerFrame(), 200, std::array<int, 4>{44, 44, 20, 20});
    // The three bar states and the track share one border because they share one outline; changing
    // it for only one of them would make them stretch differently.
    const std::array<int, 4> barBorder{30, 30, 15, 15};
    out.add("timer_bar", timerBar(hex(0xA8FF7A), hex(0x4ED03A), hex(0x238A2A)), 200, barBorder);
    out.add("timer_bar_warn", timerBar(hex(0xFFE68A), hex(0xFFB020), hex(0xC87400)), 200, barBorder);
    out.add("timer_bar_alarm", timerBar(hex(0xFF9A8A), hex(0xF03A34), hex(0xA8141E)), 200, barBorder);
    out.add("timer_track", timerTrack(), 200, barBorder);
}

}  // namespace assetgen
