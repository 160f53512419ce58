/*
 * Paints the sprites of the playing board and files each in a SpriteSet under its name.
 * drawBoardArt is the entry point; the functions before it each return one finished canvas and
 * share no state. Nearly all of them measure their shapes as fractions of the canvas width s, with
 * y growing downward. Later fills cover earlier ones, so the order of the drawing calls is part of
 * the picture. Cracks and bursts take their irregular shapes from generators seeded per jewel
 * colour.
 */
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "art_kit.h"
#include "rng.h"

namespace assetgen {
namespace {

Canvas jewel(const GemColors& g, float glowAmount = 0) {
    Canvas c = canvasFor(84, 84);
    drawJewel(c, 0, 0, static_cast<float>(c.width()), g, glowAmount);
    return c;
}

Canvas cellEmpty() {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width()), m = s * 0.04f;
    Shape slot = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.14f);
    // Both ends of the gradient are partly transparent, so whatever lies behind the cell tints the
    // well.
    fill(c, slot, linear(0, m, 0, s - m, {{0, hex(0x120828, 0.78f)}, {1, hex(0x2A1650, 0.62f)}}));
    // Recess: darker along the top edge, a faint light catching the bottom lip.
    fill(c, subtract(slot, translate(slot, 0, s * 0.06f)), hex(0x05000F, 0.5f), s * 0.04f);
    // The slot minus a copy of itself moved up leaves a strip along the bottom edge, 3% of the
    // tile deep. The top shade uses the same trick with a downward move of 6%.
    fill(c, subtract(slot, translate(slot, 0, -s * 0.03f)), hex(0x9A7BE0, 0.35f), s * 0.02f);
    return c;
}

// High contrast: a flat, near-black well with a light rim, so the grid reads and every jewel stands
// far above it.
Canvas cellEmptyHighContrast() {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width()), m = s * 0.04f;
    Shape slot = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.14f);
    fill(c, slot, hex(0x050308));
    stroke(c, grow(slot, -s * 0.02f), s * 0.03f, hex(0x8C88A0));
    return c;
}

// High contrast ghost tile: a hollow white frame, unlike a placed jewel and unlike an empty well.
Canvas ghostHighContrast() {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width()), m = s * 0.06f;
    Shape box = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.14f);
    // Cutting the shrunken box out of the full one leaves a ring 13% of the tile wide; the next
    // fill then puts a faint wash in the hollow.
    fill(c, subtract(box, grow(box, -s * 0.13f)), kWhite);
    fill(c, grow(box, -s * 0.13f), hex(0xFFFFFF, 0.18f));
    stroke(c, box, s * 0.02f, hex(0x000000, 0.8f));
    return c;
}

// High contrast held piece: the jewel inside a bright yellow frame with a dark edge, so the piece in
// the hand never reads as one already on the board.
Canvas jewelHeld(const GemColors& g) {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width()), m = s * 0.02f;
    Shape frame = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.16f);
    fill(c, frame, hex(0x101010));
    fill(c, grow(frame, -s * 0.03f), hex(0xFFE14A));
    // The jewel is centred in the frame: 13% margin, 74% jewel, 13% margin. Changing one of these
    // numbers means changing the other.
    drawJewel(c, s * 0.13f, s * 0.13f, s * 0.74f, g, 0, false);
    return c;
}

Canvas boardFrame() {
    Canvas c(720, 720);  // design size; drawn at 100 px per unit
    float s = 720;
    Shape outer = roundRect(6, 6, s - 12, s - 12, 44);
    shadow(c, outer, 0, 6, 14, Color{0.03f, 0, 0.08f, 0.6f});
    fill(c, outer, linear(0, 0, 0, s, {{0, hex(0x5B3A9E)}, {1, hex(0x3A2170)}}));
    // The rim is the 14 px between the two outlines, from 6 to 20 px in. Their corner curves end
    // at 6 + 44 = 50 and 20 + 32 = 52 px, inside the 60 px slice border that drawBoardArt gives
    // this sprite, so stretching leaves the curves alone.
    Shape inner = roundRect(20, 20, s - 40, s - 40, 32);
    fill(c, inner, linear(0, 20, 0, s - 20, {{0, hex(0x1C0E3C)}, {1, hex(0x2B1758)}}));
    // Inner glow along the well's rim.
    fill(c, subtract(inner, grow(inner, -14)), hex(0x8E6BFF, 0.28f), 22);
    stroke(c, outer, 3, hex(0xC8B0FF, 0.55f));
    stroke(c, inner, 2, hex(0x0B0420, 0.8f));
    // A sheen on the top rim. The strip runs from y = 6 to 22 and would reach 2 px into the well,
    // which starts at 20, so the well is cut out of it.
    fill(c, intersect(outer, subtract(roundRect(6, 6, s - 12, 16, 12), inner)), hex(0xFFFFFF, 0.12f));
    return c;
}

