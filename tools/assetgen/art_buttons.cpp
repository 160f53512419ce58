/*
 * Paints the buttons, switches, badge and mode tiles and files them in a SpriteSet under their
 * names. Small functions build each symbol as a plain Shape in a square of side s, centred on m =
 * s / 2, with y growing downward. roundButton then lays such a symbol on a coloured disc, so
 * colour and symbol combine freely. The symbols are built before any canvas exists, so
 * drawButtonArt must work out s to match the canvas that roundButton makes. The switch, badge and
 * mode tiles draw straight onto canvases of their own.
 */
#include <cmath>
#include <functional>
#include <string>

#include "art.h"
#include "art_kit.h"

namespace assetgen {
namespace {

// Symbols are drawn white with a soft dark shadow, in a unit box: s is the button's pixel size.
using Symbol = std::function<Shape(float s)>;

// A box and a horn that widens to the right. They overlap by 0.04 s so that no seam shows between
// them.
Shape speaker(float s) {
    float m = s / 2;
    return unite(roundRect(m - s * 0.26f, m - s * 0.09f, s * 0.14f, s * 0.18f, s * 0.02f),
                 polygon({{m - s * 0.16f, m - s * 0.09f},
                          {m + s * 0.02f, m - s * 0.22f},
                          {m + s * 0.02f, m + s * 0.22f},
                          {m - s * 0.16f, m + s * 0.09f}}));
}

// Both waves are arcs around the horn's mouth at m + 0.02 s, opening to the right. The speaker
// itself is unchanged, so the on and off buttons line up.
Shape withWaves(float s) {
    float m = s / 2;
    return unite(speaker(s), unite(arc(m + s * 0.02f, m, s * 0.12f, s * 0.045f, -0.8f, 0.8f),
                                   arc(m + s * 0.02f, m, s * 0.22f, s * 0.045f, -0.8f, 0.8f)));
}

// Two tilted heads, two stems and a slanted beam. Every part of the right-hand note sits 0.06 s
// higher than its left-hand partner; move one part and its partners have to follow, or the joints
// open.
Shape note(float s) {
    float m = s / 2;
    Shape heads = unite(rotate(ellipse(m - s * 0.12f, m + s * 0.14f, s * 0.085f, s * 0.065f), m - s * 0.12f,
                               m + s * 0.14f, -0.4f),
                        rotate(ellipse(m + s * 0.14f, m + s * 0.08f, s * 0.085f, s * 0.065f), m + s * 0.14f,
                               m + s * 0.08f, -0.4f));
    Shape stems = unite(roundRect(m - s * 0.055f, m - s * 0.2f, s * 0.04f, s * 0.35f, s * 0.01f),
                        roundRect(m + s * 0.205f, m - s * 0.26f, s * 0.04f, s * 0.35f, s * 0.01f));
    // The beam runs from the outer edge of the left stem to the outer edge of the right one, and
    // its top corners match the stem tops.
    Shape beam = polygon({{m - s * 0.055f, m - s * 0.2f},
                          {m + s * 0.245f, m - s * 0.26f},
                          {m + s * 0.245f, m - s * 0.17f},
                          {m - s * 0.055f, m - s * 0.11f}});
    return unite(heads, unite(stems, beam));
}

Shape house(float s) {
    float m = s / 2;
    Shape roof =
        grow(polygon({{m, m - s * 0.25f}, {m + s * 0.25f, m - s * 0.02f}, {m - s * 0.25f, m - s * 0.02f}}), s * 0.02f);
    Shape body = roundRect(m - s * 0.17f, m - s * 0.06f, s * 0.34f, s * 0.26f, s * 0.03f);
    // The door reaches to 0.22 s below the middle while the wall ends at 0.20 s, so the cut goes
    // right through the bottom edge and the doorway is open.
    return subtract(unite(roof, body), roundRect(m - s * 0.05f, m + s * 0.06f, s * 0.1f, s * 0.16f, s * 0.02f));
}

// An arc of 1.6 pi with a head on one end, pointing into the gap of 0.4 pi near the top. With y
// downward, growing angles turn clockwise. A positive dir covers -0.35 pi to 1.25 pi with the head
// at the start, turning anticlockwise; otherwise the arc covers -0.25 pi to 1.35 pi with the head
// at the end, which is the mirror image.
Shape circularArrow(float s, float dir) {
    float m = s / 2, r = s * 0.19f;
    float a0 = dir > 0 ? -kPi * 0.35f : kPi * 1.35f - kPi * 1.6f;
    Shape band = arc(m, m, r, s * 0.07f, a0, a0 + kPi * 1.6f);
    float tipA = dir > 0 ? a0 : a0 + kPi * 1.6f;
    Pt c{m + std::cos(tipA) * r, m + std::sin(tipA) * r};
    float t = tipA + (dir > 0 ? -kPi / 2 : kPi / 2);  // tangent pointing along the arrow
    Pt tip{c.x + std::cos(t) * s * 0.11f, c.y + std::sin(t) * s * 0.11f};
    // The angle of the arc's end is also the direction away from the centre, so l and rr lie 0.11
    // s outside and inside the band's centre line and form the base of the head.
    float n = tipA;
    Pt l{c.x + std::cos(n) * s * 0.11f, c.y + std::sin(n) * s * 0.11f},
        rr{c.x - std::cos(n) * s * 0.11f, c.y - std::sin(n) * s * 0.11f};
    return unite(band, polygon({tip, l, rr}));
}

// Each tooth is the same block, turned about the centre in steps of 45 degrees. It starts 0.12 s
// from the centre, inside the 0.17 s disc, so it joins without a gap. The hole is cut last,
// through the finished wheel.
Shape gear(float s) {
    float m = s / 2;
    Shape g = circle(m, m, s * 0.17f);
    for (int i = 0; i < 8; ++i)
        g = unite(g,
                  rotate(roundRect(m - s * 0.045f, m - s * 0.26f, s * 0.09f, s * 0.14f, s * 0.02f), m, m, i * kPi / 4));
    return subtract(g, circle(m, m, s * 0.075f));
}

// Three columns of equal width stand side by side on one base line, so each top is placed at base
// minus its own height: 0.26 s, 0.4 s and 0.18 s.
Shape podium(float s) {
    float m = s / 2, w = s * 0.13f, base = m + s * 0.22f;
    return unite(unite(roundRect(m - w * 1.5f, base - s * 0.26f, w, s * 0.26f, s * 0.02f),
                       roundRect(m - w * 0.5f, base - s * 0.4f, w, s * 0.4f, s * 0.02f)),
                 roundRect(m + w * 0.5f, base - s * 0.18f, w, s * 0.18f, s * 0.02f));
}

Shape shareNodes(float s) {
    float m = s / 2;
    // b is the left node and is joined to both others; a and c have no link between them.
    Pt a{m + s * 0.14f, m - s * 0.16f}, b{m - s * 0.15f, m}, c{m + s * 0.14f, m + s * 0.16f};
    return unite(unite(unite(circle(a.x, a.y, s * 0.07f), circle(b.x, b.y, s * 0.07f)), circle(c.x, c.y, s * 0.07f)),
                 unite(capsule(a, b, s * 0.025f), capsule(b, c, s * 0.025f)));
}

// A rising line over two axes, three points on it: the statistics.
Shape lineChart(float s) {
    const float m = s / 2, w = s * 0.035f;
    Shape axes = unite(capsule({m - s * 0.22f, m - s * 0.2f}, {m - s * 0.22f, m + s * 0.2f}, w * 0.8f),
                       capsule({m - s * 0.22f, m + s * 0.2f}, {m + s * 0.24f, m + s * 0.2f}, w * 0.8f));
    // The line climbs, dips at c and ends at its highest point d. The discs are wider than the
    // strokes and cover the joints.
    const Pt a{m - s * 0.13f, m + s * 0.06f}, b{m - s * 0.01f, m - s * 0.04f}, c{m + s * 0.08f, m + s * 0.04f},
        d{m + s * 0.2f, m - s * 0.15f};
    Shape line = unite(unite(capsule(a, b, w), capsule(b, c, w)), capsule(c, d, w));
    for (const Pt& p : {a, b, c, d}) line = unite(line, circle(p.x, p.y, w * 1.9f));
    return unite(axes, line);
}

// A light bulb with its screw base and three short rays: the hint.
Shape bulb(float s) {
    // The glass centre is raised by 0.06 s to make room for the base below, and everything else is
    // placed from cy. Gaps of 0.02 s between the glass and the two base strips suggest the screw
    // thread.
    const float m = s / 2, cy = m - s * 0.06f;
    Shape glass = unite(circle(m, cy, s * 0.15f), polygon({{m - s * 0.1f, cy + s * 0.08f},
                                                           {m + s * 0.1f, cy + s * 0.08f},
                                                           {m + s * 0.065f, cy + s * 0.2f},
                                                           {m - s * 0.065f, cy + s * 0.2f}}));
    Shape base = unite(roundRect(m - s * 0.07f, cy + s * 0.22f, s * 0.14f, s * 0.045f, s * 0.02f),
                       roundRect(m - s * 0.055f, cy + s * 0.285f, s * 0.11f, s * 0.04f, s * 0.02f));
    Shape rays = unite(capsule({m, cy - s * 0.22f}, {m, cy - s * 0.27f}, s * 0.022f),
                       unite(capsule({m - s * 0.2f, cy - s * 0.12f}, {m - s * 0.24f, cy - s * 0.15f}, s * 0.022f),
                             capsule({m + s * 0.2f, cy - s * 0.12f}, {m + s * 0.24f, cy - s * 0.15f}, s * 0.022f)));
    return unite(unite(glass, base), rays);
}

// The round count on a button's corner.
Canvas badge() {
    Canvas c = canvasFor(48, 48);
    const float s = static_cast<float>(c.width()), m = s / 2;
    Shape disc = circle(m, m, s * 0.4f);
    shadow(c, disc, 0, s * 0.03f, s * 0.05f, Color{0.05f, 0, 0.15f, 0.5f});
    // The larger white disc goes under the red one and shows as a rim. It reaches 0.46 s from the
    // middle, just inside the canvas edge at 0.5 s. The number itself is not part of this sprite.
    fill(c, grow(disc, s * 0.06f), kWhite);
    fill(c, disc, linear(0, m - s * 0.4f, 0, m + s * 0.4f, {{0, hex(0xFF6A5A)}, {1, hex(0xD0203A)}}));
    return c;
}

Shape cross(float s) {
    float m = s / 2, d = s * 0.16f;
    return unite(capsule({m - d, m - d}, {m + d, m + d}, s * 0.055f),
                 capsule({m - d, m + d}, {m + d, m - d}, s * 0.055f));
}

Shape playTriangle(float s) {
    float m = s / 2;
    // The corners run from 0.1 s left to 0.18 s right of the middle. That looks off centre, but it
    // puts the triangle's centroid almost exactly on the middle of the button.
    return grow(polygon({{m - s * 0.1f, m - s * 0.17f}, {m + s * 0.18f, m}, {m - s * 0.1f, m + s * 0.17f}}), s * 0.03f);
}

Shape resume(float s) {
    float m = s / 2;
    // A pause bar followed by a play triangle, the triangle moved right so that a clear gap stays
    // between them.
    return unite(roundRect(m - s * 0.2f, m - s * 0.17f, s * 0.07f, s * 0.34f, s * 0.03f),
                 grow(polygon({{m - s * 0.04f, m - s * 0.15f}, {m + s * 0.2f, m}, {m - s * 0.04f, m + s * 0.15f}}),
                      s * 0.025f));
}

Shape exitDoor(float s) {
    float m = s / 2;
    // The opening is inset by 0.06 s on all four sides, leaving a frame of even width. The arrow's
    // shaft starts inside the opening and crosses the right-hand post, so it reads as leaving.
    Shape frame = subtract(roundRect(m - s * 0.22f, m - s * 0.22f, s * 0.26f, s * 0.44f, s * 0.03f),
                           roundRect(m - s * 0.16f, m - s * 0.16f, s * 0.14f, s * 0.32f, s * 0.01f));
    Shape arrow = unite(capsule({m - s * 0.05f, m}, {m + s * 0.14f, m}, s * 0.04f),
                        polygon({{m + s * 0.26f, m}, {m + s * 0.12f, m - s * 0.12f}, {m + s * 0.12f, m + s * 0.12f}}));
    return unite(frame, arrow);
}

Shape shield(float s) {
    float m = s / 2;
    // The points go round from the top, and the left side mirrors the right. A change to one side
    // needs the same change on the other.
    return polygon({{m, m - s * 0.25f},
                    {m + s * 0.2f, m - s * 0.17f},
                    {m + s * 0.19f, m + s * 0.02f},
                    {m + s * 0.1f, m + s * 0.17f},
                    {m, m + s * 0.25f},
                    {m - s * 0.1f, m + s * 0.17f},
                    {m - s * 0.19f, m + s * 0.02f},
                    {m - s * 0.2f, m - s * 0.17f}});
}

// m is the middle for both x and y. The two strokes share their elbow point, so they join there.
Shape check(float s, float m) {
    return unite(capsule({m - s * 0.09f, m}, {m - s * 0.02f, m + s * 0.08f}, s * 0.035f),
                 capsule({m - s * 0.02f, m + s * 0.08f}, {m + s * 0.11f, m - s * 0.09f}, s * 0.035f));
}

// s must be the width of the canvas made here, because the caller has already built the symbol at
// that size; any other value puts disc and symbol off centre. The shadow is drawn before the
// symbol, which would otherwise be darkened by it.
Canvas roundButton(Color base, const Shape& symbol, float s) {
    Canvas c = canvasFor(120, 120);
    drawRoundButton(c, s / 2, s / 2, s * 0.44f, base);
    shadow(c, symbol, 0, s * 0.015f, s * 0.03f, Color{0.05f, 0, 0.15f, 0.5f});
    fill(c, symbol, linear(0, s * 0.25f, 0, s * 0.75f, {{0, kWhite}, {1, hex(0xE6E0F5)}}));
    return c;
}

// A red bar with a white edge on an otherwise empty canvas of the same size as the round buttons,
// so it crosses a symbol when laid over one of them.
Canvas offSlash() {
    Canvas c = canvasFor(120, 120);
    float s = static_cast<float>(c.width()), d = s * 0.3f, m = s / 2;
    Shape bar = capsule({m - d, m - d}, {m + d, m + d}, s * 0.045f);
    shadow(c, bar, 0, s * 0.01f, s * 0.03f, Color{0, 0, 0, 0.4f});
    fill(c, grow(bar, s * 0.018f), kWhite);
    fill(c, bar, linear(0, m - d, 0, m + d, {{0, hex(0xFF5A5A)}, {1, hex(0xC0101E)}}));
    return c;
}

Canvas wideButton(Color base) {
    Canvas c = canvasFor(320, 110);
    drawWideButton(c, 4, 4, c.width() - 8.0f, c.height() - 8.0f, base);
    return c;
}

// An on/off switch: a pill track with a round knob, green with the knob right when on.
Canvas switchArt(bool on) {
    Canvas c = canvasFor(96, 56);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), m = h * 0.08f;
    Shape track = roundRect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    fill(c, track, on ? hex(0x2FB344) : hex(0x4A4660));
    stroke(c, track, h * 0.05f, on ? hex(0xD8FFD8) : hex(0xB8B4C8));
    // The knob sits at the centre of the track's round end. With m = 0.08 h that is 0.5 h from the
    // left when off and 0.5 h from the right when on: at 28 or 68 on the 96 x 56 design.
    float r = (h - 2 * m) * 0.38f, cy = h / 2, cx = on ? w - m - (h - 2 * m) / 2 : m + (h - 2 * m) / 2;
    shadow(c, circle(cx, cy, r), 0, h * 0.03f, h * 0.05f, Color{0, 0, 0, 0.45f});
    fill(c, circle(cx, cy, r), kWhite);
    return c;
}

Canvas modeTile(Color base, int emblem, const std::string& label, TextRenderer& tr) {
    Canvas c = canvasFor(300, 150);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape card = roundRect(8, 8, w - 16, h - 22, h * 0.16f);
    shadow(c, card, 0, h * 0.04f, h * 0.07f, Color{0.04f, 0, 0.1f, 0.6f});
    // A darker copy moved down by 5% of the height peeks out below the card and gives it
    // thickness. It has to be drawn before the card.
    fill(c, translate(card, 0, h * 0.05f), darken(base, 0.5f));
    fill(c, card, linear(0, 8, 0, h - 14, {{0, lighten(base, 0.25f)}, {1, darken(base, 0.15f)}}));
    // The gloss strip has square corners; cutting it with the card makes it follow the card's
    // rounded top.
    fill(c, intersect(card, roundRect(8, 8, w - 16, h * 0.35f, 0)), withAlpha(kWhite, 0.14f));
    stroke(c, card, 3, withAlpha(kWhite, 0.35f));
    float ex = h * 0.45f, ey = h * 0.46f, es = h * 0.56f;
    fill(c, circle(ex, ey, es * 0.62f), withAlpha(darken(base, 0.5f), 0.45f));
    const auto& gems = jewelColors();
    // Emblems 0 and 1 are jewel grids of 3 x 3 and 4 x 4 in the same square, 2 is the bomb, and
    // any other value gives the clock.
    if (emblem == 0 || emblem == 1) {
        int n = emblem == 0 ? 3 : 4;
        // Colours come from (2 * row + 3 * column) % 6: the first row goes 0, 3, 0 and the second
        // 2, 5, 2. Touching jewels, diagonals included, therefore never share a colour.
        float cell = es / n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                drawJewel(c, ex - es / 2 + j * cell, ey - es / 2 + i * cell, cell,
                          gems[static_cast<size_t>((i * 2 + j * 3) % 6)], 0, false);
    } else if (emblem == 2) {
        drawBomb(c, ex, ey + es * 0.05f, es * 0.38f, false);
    } else {
        drawClock(c, ex, ey + es * 0.05f, es * 0.36f, true);
    }
    // The label's room starts at the right edge of the emblem's disc, whose radius is also 0.62
    // es, and stops 20 px before the canvas edge. The text is centred in that room.
    float tx = ex + es * 0.62f, tw = w - tx - 20;
    drawText(c, tr, label, tx + tw / 2, ey, tw, h * 0.34f,
             bannerText(ey, h * 0.34f, kWhite, hex(0xFFE7A0), darken(base, 0.6f), 0.08f));
    return c;
}

}  // namespace

