/*
 * Holds the shared palette and the drawing routines for jewels, buttons, bombs, clocks, rockets
 * and ribbons that the sprite painters build on. The draw functions paint onto the caller's canvas
 * in its own pixels and scale their details from the size passed in, so they work at any
 * resolution. They layer from back to front: shadow, darker under-shape, gradient body, then gloss
 * and rim lines. Nothing is kept between calls except the two constant palette tables, so calls
 * may come in any order, with later ones painting over earlier ones.
 */
#include "art_kit.h"

#include <cmath>

namespace assetgen {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The position is the jewel's id, and jewelNames must keep the same order.
const std::array<GemColors, 6>& jewelColors() {
    static const std::array<GemColors, 6> k{{
        {hex(0x2FB4F4), hex(0xA6E8FF), hex(0x0E5FAE)},  // skyblue
        {hex(0x4ACB3A), hex(0xBDF78E), hex(0x1A7424)},  // green
        {hex(0xFF66B2), hex(0xFFC8E6), hex(0xB9206F)},  // pink
        {hex(0xF03A44), hex(0xFFA394), hex(0x96101F)},  // red
        {hex(0x9B57F0), hex(0xDABCFF), hex(0x5220A3)},  // purple
        {hex(0xFF9A22), hex(0xFFDF8F), hex(0xBF4E08)},  // orange
    }};
    return k;
}

const std::array<const char*, 6>& jewelNames() {
    static const std::array<const char*, 6> k{"skyblue", "green", "pink", "red", "purple", "orange"};
    return k;
}

GemColors stoneColors() { return {hex(0x8A8698), hex(0xC9C6D3), hex(0x4D4A5A)}; }

// Takes design units and returns a canvas of kScale times that size: 72 by 72 becomes 144 by 144
// px. Callers therefore measure from width() and height(), not from the numbers they passed in.
Canvas canvasFor(int designW, int designH) { return Canvas(designW * kScale, designH * kScale); }

// Builds the jewel from a rounded base, four bevel facets, a raised table and gloss. Glow works
// twice: it lightens the three colours before anything is painted, and at the end it lays a white
// veil over the whole jewel.
void drawJewel(Canvas& c, float x, float y, float s, const GemColors& g0, float glow, bool withShadow) {
    GemColors g{lighten(g0.base, glow * 0.5f), lighten(g0.light, glow * 0.6f), lighten(g0.dark, glow * 0.4f)};
    // The margin keeps the rim and part of the shadow inside the caller's square. For s = 100 the
    // margin is 3.5, the jewel 93 wide, the bevel 18.6 and the table 55.8.
    float m = s * 0.035f, r = s * 0.16f;
    float x0 = x + m, y0 = y + m, w = s - 2 * m;
    Shape outer = roundRect(x0, y0, w, w, r);
    if (withShadow) shadow(c, outer, 0, s * 0.025f, s * 0.05f, Color{0.05f, 0.0f, 0.12f, 0.55f});
    fill(c, outer, linear(x0, y0, x0 + w, y0 + w, {{0, g.light}, {0.45f, g.base}, {1, g.dark}}));
    // Bevel facets between the rim and the table: lit from the top left.
    float in = w * 0.2f;
    // A to D are the square's sharp corners, which lie outside the rounded outline, so the facets
    // and seams built on them are intersected with outer. The small letters are the matching
    // corners of the table.
    Pt A{x0, y0}, B{x0 + w, y0}, C{x0 + w, y0 + w}, D{x0, y0 + w};
    Pt a{x0 + in, y0 + in}, b{x0 + w - in, y0 + in}, cc{x0 + w - in, y0 + w - in}, d{x0 + in, y0 + w - in};
    // The facets are drawn top, left, right, bottom. The top gets the most light and the bottom
    // the most dark, which makes the bevel look raised.
    fill(c, intersect(polygon({A, B, b, a}), outer), withAlpha(mix(g.base, g.light, 0.75f), 0.95f));
    fill(c, intersect(polygon({A, a, d, D}), outer), withAlpha(mix(g.base, g.light, 0.35f), 0.95f));
    fill(c, intersect(polygon({B, C, cc, b}), outer), withAlpha(mix(g.base, g.dark, 0.45f), 0.95f));
    fill(c, intersect(polygon({D, d, cc, C}), outer), withAlpha(mix(g.base, g.dark, 0.75f), 0.95f));
    // Facet seams.
    Color seam = withAlpha(kWhite, 0.25f);
    for (auto [p, q] : {std::pair{A, a}, std::pair{B, b}, std::pair{C, cc}, std::pair{D, d}})
        fill(c, intersect(capsule(p, q, s * 0.006f), outer), seam);
    // The table, with a soft radial light.
    Shape table = roundRect(a.x, a.y, w - 2 * in, w - 2 * in, s * 0.05f);
    // The light's centre is up and left of the table's middle, in keeping with the bevel.
    fill(c, table,
         radial(a.x + w * 0.15f, a.y + w * 0.12f, w * 0.75f,
                {{0, g.light}, {0.55f, g.base}, {1, mix(g.base, g.dark, 0.3f)}}));
    // Gloss across the upper table and a rim light.
    Shape gloss = intersect(table, ellipse(a.x + w * 0.22f, a.y + w * 0.05f, w * 0.42f, w * 0.26f));
    fill(c, gloss, linear(0, a.y, 0, a.y + w * 0.3f, {{0, withAlpha(kWhite, 0.55f)}, {1, withAlpha(kWhite, 0.05f)}}));
    stroke(c, outer, s * 0.012f, withAlpha(kWhite, 0.35f));
    // Growing the outline by half the stroke width moves the dark line outwards, so it frames the
    // white rim light instead of covering it.
    stroke(c, grow(outer, s * 0.006f), s * 0.012f, withAlpha(g.dark, 0.8f));
    drawSparkle(c, a.x + w * 0.12f, a.y + w * 0.1f, s * 0.09f, withAlpha(kWhite, 0.9f));
    if (glow > 0) fill(c, outer, withAlpha(kWhite, glow * 0.25f));
}

void drawSparkle(Canvas& c, float cx, float cy, float r, Color col) {
    // The halo takes half of the colour's own alpha, so a translucent sparkle gets a fainter halo
    // too: alpha 0.9 gives 0.45.
    glow(c, circle(cx, cy, r * 0.15f), r * 0.8f, withAlpha(col, col.a * 0.5f));
    fill(c, star(cx, cy, r, r * 0.18f, 4), col);
}

void drawRoundButton(Canvas& c, float cx, float cy, float r, Color base) {
    shadow(c, circle(cx, cy, r), 0, r * 0.08f, r * 0.16f, Color{0.04f, 0.0f, 0.1f, 0.6f});
    // The lip is shifted down by 0.04 r and the face is 0.97 r, so the lip is hidden at the top
    // (0.96 r against 0.97 r) and shows as a crescent 0.07 r thick at the bottom.
    fill(c, circle(cx, cy + r * 0.04f, r), darken(base, 0.45f));  // lip
    fill(c, circle(cx, cy, r * 0.97f),
         linear(0, cy - r, 0, cy + r, {{0, lighten(base, 0.35f)}, {0.55f, base}, {1, darken(base, 0.25f)}}));
    stroke(c, circle(cx, cy, r * 0.88f), r * 0.03f, withAlpha(darken(base, 0.3f), 0.5f));
    Shape gloss = intersect(circle(cx, cy, r * 0.86f), ellipse(cx, cy - r * 0.42f, r * 0.72f, r * 0.45f));
    fill(c, gloss, linear(0, cy - r * 0.9f, 0, cy, {{0, withAlpha(kWhite, 0.6f)}, {1, withAlpha(kWhite, 0.0f)}}));
    stroke(c, circle(cx, cy, r * 0.97f), r * 0.025f, withAlpha(kWhite, 0.3f));
}

void drawWideButton(Canvas& c, float x, float y, float w, float h, Color base) {
    // Body and lip are the same shape, 0.08 h apart, and together fill the height exactly. For h =
    // 100 the body covers 0 to 92 and the lip 8 to 100, leaving 8 visible below.
    float r = h * 0.4f, lip = h * 0.08f;
    Shape body = roundRect(x, y, w, h - lip, r);
    shadow(c, roundRect(x, y + lip, w, h - lip, r), 0, h * 0.02f, h * 0.08f, Color{0.04f, 0.0f, 0.1f, 0.5f});
    fill(c, roundRect(x, y + lip, w, h - lip, r), darken(base, 0.45f));
    fill(c, body, linear(0, y, 0, y + h - lip, {{0, lighten(base, 0.3f)}, {0.6f, base}, {1, darken(base, 0.15f)}}));
    // Intersecting with the body keeps the highlight from spilling over the rounded ends.
    Shape gloss = intersect(roundRect(x + h * 0.1f, y + h * 0.07f, w - h * 0.2f, (h - lip) * 0.45f, r * 0.8f), body);
    fill(c, gloss, linear(0, y, 0, y + h * 0.45f, {{0, withAlpha(kWhite, 0.5f)}, {1, withAlpha(kWhite, 0.08f)}}));
    stroke(c, body, h * 0.02f, withAlpha(kWhite, 0.35f));
}

// The radius covers only the round body. The spark's points reach about 1.16 r to the right of the
// centre and 1.36 r above it, and the glow goes further, so callers must leave room there.
void drawBomb(Canvas& c, float cx, float cy, float r, bool withDisc) {
    shadow(c, circle(cx, cy, r), 0, r * 0.08f, r * 0.2f, Color{0, 0, 0, 0.5f});
    // Fuse: a curved rope from the cap to the spark.
    Pt cap{cx + r * 0.5f, cy - r * 0.72f};
    fill(c, arc(cap.x + r * 0.35f, cap.y, r * 0.35f, r * 0.1f, kPi * 1.0f, kPi * 1.6f), hex(0xC8A46A));
    // The cap's centre is about 0.88 r from the bomb's, inside the body's circle. It is painted
    // before the body, which hides its lower part and makes it look set in.
    fill(c, rotate(roundRect(cap.x - r * 0.2f, cap.y - r * 0.12f, r * 0.4f, r * 0.3f, r * 0.06f), cap.x, cap.y, 0.75f),
         linear(cap.x - r * 0.2f, 0, cap.x + r * 0.2f, 0,
                {{0, hex(0x6A6A78)}, {0.5f, hex(0xB8B8C8)}, {1, hex(0x4A4A58)}}));
    fill(c, circle(cx, cy, r),
         radial(cx - r * 0.35f, cy - r * 0.4f, r * 1.5f,
                {{0, hex(0x6C6A80)}, {0.35f, hex(0x2A2838)}, {1, hex(0x09080E)}}));
    fill(c, ellipse(cx - r * 0.38f, cy - r * 0.45f, r * 0.28f, r * 0.16f), withAlpha(kWhite, 0.45f), r * 0.12f);
    Pt spark{cap.x + r * 0.36f, cap.y - r * 0.34f};
    glow(c, circle(spark.x, spark.y, r * 0.08f), r * 0.45f, hex(0xFFB030, 0.8f));
    fill(c, star(spark.x, spark.y, r * 0.3f, r * 0.1f, 6), hex(0xFFD23A));
    fill(c, star(spark.x, spark.y, r * 0.16f, r * 0.06f, 6, 0.4f), hex(0xFFFFE0));
    if (withDisc) {
        // The counter's face: wide enough for two dark digits that read on a small board.
        fill(c, circle(cx, cy + r * 0.08f, r * kBombDisc + r * 0.04f), hex(0x000000, 0.35f), r * 0.1f);
        // The alarm overlay repeats this centre and radius, so a change here has to be made there
        // too. The soft dark disc under it is slightly larger and gives the face a recessed edge.
        fill(c, circle(cx, cy + r * 0.05f, r * kBombDisc),
             linear(0, cy - r * 0.6f, 0, cy + r * 0.7f, {{0, kWhite}, {1, hex(0xE4DEF0)}}));
    }
}

void drawClock(Canvas& c, float cx, float cy, float r, bool hands) {
    shadow(c, circle(cx, cy, r), 0, r * 0.08f, r * 0.2f, Color{0.05f, 0, 0.1f, 0.5f});
    // The bells and their stems go first so that the clock's body covers the inner ends of the
    // stems.
    for (float side : {-1.0f, 1.0f}) {
        float bx = cx + side * r * 0.62f, by = cy - r * 0.78f;
        fill(c, capsule({cx + side * r * 0.4f, cy - r * 0.5f}, {bx, by}, r * 0.08f), hex(0x1D7A6E));
        fill(c, circle(bx, by, r * 0.28f),
             linear(0, by - r * 0.3f, 0, by + r * 0.3f, {{0, hex(0xFFE27A)}, {1, hex(0xF09A12)}}));
    }
    fill(c, circle(cx, cy, r),
         linear(0, cy - r, 0, cy + r, {{0, hex(0x5FF0C8)}, {0.5f, hex(0x1FBFA0)}, {1, hex(0x0E7D74)}}));
    stroke(c, circle(cx, cy, r * 0.97f), r * 0.04f, withAlpha(kWhite, 0.4f));
    fill(c, circle(cx, cy, r * 0.74f), linear(0, cy - r, 0, cy + r, {{0, kWhite}, {1, hex(0xDDE6F0)}}));
    fill(c, intersect(circle(cx, cy, r * 0.97f), ellipse(cx, cy - r * 0.75f, r * 0.7f, r * 0.3f)),
         withAlpha(kWhite, 0.35f));
    if (hands) {
        for (int i = 0; i < 12; ++i) {
            float a = i * kPi / 6;
            // Every third mark is a quarter hour and starts nearer the centre: it runs from 0.52 r
            // to 0.66 r, the others from 0.6 r. All end inside the white face, whose radius is
            // 0.74 r.
            float r0 = r * (i % 3 == 0 ? 0.52f : 0.6f);
            fill(c,
                 capsule({cx + std::cos(a) * r0, cy + std::sin(a) * r0},
                         {cx + std::cos(a) * r * 0.66f, cy + std::sin(a) * r * 0.66f}, r * 0.03f),
                 hex(0x3A3550));
        }
        fill(c, capsule({cx, cy}, {cx, cy - r * 0.48f}, r * 0.055f), hex(0x2A2540));
        fill(c, capsule({cx, cy}, {cx + r * 0.32f, cy + r * 0.1f}, r * 0.055f), hex(0x2A2540));
        // The pivot is painted last to cover the point where both hands start.
        fill(c, circle(cx, cy, r * 0.08f), hex(0xF03A44));
    }
}

// Flame does two jobs: above zero it shortens the body from 82% to 62% of the height to make room
// for a plume, and its value scales the plume's length. At zero or below there is no plume.
void drawRocket(Canvas& c, float cx, float y0, float y1, float flame) {
    float h = y1 - y0, w = h * 0.36f;
    float bodyTop = y0, bodyBot = y0 + h * (flame > 0 ? 0.62f : 0.82f);
    float bh = bodyBot - bodyTop;
    if (flame > 0) {
        // The plume starts a little above the body's bottom so the body hides the join. For a
        // height of 100 with flame 1 the body ends at 62, the plume starts at 58.9 and is 41.1
        // long, ending at 100; flame 0.5 ends it at 79.45.
        float fy = bodyBot - bh * 0.05f, fl = (y1 - fy) * flame;
        Shape outerF = polygon({{cx - w * 0.3f, fy},
                                {cx + w * 0.3f, fy},
                                {cx + w * 0.1f, fy + fl * 0.7f},
                                {cx, fy + fl},
                                {cx - w * 0.1f, fy + fl * 0.7f}});
        glow(c, outerF, w * 0.35f, hex(0xFF7A1A, 0.6f));
        fill(c, outerF,
             linear(0, fy, 0, fy + fl, {{0, hex(0xFFE070)}, {0.5f, hex(0xFF8A20)}, {1, hex(0xFF3A10, 0.0f)}}),
             w * 0.08f);
        fill(c, polygon({{cx - w * 0.14f, fy}, {cx + w * 0.14f, fy}, {cx, fy + fl * 0.55f}}),
             linear(0, fy, 0, fy + fl * 0.55f, {{0, hex(0xFFFFF0)}, {1, hex(0xFFE070, 0.0f)}}), w * 0.05f);
    }
    // The ellipse alone would reach 0.13 bh below the body's bottom. The rectangle cuts it at 0.95
    // bh, which gives the rocket its flat tail.
    Shape body = intersect(ellipse(cx, bodyTop + bh * 0.55f, w * 0.5f, bh * 0.58f),
                           roundRect(cx - w, bodyTop, 2 * w, bh * 0.95f, w * 0.1f));
    shadow(c, body, 0, h * 0.02f, h * 0.04f, Color{0.05f, 0, 0.1f, 0.5f});
    // Fins.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying by side mirrors the fin. The fins are painted before the body so that it
        // covers their roots.
        Shape fin = polygon({{cx + side * w * 0.35f, bodyTop + bh * 0.55f},
                             {cx + side * w * 0.85f, bodyTop + bh * 0.9f},
                             {cx + side * w * 0.8f, bodyBot + bh * 0.05f},
                             {cx + side * w * 0.3f, bodyTop + bh * 0.88f}});
        fill(c, grow(fin, w * 0.03f),
             linear(0, bodyTop + bh * 0.5f, 0, bodyBot, {{0, hex(0xFF5A5A)}, {1, hex(0xA0121F)}}));
    }
    fill(c, body,
         linear(cx - w * 0.5f, 0, cx + w * 0.5f, 0, {{0, hex(0xC9CEE0)}, {0.35f, kWhite}, {1, hex(0x8E94B0)}}));
    // Red nose cone.
    fill(c, intersect(body, roundRect(cx - w, bodyTop - 1, 2 * w, bh * 0.3f, 0)),
         linear(cx - w * 0.5f, 0, cx + w * 0.5f, 0, {{0, hex(0xFF6B6B)}, {0.4f, hex(0xFF3B44)}, {1, hex(0xA0121F)}}));
    // The band begins at 0.84 bh, but the body stops at 0.95 bh, so the intersection leaves a
    // narrow strip at the tail.
    fill(c, intersect(body, roundRect(cx - w, bodyTop + bh * 0.84f, 2 * w, bh * 0.2f, 0)), hex(0x5A5E78));
    float wy = bodyTop + bh * 0.47f, wr = w * 0.2f;
    fill(c, circle(cx, wy, wr * 1.25f), hex(0x8E94B0));
    fill(c, circle(cx, wy, wr),
         radial(cx - wr * 0.4f, wy - wr * 0.4f, wr * 1.6f,
                {{0, hex(0xB8F0FF)}, {0.5f, hex(0x2FB4F4)}, {1, hex(0x0E4F8E)}}));
    fill(c, ellipse(cx - wr * 0.3f, wy - wr * 0.35f, wr * 0.4f, wr * 0.25f), withAlpha(kWhite, 0.8f));
    stroke(c, body, h * 0.008f, withAlpha(hex(0x2A2050), 0.5f));
}

