/*
 * Paints the board's items, effects, guide hand and mascot, and registers the finished canvases in
 * a SpriteSet under string keys. A painter asks canvasFor for its canvas, reads the pixel size
 * back from it and places shapes as fractions of that size, so a changed design size rescales the
 * picture. Later fills cover earlier ones, which makes the order of calls the layer order, from
 * shadow and rim up to gloss. The painters share no mutable state; bomb and its alarm overlay are
 * tied together by the kBomb constants.
 */
#include <cmath>
#include <string>

#include "art.h"
#include "art_kit.h"
#include "rng.h"

namespace assetgen {
namespace {

// The board's bomb: a large body and face so its count reads at a small window size.
constexpr float kBombX = 0.47f, kBombY = 0.56f, kBombR = 0.4f;

// On the 144 px canvas the radius is 57.6 and the centre is (67.68, 80.64). The centre sits left
// of and below the middle because the fuse and spark stick out past the radius at the upper right.
Canvas bomb() {
    Canvas c = canvasFor(72, 72);
    float s = static_cast<float>(c.width());
    drawBomb(c, s * kBombX, s * kBombY, s * kBombR, true);
    return c;
}

// Laid over the bomb's face when few moves are left; the game pulses it.
Canvas bombAlarm() {
    Canvas c = canvasFor(72, 72);
    // The extra r * 0.05 repeats the offset drawBomb gives its white face: 80.64 + 2.88 = 83.52.
    // If one changes without the other, the red disc slides off the face.
    float s = static_cast<float>(c.width()), r = s * kBombR, cx = s * kBombX, cy = s * kBombY + r * 0.05f;
    glow(c, circle(cx, cy, r * 0.9f), r * 0.35f, hex(0xFF2A3A, 0.55f));
    // Same radius as the white face, 57.6 * 0.7 = 40.32 px, so the red covers it and leaves the
    // bomb's dark rim visible.
    fill(c, circle(cx, cy, r * kBombDisc),
         radial(cx, cy - r * 0.2f, r * kBombDisc * 1.2f, {{0, hex(0xFF6A6A)}, {1, hex(0xE0182C)}}));
    return c;
}

Canvas rocketIcon() {
    Canvas c = canvasFor(72, 72);
    float s = static_cast<float>(c.width());
    // Flame 0 draws no plume and lets the body take 82% of the given height instead of 62%.
    drawRocket(c, s * 0.5f, s * 0.06f, s * 0.94f, 0.0f);
    return c;
}

Canvas rocketFly() {
    Canvas c = canvasFor(48, 96);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // With flame 1 the plume's tip lands on the bottom coordinate passed here, h * 0.99, just
    // inside the canvas.
    drawRocket(c, w * 0.5f, h * 0.03f, h * 0.99f, 1.0f);
    return c;
}

Canvas timeBonus() {
    Canvas c = canvasFor(72, 72);
    float s = static_cast<float>(c.width());
    // The centre is below the middle because the bells rise to about 1.06 r above it: 0.55 - 1.06
    // * 0.42 leaves roughly a tenth of the canvas free on top.
    drawClock(c, s * 0.5f, s * 0.55f, s * 0.42f, false);  // a face wide enough for "10"
    return c;
}

Canvas explosive() {
    Canvas c = canvasFor(256, 256);
    float s = static_cast<float>(c.width()), cx = s * 0.5f, cy = s * 0.5f;
    // A constant seed keeps the burst's shape repeatable. The draws are consumed in sequence, so
    // an added or removed call changes all the spikes and debris after it.
    Rng rng(31);
    fill(c, circle(cx, cy, s * 0.48f),
         radial(cx, cy, s * 0.48f, {{0, hex(0xFFB030, 0.55f)}, {1, hex(0xFF5010, 0.0f)}}));
    std::vector<Pt> outer, inner;
    for (int i = 0; i < 28; ++i) {
        // 28 points at steps of pi / 14 close a full turn. Even points are the spikes and odd ones
        // the notches; their radius ranges don't overlap, so the outline always zigzags.
        float a = i * kPi / 14;
        float r = (i % 2 == 0 ? rng.uniform(0.36f, 0.46f) : rng.uniform(0.22f, 0.28f)) * s;
        outer.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        // The hot core reuses the same radius at 66%, turned by 0.1 rad so its spikes don't line
        // up exactly with the outer ones.
        inner.push_back({cx + std::cos(a + 0.1f) * r * 0.66f, cy + std::sin(a + 0.1f) * r * 0.66f});
    }
    Shape o = polygon(outer), in = polygon(inner);
    fill(c, o, radial(cx, cy, s * 0.46f, {{0, hex(0xFFD040)}, {0.6f, hex(0xFF8A1A)}, {1, hex(0xE0400A)}}), 3);
    fill(c, in, radial(cx, cy, s * 0.3f, {{0, hex(0xFFFFF0)}, {0.5f, hex(0xFFF070)}, {1, hex(0xFFB030)}}), 3);
    for (int i = 0; i < 14; ++i) {
        float a = rng.uniform(0, 2 * kPi), d = s * rng.uniform(0.3f, 0.46f);
        Pt p{cx + std::cos(a) * d, cy + std::sin(a) * d};
        // i % 3 is zero for i = 0, 3, 6, 9 and 12, giving five brown shards and nine yellow ones.
        fill(c, regularPolygon(p.x, p.y, s * rng.uniform(0.012f, 0.028f), 3, a), i % 3 ? hex(0xFFD040) : hex(0x5A3020));
    }
    drawSparkle(c, cx, cy, s * 0.2f, kWhite);
    return c;
}

Canvas sparkle() {
    Canvas c = canvasFor(48, 48);
    float s = static_cast<float>(c.width());
    glow(c, circle(s / 2, s / 2, s * 0.06f), s * 0.4f, hex(0xFFF6C0, 0.7f));
    fill(c, star(s / 2, s / 2, s * 0.48f, s * 0.08f, 4), kWhite);
    // The smaller star is turned by 45 degrees so its points fall between the long ones.
    fill(c, star(s / 2, s / 2, s * 0.22f, s * 0.05f, 4, kPi / 4), withAlpha(kWhite, 0.8f));
    return c;
}

Canvas goldStar() {
    Canvas c = canvasFor(64, 64);
    float s = static_cast<float>(c.width()), cx = s / 2, cy = s * 0.53f;
    Shape st = star(cx, cy, s * 0.46f, s * 0.22f, 5);
    shadow(c, st, 0, s * 0.03f, s * 0.06f, Color{0.1f, 0.02f, 0.1f, 0.5f});
    // The grown copy goes under the star, so only a brown rim of 0.025 * 128 = 3.2 px stays
    // visible.
    fill(c, grow(st, s * 0.025f), hex(0xB86400));
    fill(c, st,
         linear(0, cy - s * 0.45f, 0, cy + s * 0.4f, {{0, hex(0xFFF4A0)}, {0.5f, hex(0xFFCB2E)}, {1, hex(0xF08A00)}}));
    fill(c, intersect(st, ellipse(cx - s * 0.08f, cy - s * 0.2f, s * 0.3f, s * 0.16f)), withAlpha(kWhite, 0.4f));
    return c;
}

// Kinds 0 to 3 choose the shape; a larger kind paints nothing. The colour index (kind * 2 + 1) % 6
// gives 1, 3, 5, 1, so kinds 0 and 3 are both green. Kind must not be negative, as the remainder
// would then be cast to a huge index.
Canvas confetti(int kind) {
    Canvas c = canvasFor(24, 24);
    float s = static_cast<float>(c.width()), m = s / 2;
    const GemColors& g = jewelColors()[static_cast<size_t>((kind * 2 + 1) % 6)];
    Paint p = linear(0, 0, s, s, {{0, g.light}, {1, g.base}});
    if (kind == 0)
        fill(c, rotate(roundRect(m - s * 0.38f, m - s * 0.2f, s * 0.76f, s * 0.4f, s * 0.06f), m, m, 0.5f), p);
    if (kind == 1) fill(c, circle(m, m, s * 0.36f), p);
    if (kind == 2) fill(c, regularPolygon(m, m * 1.1f, s * 0.44f, 3, 0.3f), p);
    if (kind == 3) fill(c, arc(m, m + s * 0.3f, s * 0.42f, s * 0.18f, kPi * 1.2f, kPi * 1.8f), p);
    return c;
}

Canvas hand() {
    Canvas c = canvasFor(120, 140);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Color skin = hex(0xFFD2B0), skinDark = hex(0xE9A27A), line = hex(0x5A2E2A);
    float fw = w * 0.085f;  // finger radius
    Pt tip{w * 0.2f, h * 0.1f}, knuckle{w * 0.42f, h * 0.46f};
    Shape finger = capsule(tip, knuckle, fw);
    Shape palm = roundRect(w * 0.32f, h * 0.42f, w * 0.52f, h * 0.38f, w * 0.14f);
    Shape curled = unite(unite(circle(w * 0.56f, h * 0.47f, fw * 1.1f), circle(w * 0.7f, h * 0.5f, fw * 1.05f)),
                         circle(w * 0.8f, h * 0.56f, fw));
    Shape thumb = capsule({w * 0.36f, h * 0.66f}, {w * 0.22f, h * 0.54f}, fw * 1.05f);
    Shape cuff = rotate(roundRect(w * 0.4f, h * 0.78f, w * 0.5f, h * 0.16f, w * 0.05f), w * 0.65f, h * 0.86f, -0.15f);
    // Shadow and outline are made from the union, so they follow the outside of the whole hand
    // instead of drawing seams where the parts overlap.
    Shape all = unite(unite(unite(finger, palm), unite(curled, thumb)), cuff);
    shadow(c, all, w * 0.03f, h * 0.03f, w * 0.08f, Color{0.05f, 0, 0.1f, 0.45f});
    fill(c, grow(all, w * 0.025f), line);
    // One gradient in canvas coordinates is shared by all the skin parts, so the shading runs on
    // across their joins.
    Paint sk = linear(w * 0.2f, 0, w * 0.9f, 0, {{0, skin}, {1, skinDark}});
    fill(c, palm, sk);
    fill(c, curled, sk);
    for (Pt p : {Pt{w * 0.56f, h * 0.47f}, Pt{w * 0.7f, h * 0.5f}})
        fill(c, arc(p.x, p.y, fw * 1.05f, w * 0.012f, kPi * 0.1f, kPi * 0.9f), withAlpha(line, 0.6f));
    fill(c, finger, sk);
    fill(c, thumb, sk);
    // The thumb and finger lie over the palm, where the outer outline can't separate them, so they
    // get their own thin lines.
    stroke(c, thumb, w * 0.014f, withAlpha(line, 0.7f));
    stroke(c, finger, w * 0.014f, withAlpha(line, 0.7f));
    fill(c, ellipse(tip.x + fw * 0.1f, tip.y + fw * 0.2f, fw * 0.55f, fw * 0.7f), hex(0xFFF0E6));  // nail
    fill(c, capsule({tip.x - fw * 0.3f, tip.y + fw * 0.8f}, {knuckle.x - fw * 0.6f, knuckle.y - fw * 2.2f}, fw * 0.18f),
         withAlpha(kWhite, 0.5f));
    fill(c, cuff, linear(0, h * 0.78f, 0, h * 0.94f, {{0, kWhite}, {1, hex(0xC8C0E0)}}));
    return c;
}

Canvas mascot() {
    Canvas c = canvasFor(320, 320);
    float s = static_cast<float>(c.width()), cx = s / 2, cy = s * 0.52f, r = s * 0.4f;
    const GemColors& g = jewelColors()[4];
    // The turn of pi / 8 matches the facet corners computed below, which start at -pi / 2 + pi /
    // 8.
    Shape body = regularPolygon(cx, cy, r, 8, kPi / 8);
    shadow(c, body, 0, s * 0.03f, s * 0.06f, Color{0.05f, 0, 0.1f, 0.5f});
    fill(c, ellipse(cx, cy + r * 1.02f, r * 0.7f, r * 0.1f), hex(0x10002A, 0.35f), s * 0.04f);
    fill(c, grow(body, s * 0.012f), g.dark);
    fill(c, body, linear(cx - r, cy - r, cx + r, cy + r, {{0, g.light}, {0.5f, g.base}, {1, g.dark}}));
    // Facets: a lighter crown and a table.
    Shape table = regularPolygon(cx, cy, r * 0.62f, 8, kPi / 8);
    // Each facet is a quad between the rim at r and the table's edge at 0.62 r. That factor has to
    // equal the table's radius, or gaps or overlaps appear.
    for (int i = 0; i < 8; ++i) {
        float a0 = -kPi / 2 + kPi / 8 + i * kPi / 4, a1 = a0 + kPi / 4;
        Pt p0{cx + std::cos(a0) * r, cy + std::sin(a0) * r}, p1{cx + std::cos(a1) * r, cy + std::sin(a1) * r};
        Pt q0{cx + std::cos(a0) * r * 0.62f, cy + std::sin(a0) * r * 0.62f},
            q1{cx + std::cos(a1) * r * 0.62f, cy + std::sin(a1) * r * 0.62f};
        // Brightness follows the facet's middle angle and peaks towards the upper left. For i = 6
        // the middle is 225 degrees, so light is 1 and the light colour gets alpha 0.25 + 0.3 *
        // 0.5 = 0.4; for i = 2, opposite, light is 0 and the dark colour gets the same alpha.
        float light = 0.5f + 0.5f * std::cos((a0 + kPi / 8) + kPi * 0.75f);
        fill(c, polygon({p0, p1, q1, q0}),
             withAlpha(light > 0.5f ? g.light : g.dark, 0.25f + 0.3f * std::fabs(light - 0.5f)));
    }
    fill(c, table, radial(cx - r * 0.3f, cy - r * 0.3f, r, {{0, lighten(g.base, 0.35f)}, {1, g.base}}));
    fill(c, intersect(table, ellipse(cx - r * 0.15f, cy - r * 0.5f, r * 0.5f, r * 0.22f)), withAlpha(kWhite, 0.35f));
    // Face.
    for (float side : {-1.0f, 1.0f}) {
        float ex = cx + side * r * 0.27f, ey = cy - r * 0.05f;
        fill(c, ellipse(ex, ey, r * 0.14f, r * 0.18f), kWhite);
        // The pupil and glint offsets aren't multiplied by side, so both eyes look the same way
        // instead of mirroring each other.
        fill(c, ellipse(ex + r * 0.02f, ey + r * 0.03f, r * 0.09f, r * 0.12f), hex(0x1A0E2E));
        fill(c, circle(ex - r * 0.01f, ey - r * 0.03f, r * 0.035f), kWhite);
        fill(c, ellipse(cx + side * r * 0.46f, cy + r * 0.18f, r * 0.1f, r * 0.06f), hex(0xFF7AB0, 0.6f), r * 0.04f);
    }
    fill(c, arc(cx, cy + r * 0.12f, r * 0.16f, r * 0.05f, kPi * 0.15f, kPi * 0.85f), hex(0x1A0E2E));
    drawSparkle(c, cx - r * 0.62f, cy - r * 0.62f, r * 0.2f, kWhite);
    drawSparkle(c, cx + r * 0.8f, cy - r * 0.3f, r * 0.12f, kWhite);
    return c;
}

Canvas loading() {
    Canvas c = canvasFor(96, 96);
    float s = static_cast<float>(c.width()), m = s / 2;
    fill(c, ring(m, m, s * 0.38f, s * 0.1f), hex(0xFFFFFF, 0.15f));
    for (int i = 0; i < 24; ++i) {
        // 24 steps of pi / 16 cover 270 degrees and leave a gap between the bright head and the
        // faint tail. The segments are pi / 14 long, a little more than a step, so no cracks show
        // between them.
        float a0 = -kPi / 2 + i * kPi / 16;
        fill(c, arc(m, m, s * 0.38f, s * 0.1f, a0, a0 + kPi / 14), Color{1, 1, 1, 0.1f + 0.9f * i / 23.0f});
    }
    return c;
}

Canvas lightBeam() {
    Canvas c = canvasFor(220, 900);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The beam starts above the canvas and ends below it, so its rounded ends aren't seen in the
    // sprite; the gradient fades it out at both edges.
    Shape beam = rotate(roundRect(w * 0.3f, -h * 0.05f, w * 0.4f, h * 1.1f, w * 0.2f), w / 2, h / 2, 0.18f);
    fill(c, beam,
         linear(0, 0, 0, h,
                {{0, hex(0xFFFFFF, 0.0f)},
                 {0.3f, hex(0xFFFFFF, 0.35f)},
                 {0.7f, hex(0xFFFFFF, 0.3f)},
                 {1, hex(0xFFFFFF, 0.0f)}}),
         w * 0.3f);
    return c;
}

Canvas plain(Color col) {
    Canvas c = canvasFor(8, 8);
    c.clear(col);
    return c;
}

}  // namespace

void drawItemArt(SpriteSet& out) {
    out.add("bomb", bomb());
    out.add("bomb_alarm", bombAlarm());
    out.add("rocket", rocketIcon());
    out.add("rocket_fly", rocketFly());
    out.add("time_bonus", timeBonus());
    out.add("explosive", explosive());
    out.add("sparkle", sparkle());
    out.add("star", goldStar());
    // The count must match the kinds confetti knows, and the keys run from confetti_0 to
    // confetti_3.
    for (int i = 0; i < 4; ++i) out.add("confetti_" + std::to_string(i), confetti(i));
    out.add("hand", hand());
    out.add("mascot", mascot());
    out.add("loading", loading());
    out.add("light", lightBeam());
    out.add("curtain", plain(kBlack));
    out.add("white", plain(kWhite));
}

}  // namespace assetgen
