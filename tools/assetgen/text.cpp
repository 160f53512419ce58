/*
 * Turns strings into coverage masks through SDL_ttf and paints them onto a canvas. The constructor
 * tries one font size to settle whether lettering works at all; after that render and measure open
 * sizes on demand and keep them cached. drawText renders at falling sizes until the text fits,
 * then layers shadow, outline and fill from the back to the front.
 */
#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "draw.h"

namespace assetgen {

void TextRenderer::FontCloser::operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

TextRenderer::TextRenderer(std::string fontPath) : path_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf failed to start (%s); lettering left blank\n", TTF_GetError());
        return;
    }
    ok_ = true;
    if (!font(32)) {
        std::fprintf(stderr, "assetgen: cannot open font %s (%s); lettering left blank\n", path_.c_str(),
                     TTF_GetError());
        ok_ = false;
    }
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed before TTF_Quit, but members are destroyed only after this body, so the
    // cache is emptied by hand.
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// The cache owns the font, so callers must not close it. A failed open is not remembered and is
// tried again on the next call.
TTF_Font* TextRenderer::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(size, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

void TextRenderer::measure(const std::string& text, int size, int& w, int& h) {
    w = h = 0;
    TTF_Font* f = ok_ ? font(size) : nullptr;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = h = 0;
}

Mask TextRenderer::render(const std::string& text, int size, int outline, int wrapWidth) {
    TTF_Font* f = ok_ ? font(size) : nullptr;
    if (!f || text.empty()) return {};
    TTF_SetFontOutline(f, outline);
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapWidth)
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    // The outline setting stays on the cached font, so it is reset before the next render or
    // measure at this size.
    TTF_SetFontOutline(f, 0);
    if (!s) {
        std::fprintf(stderr, "assetgen: cannot render \"%s\" (%s)\n", text.c_str(), TTF_GetError());
        return {};
    }
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which is what makes byte 3 the
    // alpha below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {};
    Mask m(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, as a surface may pad them beyond width * 4 bytes.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) m.v[static_cast<size_t>(y) * m.width + x] = row[x * 4 + 3] / 255.0f;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return m;
}

void drawText(Canvas& c, TextRenderer& tr, const std::string& text, float cx, float cy, float maxW, float maxH,
              const TextStyle& style, int wrapWidth) {
    if (!tr.ok()) return;
    // A wrapped block is fitted by its full height; a single line by its cap-to-baseline height.
    int size = static_cast<int>(wrapWidth > 0 ? maxH / 3 : maxH);
    float heightShare = wrapWidth > 0 ? 1.0f : 0.8f;
    Mask body;
    // Each try is about a tenth smaller: 40, 36, 32, 28. At 7 the search ends, fitting or not.
    for (; size > 6; size = size * 9 / 10) {
        body = tr.render(text, size, 0, wrapWidth);
        if (body.empty()) return;
        // Counting 80 percent of a single line's height lets a limit of 18 accept a mask up to 22
        // pixels tall. The outline takes its width from both sides.
        if (body.width + 2 * style.outlineWidth <= maxW && body.height * heightShare <= maxH) break;
    }
    // SDL_ttf lines carry the font's full ascent and descent; cap height sits a little above the middle.
    int bx = static_cast<int>(cx - body.width * 0.5f), by = static_cast<int>(cy - body.height * 0.5f + size * 0.04f);
    if (style.outlineWidth > 0 || style.shadow.a > 0) {
        // SDL_ttf's outline changes the line spacing of wrapped text, so blocks grow their own mask instead.
        Mask ring = style.outlineWidth <= 0 ? body
                    : wrapWidth > 0         ? dilated(body, style.outlineWidth)
                                            : tr.render(text, size, style.outlineWidth, wrapWidth);
        int o = style.outlineWidth;
        if (style.shadow.a > 0) {
            Mask sh = blurred(ring, style.shadowBlur);
            // Blur and outline both widen the mask on each side, so its corner moves back by their
            // sum to stay centred behind the text.
            fillMask(c, sh, bx - o - style.shadowBlur, by - o - style.shadowBlur + style.shadowDy, solid(style.shadow));
        }
        if (o > 0) fillMask(c, ring, bx - o, by - o, solid(style.outline));
    }
    // Painted last so the letters cover the inner part of the outline and shadow.
    fillMask(c, body, bx, by, style.fill);
}

}  // namespace assetgen