Canvas suggestMarker() {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width()), m = s * 0.12f;
    Shape box = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.14f);
    // The glow goes down first so that the crisp rim lies on top of it. The last fill is a thin
    // wash that lets the tile underneath show through.
    glow(c, outline(box, s * 0.04f), s * 0.1f, hex(0xFFE46B, 0.9f));
    stroke(c, box, s * 0.05f, hex(0xFFF4B0));
    fill(c, box, hex(0xFFFFFF, 0.16f));
    return c;
}

// The hint's glow around a tray slot: a warm rim with a soft light inside, sliced so it takes the
// slot's size.
Canvas hintSlot() {
    Canvas c = canvasFor(160, 160);
    float s = static_cast<float>(c.width()), m = s * 0.1f;
    Shape box = roundRect(m, m, s - 2 * m, s - 2 * m, s * 0.16f);
    glow(c, outline(box, s * 0.03f), s * 0.08f, hex(0xFFD24A, 0.9f));
    stroke(c, box, s * 0.035f, hex(0xFFF1A8));
    fill(c, box, hex(0xFFE27A, 0.14f), s * 0.06f);
    return c;
}

Canvas endTile(int emblem) {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width());
    // Each end tile starts from the same stone jewel. Emblem 1 adds a bomb and 2 a clock; any
    // other value leaves the stone plain.
    drawJewel(c, 0, 0, s, stoneColors());
    if (emblem == 1) drawBomb(c, s * 0.52f, s * 0.55f, s * 0.2f, false);
    if (emblem == 2) drawClock(c, s * 0.5f, s * 0.55f, s * 0.2f, true);
    return c;
}

// A branching crack pattern from the centre; each frame draws a longer prefix of the same segments.
struct Segment {
    // Ends in canvas pixels. a is the end the crack grows from, and its distance from the centre
    // decides when the segment appears.
    Pt a, b;
    float width;
};

// Walks six arms outward, 60 degrees apart before jitter, each with four steps that turn a little
// and thin by a fifth. With one side branch per arm this makes 6 * (4 + 1) = 30 segments. s has to
// be the pixel width of the canvas they are drawn on, as the points are absolute.
std::vector<Segment> crackPattern(float s, uint32_t seed) {
    Rng rng(seed);
    std::vector<Segment> segs;
    Pt centre{s * 0.5f, s * 0.5f};
    for (int arm = 0; arm < 6; ++arm) {
        float ang = arm * kPi / 3 + rng.uniform(-0.35f, 0.35f);
        Pt p = centre;
        float w = s * 0.022f;
        for (int step = 0; step < 4; ++step) {
            float len = s * rng.uniform(0.07f, 0.12f);
            ang += rng.uniform(-0.5f, 0.5f);
            Pt q{p.x + std::cos(ang) * len, p.y + std::sin(ang) * len};
            segs.push_back({p, q, w});
            if (step == 1) {
                float b = ang + rng.uniform(0.6f, 1.0f) * (rng.next() % 2 ? 1 : -1);
                segs.push_back({q, {q.x + std::cos(b) * len * 0.7f, q.y + std::sin(b) * len * 0.7f}, w * 0.7f});
            }
            p = q;
            w *= 0.8f;
        }
    }
    // Order by step so growth goes outward from the centre on every arm at once.
    std::vector<Segment> ordered;
    for (int step = 0; step < 5; ++step)
        for (size_t i = 0; i < segs.size(); ++i) {
            // The order follows the distance of the start point in tenths of s: a segment starting
            // 0.25 s out has d = 2.5 and lands in round 2. Each segment matches exactly one round,
            // so none is lost or doubled.
            float d = std::hypot(segs[i].a.x - centre.x, segs[i].a.y - centre.y) / (s * 0.1f);
            if (static_cast<int>(d) == step || (step == 4 && d >= 4)) ordered.push_back(segs[i]);
        }
    return ordered;
}

Canvas crackFrame(const GemColors& g, int frame, const std::vector<Segment>& segs) {
    Canvas c = canvasFor(84, 84);
    float s = static_cast<float>(c.width());
    drawJewel(c, 0, 0, s, g, 0.25f + 0.12f * frame);
    Shape clip = roundRect(s * 0.05f, s * 0.05f, s * 0.9f, s * 0.9f, s * 0.14f);
    // Multiplying before dividing keeps the growth even and makes the last frame complete: 30
    // segments give 7, 15, 22 and 30.
    size_t n = segs.size() * (frame + 1) / 4;
    for (size_t i = 0; i < n; ++i) {
        Shape line = intersect(capsule(segs[i].a, segs[i].b, segs[i].width), clip);
        glow(c, line, s * 0.05f, withAlpha(kWhite, 0.35f));
        fill(c, line, withAlpha(kWhite, 0.95f));
        // A thin dark core inside the white line makes it read as a groove in the jewel's own
        // colour.
        fill(c, intersect(capsule(segs[i].a, segs[i].b, segs[i].width * 0.35f), clip), withAlpha(g.dark, 0.6f));
    }
    // A shimmer band that sweeps across over the four frames.
    float t = -0.3f + frame * 0.45f;
    // The left edge t is -0.3, 0.15, 0.6 and 1.05 of the tile before the tilt. The band is three
    // tiles tall so that its ends stay outside the tile once it is rotated.
    Shape band = rotate(roundRect(s * t, -s, s * 0.18f, s * 3, 0), s * 0.5f, s * 0.5f, 0.5f);
    fill(c, intersect(band, clip), withAlpha(kWhite, 0.3f), s * 0.08f);
    return c;
}