void drawButtonArt(SpriteSet& out, TextRenderer& tr) {
    // The pixel width of a 120-unit canvas. It has to stay in step with the canvasFor(120, 120)
    // call in roundButton.
    const float s = 120.0f * kScale;
    const Color blue = hex(0x3C8CF0), green = hex(0x3FC24A), purple = hex(0x9050E8), orange = hex(0xFF9A22),
                red = hex(0xF03A50), sky = hex(0x28B4E8), yellow = hex(0xFFB21E), grey = hex(0x8A86A0),
                teal = hex(0x1FB8A0);
    out.add("btn_sound_on", roundButton(purple, withWaves(s), s));
    out.add("btn_sound_off", roundButton(grey, speaker(s), s));
    // Both music buttons carry the same note and differ by disc colour alone, while the sound pair
    // also drops its waves.
    out.add("btn_music_on", roundButton(purple, note(s), s));
    out.add("btn_music_off", roundButton(grey, note(s), s));
    out.add("btn_home", roundButton(blue, house(s), s));
    out.add("btn_replay", roundButton(green, circularArrow(s, 1), s));
    out.add("btn_settings", roundButton(purple, gear(s), s));
    out.add("btn_leaderboard", roundButton(orange, podium(s), s));
    out.add("btn_share", roundButton(sky, shareNodes(s), s));
    out.add("btn_stats", roundButton(green, lineChart(s), s));
    out.add("btn_rate", roundButton(yellow, star(s / 2, s / 2 + s * 0.01f, s * 0.24f, s * 0.11f, 5), s));
    out.add("btn_close", roundButton(red, cross(s), s));
    out.add("btn_play", roundButton(green, playTriangle(s), s));
    out.add("btn_resume", roundButton(green, resume(s), s));
    out.add("btn_restart", roundButton(orange, circularArrow(s, -1), s));
    out.add("btn_exit", roundButton(red, exitDoor(s), s));
    // The tick is cut out of the shield, so the disc shows through it instead of a second colour
    // being drawn on top.
    out.add("btn_policy", roundButton(teal, subtract(shield(s), check(s, s / 2)), s));
    out.add("icon_off", offSlash());
    out.add("switch_on", switchArt(true));
    out.add("switch_off", switchArt(false));
    out.add("btn_hint", roundButton(yellow, bulb(s), s));
    out.add("hint_badge", badge());
    // 9-slice: the rounded ends stay whole, the middle stretches.
    const std::array<int, 4> wideBorder{100, 100, 90, 110};
    // The four wide buttons differ in colour alone, so one border fits them all.
    out.add("button_green", wideButton(green), 200, wideBorder);
    out.add("button_orange", wideButton(orange), 200, wideBorder);
    out.add("button_blue", wideButton(blue), 200, wideBorder);
    out.add("button_grey", wideButton(grey), 200, wideBorder);
    out.add("mode_8x8", modeTile(hex(0x2F9BE0), 0, "8x8", tr));
    out.add("mode_10x10", modeTile(hex(0x8A4FE0), 1, "10x10", tr));
    out.add("mode_bomb", modeTile(hex(0xE8503A), 2, "Bomb", tr));
    out.add("mode_timed", modeTile(hex(0x20B090), 3, "Timed", tr));
}

}  // namespace assetgen
