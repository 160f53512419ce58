/*
 * Paints the promotional sprites: app-icon tiles, a shield with a tick, a tall ad card and a wide
 * ad banner. drawPromoArt is the entry point; it renders each canvas and hands it to the SpriteSet
 * under a fixed name. The four tiles share an order of calls: iconBase lays the ground, the motif
 * goes over it, and iconGloss comes last so that its sheen and rim lie on top of the motif. Icon
 * measures are fractions of the canvas's actual width, so a drawing keeps its proportions at
 * another pixel size. Scattered decoration draws from an Rng seeded with a constant.
 */
#include <cmath>
#include <string>

#include "art.h"
#include "art_kit.h"
#include "rng.h"

namespace assetgen {
namespace {

// App-icon tile: rounded square, gradient, gloss; the motif is drawn on top by the caller.
void iconBase(Canvas& c, Color top, Color bottom) {
    float s = static_cast<float>(c.width());
    // At a width of 128 the tile is inset by 5.12 and 117.76 wide, with corners of radius 28.16.
    // iconGloss and the grass in pebbleIcon repeat these fractions, so a change here must be made
    // there too or the layers no longer line up.
    Shape tile = roundRect(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.22f);
    shadow(c, tile, 0, s * 0.02f, s * 0.04f, Color{0, 0, 0, 0.45f});
    fill(c, tile, linear(0, 0, 0, s, {{0, top}, {1, bottom}}));
}

void iconGloss(Canvas& c) {
    float s = static_cast<float>(c.width());
    Shape tile = roundRect(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.22f);
    // The ellipse reaches down to 0.42 of the height and beyond the tile at the top; the
    // intersection trims it to the rounded corners.
    fill(c, intersect(tile, ellipse(s * 0.5f, s * 0.12f, s * 0.6f, s * 0.3f)), withAlpha(kWhite, 0.22f));
    stroke(c, tile, s * 0.012f, withAlpha(kWhite, 0.4f));
}

// Sister game 0: a ringed planet among stars.
Canvas planetIcon() {
    Canvas c = canvasFor(128, 128);
    float s = static_cast<float>(c.width()), m = s / 2;
    iconBase(c, hex(0x1A2A6A), hex(0x3A1466));
    Rng rng(3);
    for (int i = 0; i < 14; ++i)
        fill(c, circle(rng.uniform(s * 0.1f, s * 0.9f), rng.uniform(s * 0.1f, s * 0.9f), s * 0.008f),
             withAlpha(kWhite, 0.8f));
    // Cutting the smaller ellipse out leaves a band 0.08 s wide at the ends and 0.04 s at top and
    // bottom, which reads as a ring seen at a slant.
    Shape ringBack =
        rotate(subtract(ellipse(m, m, s * 0.36f, s * 0.1f), ellipse(m, m, s * 0.28f, s * 0.06f)), m, m, -0.35f);
    fill(c, ringBack, hex(0xFFC878));
    fill(c, circle(m, m, s * 0.22f),
         radial(m - s * 0.08f, m - s * 0.08f, s * 0.32f,
                {{0, hex(0xFFB0D8)}, {0.6f, hex(0xE8458C)}, {1, hex(0x8A1A5A)}}));
    // The whole ring is already painted and the planet covers its middle. Repainting just the half
    // below the ring's long axis makes it pass in front there and behind above. The clip box turns
    // by the same -0.35 as the ring, so the cut follows the tilt.
    fill(c, intersect(ringBack, rotate(roundRect(0, m, s, s, 0), m, m, -0.35f)), hex(0xFFD890));
    iconGloss(c);
    return c;
}

// Sister game 1: glowing lantern.
Canvas lanternIcon() {
    Canvas c = canvasFor(128, 128);
    float s = static_cast<float>(c.width()), m = s / 2;
    iconBase(c, hex(0x5A1E1E), hex(0x2A0A2A));
    // glow leaves the inside of the shape unpainted, so the body is filled next with the same
    // ellipse.
    glow(c, ellipse(m, m + s * 0.04f, s * 0.2f, s * 0.24f), s * 0.25f, hex(0xFFB040, 0.6f));
    fill(c, ellipse(m, m + s * 0.04f, s * 0.2f, s * 0.24f),
         linear(m - s * 0.2f, 0, m + s * 0.2f, 0, {{0, hex(0xFF7A2A)}, {0.5f, hex(0xFFD060)}, {1, hex(0xD0401A)}}));
    for (float dx : {-0.1f, 0.0f, 0.1f})
        fill(c, ellipse(m + s * dx, m + s * 0.04f, s * 0.012f, s * 0.22f), hex(0xA02A10, 0.6f));
    // The body runs from 0.20 s above the middle to 0.28 s below it, so the two caps overlap its
    // ends and leave no gap.
    fill(c, roundRect(m - s * 0.1f, m - s * 0.24f, s * 0.2f, s * 0.06f, s * 0.02f), hex(0x3A2A20));
    fill(c, roundRect(m - s * 0.1f, m + s * 0.25f, s * 0.2f, s * 0.06f, s * 0.02f), hex(0x3A2A20));
    fill(c, capsule({m, m - s * 0.24f}, {m, m - s * 0.34f}, s * 0.012f), hex(0x3A2A20));
    iconGloss(c);
    return c;
}

// Sister game 2: a bouncing round pebble friend over grass.
Canvas pebbleIcon() {
    Canvas c = canvasFor(128, 128);
    float s = static_cast<float>(c.width()), m = s / 2;
    iconBase(c, hex(0x5AD0FF), hex(0x2A8AE0));
    // The hill is the top of a large circle: centre 1.25 s less radius 0.55 s puts its crest at
    // 0.70 s, where the gradient starts. Intersecting with the tile keeps grass out of the rounded
    // corners.
    fill(c,
         intersect(roundRect(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.22f), circle(m, s * 1.25f, s * 0.55f)),
         linear(0, s * 0.7f, 0, s, {{0, hex(0x6ADA4A)}, {1, hex(0x2A8A2A)}}));
    fill(c, ellipse(m, s * 0.72f, s * 0.18f, s * 0.04f), hex(0x1A4A1A, 0.4f), s * 0.03f);
    fill(c, ellipse(m, m - s * 0.02f, s * 0.22f, s * 0.2f),
         radial(m - s * 0.08f, m - s * 0.1f, s * 0.3f, {{0, hex(0xFFE8A0)}, {1, hex(0xE89A3A)}}));
    for (float side : {-1.0f, 1.0f}) {
        fill(c, circle(m + side * s * 0.07f, m - s * 0.05f, s * 0.035f), hex(0x2A1A10));
        fill(c, circle(m + side * s * 0.07f - s * 0.01f, m - s * 0.06f, s * 0.012f), kWhite);
    }
    fill(c, arc(m, m + s * 0.02f, s * 0.05f, s * 0.015f, kPi * 0.2f, kPi * 0.8f), hex(0x2A1A10));
    iconGloss(c);
    return c;
}

// The house ad's own game icon: a flower of jewels.
Canvas nativeIcon() {
    Canvas c = canvasFor(128, 128);
    float s = static_cast<float>(c.width()), m = s / 2;
    iconBase(c, hex(0x8A4FE0), hex(0x3A1A8A));
    const auto& gems = jewelColors();
    for (int i = 0; i < 6; ++i) {
        // Petals sit 60 degrees apart. For i = 0 the angle is -90 degrees, and as y grows downward
        // that petal lands straight above the middle, at m - 0.2 s.
        float a = i * kPi / 3 - kPi / 2;
        float px = m + std::cos(a) * s * 0.2f, py = m + std::sin(a) * s * 0.2f;
        fill(c, circle(px, py, s * 0.11f),
             radial(px - s * 0.04f, py - s * 0.04f, s * 0.15f,
                    {{0, gems[static_cast<size_t>(i)].light}, {1, gems[static_cast<size_t>(i)].dark}}));
    }
    // Half the size is taken off both coordinates to centre the jewel; it comes after the petals
    // to cover their inner edges.
    drawJewel(c, m - s * 0.11f, m - s * 0.11f, s * 0.22f, jewelColors()[5], 0.1f);
    iconGloss(c);
    return c;
}

// A blue shield with a white tick, its outline mirrored about the vertical middle. It has no tile
// or gloss.
Canvas consentIcon() {
    Canvas c = canvasFor(120, 120);
    float s = static_cast<float>(c.width()), m = s / 2;
    Shape sh = polygon({{m, s * 0.06f},
                        {m + s * 0.38f, s * 0.2f},
                        {m + s * 0.35f, s * 0.55f},
                        {m + s * 0.2f, s * 0.8f},
                        {m, s * 0.94f},
                        {m - s * 0.2f, s * 0.8f},
                        {m - s * 0.35f, s * 0.55f},
                        {m - s * 0.38f, s * 0.2f}});
    shadow(c, sh, 0, s * 0.02f, s * 0.05f, Color{0, 0, 0, 0.45f});
    // Painted first and slightly larger, so that 0.02 s of dark blue stays visible as a rim around
    // the shield.
    fill(c, grow(sh, s * 0.02f), hex(0x0E3A8A));
    fill(c, sh, linear(0, 0, 0, s, {{0, hex(0x6AB8FF)}, {1, hex(0x1A5AD0)}}));
    fill(c, intersect(sh, roundRect(0, 0, m, s, 0)), withAlpha(kWhite, 0.15f));
    // Both strokes share the point (m - 0.04 s, m + 0.13 s), which joins them into one tick.
    Shape tick = unite(capsule({m - s * 0.16f, m}, {m - s * 0.04f, m + s * 0.13f}, s * 0.055f),
                       capsule({m - s * 0.04f, m + s * 0.13f}, {m + s * 0.18f, m - s * 0.14f}, s * 0.055f));
    fill(c, tick, kWhite);
    return c;
}

// Works in fixed pixels instead of sizing through canvasFor, so drawPromoArt has to pass the
// matching 100 when it adds the card.
Canvas adCard(TextRenderer& tr) {
    Canvas c(600, 900);  // design size, drawn at 100 px per unit
    float w = 600, h = 900;
    Shape card = roundRect(10, 10, w - 20, h - 20, 40);
    fill(c, card, linear(0, 0, 0, h, {{0, hex(0x3A1A8A)}, {0.6f, hex(0x8A3AC0)}, {1, hex(0xE8458C)}}));
    Rng rng(11);
    for (int i = 0; i < 18; ++i) {
        // Separate declarators are evaluated in order, so x, y and r take their random numbers in
        // a fixed sequence.
        float x = rng.uniform(40, w - 40), y = rng.uniform(40, h - 40), r = rng.uniform(10, 40);
        // A bubble at x = 560 with radius 40 would reach 600, past the card's edge at 590, hence
        // the clip.
        fill(c, intersect(circle(x, y, r), card), withAlpha(kWhite, 0.06f), 3);
    }
    Canvas icon = nativeIcon();
    c.drawScaled(icon, static_cast<int>(w / 2 - 140), 110, 280, 280);
    const auto& gems = jewelColors();
    // Five jewels of 80 at a pitch of 88 run from x = 85 to 517, centred on the 600 width to
    // within a pixel.
    for (int i = 0; i < 5; ++i) drawJewel(c, 85.0f + i * 88.0f, 470, 80, gems[static_cast<size_t>(i)]);
    drawText(c, tr, "A brand new puzzle!", w / 2, 620, w * 0.86f, 54,
             bannerText(620, 54, kWhite, hex(0xFFE0A0), hex(0x2A0E5A), 0.1f));
    drawWideButton(c, w / 2 - 170, 700, 340, 110, hex(0x3FC24A));
    drawText(c, tr, "Play Free", w / 2, 748, 280, 56, bannerText(748, 56, kWhite, hex(0xE0FFD0), hex(0x1A5A1A), 0.08f));
    stroke(c, card, 4, withAlpha(kWhite, 0.5f));
    return c;
}

Canvas adBanner(TextRenderer& tr) {
    Canvas c = canvasFor(720, 100);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    fill(c, roundRect(0, 0, w, h, 0), linear(0, 0, w, 0, {{0, hex(0x3A1A8A)}, {1, hex(0xE8458C)}}));
    Canvas icon = nativeIcon();
    c.drawScaled(icon, 16, 16, static_cast<int>(h - 32), static_cast<int>(h - 32));
    drawText(c, tr, "A brand new puzzle - play free!", w * 0.52f, h / 2, w * 0.56f, h * 0.36f,
             bannerText(h / 2, h * 0.36f, kWhite, hex(0xFFE0A0), hex(0x2A0E5A), 0.08f));
    drawWideButton(c, w - 300, h * 0.2f, 270, h * 0.62f, hex(0x3FC24A));
    // The label's centre follows from the button: w - 300 plus half of 270 is w - 165. Move both
    // together.
    drawText(c, tr, "Install", w - 165, h * 0.47f, 220, h * 0.3f,
             bannerText(h * 0.47f, h * 0.3f, kWhite, hex(0xE0FFD0), hex(0x1A5A1A), 0.08f));
    fill(c, roundRect(0, h - 4, w, 4, 0), withAlpha(kWhite, 0.3f));
    return c;
}

}  // namespace

void drawPromoArt(SpriteSet& out, TextRenderer& tr) {
    out.add("consent_icon", consentIcon());
    // The 100 is the card's pixels per unit, making 600 by 900 pixels 6 by 9 units.
    out.add("ad_card", adCard(tr), 100);
    out.add("ad_banner", adBanner(tr));
    out.add("native_icon", nativeIcon());
    out.add("cross_icon_0", planetIcon());
    out.add("cross_icon_1", lanternIcon());
    out.add("cross_icon_2", pebbleIcon());
}

}  // namespace assetgen