Canvas burst(const GemColors& g, uint32_t seed) {
    Canvas c = canvasFor(160, 160);
    float s = static_cast<float>(c.width()), cx = s * 0.5f, cy = s * 0.5f;
    Rng rng(seed);
    glow(c, circle(cx, cy, s * 0.06f), s * 0.3f, withAlpha(g.light, 0.6f));
    for (int i = 0; i < 12; ++i) {
        float ang = i * 2 * kPi / 12 + rng.uniform(-0.18f, 0.18f);
        float r0 = s * rng.uniform(0.1f, 0.16f), r1 = s * rng.uniform(0.3f, 0.46f), half = rng.uniform(0.1f, 0.18f);
        // A shard runs from base to tip and is widest at mid, a little nearer the centre than
        // halfway: radii of 0.1 s and 0.4 s put it at 0.225 s. Its two halves get different
        // shades, like a cut facet. Tips reach 0.46 s at most, which keeps them on the canvas.
        Pt tip{cx + std::cos(ang) * r1, cy + std::sin(ang) * r1};
        Pt mid{cx + std::cos(ang) * (r0 + r1) * 0.45f, cy + std::sin(ang) * (r0 + r1) * 0.45f};
        Pt l{mid.x + std::cos(ang + kPi / 2) * s * half * 0.25f, mid.y + std::sin(ang + kPi / 2) * s * half * 0.25f};
        Pt r{mid.x - std::cos(ang + kPi / 2) * s * half * 0.25f, mid.y - std::sin(ang + kPi / 2) * s * half * 0.25f};
        Pt base{cx + std::cos(ang) * r0, cy + std::sin(ang) * r0};
        fill(c, polygon({base, l, tip}), g.light);
        fill(c, polygon({base, tip, r}), g.base);
        fill(c, capsule(base, tip, s * 0.004f), withAlpha(kWhite, 0.6f));
    }
    for (int i = 0; i < 10; ++i) {
        float ang = rng.uniform(0, 2 * kPi), d = s * rng.uniform(0.2f, 0.45f);
        fill(c, regularPolygon(cx + std::cos(ang) * d, cy + std::sin(ang) * d, s * rng.uniform(0.015f, 0.03f), 4, ang),
             i % 2 ? g.light : g.base);
    }
    drawSparkle(c, cx, cy, s * 0.14f, kWhite);
    return c;
}

}  // namespace

void drawBoardArt(SpriteSet& out) {
    // One index picks the colours, the jewel number and, for the cracks, the entry in jewelNames,
    // so both tables need at least six entries in the same order.
    const auto& gems = jewelColors();
    for (int i = 0; i < 6; ++i) out.add("jewel_" + std::to_string(i), jewel(gems[static_cast<size_t>(i)]));
    out.add("cell_empty", cellEmpty());
    out.add("cell_empty_hc", cellEmptyHighContrast());
    out.add("ghost_hc", ghostHighContrast());
    for (int i = 0; i < 6; ++i) out.add("jewel_held_hc_" + std::to_string(i), jewelHeld(gems[static_cast<size_t>(i)]));
    out.add("board_frame", boardFrame(), 100, std::array<int, 4>{60, 60, 60, 60});
    out.add("suggest", suggestMarker());
    out.add("hint_slot", hintSlot(), 200, std::array<int, 4>{70, 70, 70, 70});
    out.add("tile_end", endTile(0));
    out.add("tile_end_bomb", endTile(1));
    out.add("tile_end_time", endTile(2));
    for (int i = 0; i < 6; ++i) {
        // One pattern serves all four frames of a colour, so the cracks lengthen from frame to
        // frame instead of jumping. 168 must equal the pixel width of crackFrame's canvas.
        auto segs = crackPattern(168, 1000u + static_cast<uint32_t>(i));
        for (int f = 0; f < 4; ++f)
            out.add(std::string("crack_") + jewelNames()[static_cast<size_t>(i)] + "_" + std::to_string(f),
                    crackFrame(gems[static_cast<size_t>(i)], f, segs));
    }
    for (int i = 0; i < 6; ++i)
        out.add("burst_" + std::to_string(i), burst(gems[static_cast<size_t>(i)], 200u + static_cast<uint32_t>(i)));
}

}  // namespace assetgen