// The tails go first and the body covers their inner ends. For h = 100 the body starts 55 in from
// either side while the tails reach 82.5 in. The width must exceed 1.1 h, or nothing is left for
// the body.
void drawRibbon(Canvas& c, float x, float y, float w, float h, Color base) {
    float tail = h * 0.55f, bodyH = h * 0.72f, by = y + (h - bodyH) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        float ex = side < 0 ? x : x + w;
        float ix = ex - side * tail * 1.5f;
        Shape t = polygon({{ex, by + bodyH * 0.25f},
                           {ix, by + bodyH * 0.25f},
                           {ix, by + bodyH * 1.15f},
                           {ex, by + bodyH * 1.15f},
                           {ex - side * tail * 0.45f, by + bodyH * 0.7f}});
        shadow(c, t, 0, h * 0.03f, h * 0.08f, Color{0.05f, 0, 0.1f, 0.4f});
        fill(c, t, darken(base, 0.35f));
    }
    Shape body = roundRect(x + tail, by, w - 2 * tail, bodyH, h * 0.08f);
    shadow(c, body, 0, h * 0.04f, h * 0.1f, Color{0.05f, 0, 0.1f, 0.5f});
    fill(c, body, linear(0, by, 0, by + bodyH, {{0, lighten(base, 0.3f)}, {0.5f, base}, {1, darken(base, 0.2f)}}));
    fill(c, intersect(body, roundRect(x + tail, by, w - 2 * tail, bodyH * 0.42f, 0)), withAlpha(kWhite, 0.18f));
    // A negative grow shrinks the body, so this line runs inside its edge.
    stroke(c, grow(body, -h * 0.05f), h * 0.015f, withAlpha(kWhite, 0.35f));
}

// The gradient is placed in canvas coordinates, so cy and h must be the same as those given to
// drawText; otherwise the colours shift against the letters.
TextStyle bannerText(float cy, float h, Color top, Color bottom, Color outline, float outlineFrac) {
    TextStyle s;
    s.fill = linear(0, cy - h * 0.32f, 0, cy + h * 0.32f, {{0, top}, {0.5f, mix(top, bottom, 0.4f)}, {1, bottom}});
    s.outline = outline;
    // The cast drops the fraction and the floor keeps small text outlined. For h = 148.8 and 0.09
    // the result is 13; for h = 20 it would be 1 and is raised to 2.
    s.outlineWidth = std::max(2, static_cast<int>(h * outlineFrac));
    s.shadow = Color{0.05f, 0.0f, 0.12f, 0.6f};
    s.shadowDy = static_cast<int>(h * 0.05f);
    s.shadowBlur = std::max(3, static_cast<int>(h * 0.06f));
    return s;
}

}  // namespace assetgen
