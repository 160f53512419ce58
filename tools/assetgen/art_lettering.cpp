/*
 * Draws the words of the game as finished sprites: praise ribbons, end captions, the logo, mode
 * titles, the new-best banner and the help tips. A painter makes its canvas, lays down any ribbon,
 * plate or glow, draws the text over it and adds sparkles last. Most of the lettering takes its
 * style from bannerText, which has to be given the same centre and height as the drawText call
 * beside it. The text renderers are passed in by reference from drawLetteringArt, which registers
 * the results.
 */
#include <string>

#include "art.h"
#include "art_kit.h"

namespace assetgen {
namespace {

// The ribbon's colour also gives the letters their outline, darkened by 0.6, so a new ribbon
// colour needs no outline of its own.
Canvas praiseBanner(const std::string& word, Color ribbon, TextRenderer& tr) {
    Canvas c = canvasFor(420, 120);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    drawRibbon(c, 0, h * 0.22f, w, h * 0.7f, ribbon);
    drawText(c, tr, word, w / 2, h * 0.5f, w * 0.8f, h * 0.62f,
             bannerText(h * 0.5f, h * 0.62f, hex(0xFFFBE0), hex(0xFFC23A), darken(ribbon, 0.6f)));
    drawSparkle(c, w * 0.14f, h * 0.2f, h * 0.12f, kWhite);
    drawSparkle(c, w * 0.86f, h * 0.78f, h * 0.09f, kWhite);
    return c;
}

// The end caption shows over a board of grey tiles: bright letters with a dark edge on a dark plate.
Canvas caption(const std::string& text, Color top, Color bottom, Color edge, TextRenderer& tr) {
    Canvas c = canvasFor(520, 140);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape plate = roundRect(w * 0.02f, h * 0.12f, w * 0.96f, h * 0.76f, h * 0.3f);
    shadow(c, plate, 0, h * 0.04f, h * 0.08f, Color{0, 0, 0, 0.5f});
    fill(c, plate, linear(0, h * 0.12f, 0, h * 0.88f, {{0, hex(0x2A1460, 0.94f)}, {1, hex(0x140832, 0.94f)}}));
    stroke(c, plate, h * 0.025f, hex(0xC8B0FF, 0.7f));
    // The outline fraction of 0.1 is a little heavier than the default: with letters 168 px high
    // it gives 16 px instead of 15.
    drawText(c, tr, text, w / 2, h / 2, w * 0.9f, h * 0.6f, bannerText(h / 2, h * 0.6f, top, bottom, edge, 0.1f));
    return c;
}

Canvas title(TextRenderer& tr) {
    Canvas c = canvasFor(560, 180);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The text is drawn twice at the same place, so centre, width and height must stay equal in
    // both calls or the rim comes out uneven.
    TextStyle st = bannerText(h * 0.52f, h * 0.62f, hex(0xFFF6C8), hex(0xFF9A1E), hex(0x3A0E6A), 0.07f);
    // A second, wider outline in pink under the dark one gives the logo its candy rim.
    TextStyle rim = st;
    rim.fill = solid(hex(0xFF5AAE));
    rim.outline = hex(0xFFFFFF, 0.9f);
    // The inner outline is 15 px (223.2 * 0.07, cut to a whole number), so the rim's is 30 and
    // shows beyond it all round.
    rim.outlineWidth = st.outlineWidth * 2;
    drawText(c, tr, "Tessaroo", w / 2, h * 0.52f, w * 0.92f, h * 0.62f, rim);
    // The rim pass has already cast the shadow; a second one would darken the rim under the
    // letters. The rim style was copied earlier, so it keeps its own shadow.
    st.shadow = Color{};
    drawText(c, tr, "Tessaroo", w / 2, h * 0.52f, w * 0.92f, h * 0.62f, st);
    drawJewel(c, w * 0.84f, h * 0.04f, h * 0.26f, jewelColors()[0]);
    drawSparkle(c, w * 0.08f, h * 0.2f, h * 0.12f, kWhite);
    drawSparkle(c, w * 0.93f, h * 0.8f, h * 0.1f, kWhite);
    drawSparkle(c, w * 0.4f, h * 0.1f, h * 0.07f, kWhite);
    return c;
}

Canvas modeTitle(const std::string& text, TextRenderer& tr) {
    Canvas c = canvasFor(360, 90);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    drawText(c, tr, text, w / 2, h / 2, w * 0.92f, h * 0.62f,
             bannerText(h / 2, h * 0.62f, kWhite, hex(0xCDB8FF), hex(0x2A0E5A), 0.1f));
    return c;
}

Canvas newBest(TextRenderer& tr) {
    Canvas c = canvasFor(480, 140);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The glow goes down before the text so that it shines from behind the letters.
    glow(c, roundRect(w * 0.2f, h * 0.35f, w * 0.6f, h * 0.3f, h * 0.15f), h * 0.35f, hex(0xFFC040, 0.45f));
    drawText(c, tr, "New Best!", w / 2, h / 2, w * 0.8f, h * 0.6f,
             bannerText(h / 2, h * 0.6f, hex(0xFFFBD0), hex(0xFFAA1E), hex(0x7A2A00), 0.1f));
    fill(c, star(w * 0.07f, h * 0.5f, h * 0.2f, h * 0.09f, 5), hex(0xFFD23A));
    fill(c, star(w * 0.93f, h * 0.5f, h * 0.2f, h * 0.09f, 5), hex(0xFFD23A));
    drawSparkle(c, w * 0.2f, h * 0.16f, h * 0.1f, kWhite);
    drawSparkle(c, w * 0.8f, h * 0.84f, h * 0.1f, kWhite);
    return c;
}

Canvas tip(const std::string& text, TextRenderer& tr) {
    Canvas c = canvasFor(500, 200);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The values are given by position, so this line depends on the order of TextStyle's fields.
    TextStyle st{solid(kWhite), hex(0x2A0E5A, 0.9f), 3, Color{0, 0, 0, 0.5f}, 4, 4};
    // Tips are whole sentences, and this is the only drawText call here with the extra last
    // argument, 900 on the 1000 px canvas.
    drawText(c, tr, text, w / 2, h / 2, w * 0.96f, h * 0.9f, st, static_cast<int>(w * 0.9f));
    return c;
}

}  // namespace

// The display lettering uses tr, while the two tips use body.
void drawLetteringArt(SpriteSet& out, TextRenderer& tr, TextRenderer& body) {
    const char* words[] = {"Good!", "Great!", "Amazing!", "Excellent!", "Unbelievable!"};
    const Color ribbons[] = {hex(0x2FA8E8), hex(0x3CBF4A), hex(0xE8458C), hex(0x9050E8), hex(0xF06A1E)};
    // The key is the index plus 2, so the sprites run from praise_2 (Good!) to praise_6
    // (Unbelievable!). Words and ribbons are paired by index and must both have as many entries as
    // the loop has rounds.
    for (int i = 0; i < 5; ++i) out.add("praise_" + std::to_string(i + 2), praiseBanner(words[i], ribbons[i], tr));
    out.add("caption_nomove", caption("No more moves!", kWhite, hex(0xFFD86A), hex(0x1E0E50), tr));
    out.add("caption_timeup", caption("Time's up!", hex(0xFFF4C0), hex(0xFF9A22), hex(0x5A1E00), tr));
    out.add("caption_boom", caption("Boom!", hex(0xFFF080), hex(0xFF4A1E), hex(0x4A0A00), tr));
    out.add("title", title(tr));
    out.add("mode_title_8", modeTitle("Classic 8x8", tr));
    out.add("mode_title_10", modeTitle("Big 10x10", tr));
    out.add("mode_title_bomb", modeTitle("Bomb", tr));
    out.add("mode_title_time", modeTitle("Timed", tr));
    out.add("mode_title_daily", modeTitle("Daily challenge", tr));
    out.add("new_best", newBest(tr));
    out.add("tip_bomb_text", tip("Clear a bomb's line before its counter reaches 0!", body));
    out.add("tip_time_text", tip("Beat the clock! Clear lines through clocks to win extra seconds.", body));
}

}  // namespace assetgen
