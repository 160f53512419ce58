/*
 * Draws the engine's quads and text with the window's SDL renderer. textures_ owns the textures
 * under numbers, with 0 for none; images wait there as file paths until Resolve decodes them, and
 * text joins through a size-limited cache. Between BeginFrame and EndFrame, Draw records each quad
 * as well as submitting it, so CaptureRGB can draw the last finished frame again. clipOn_ and
 * clip_ mirror the renderer's clip state and must change together with it.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/PngInfo.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

constexpr size_t kMaxFonts = 24;
constexpr int kMaxTextPixelSize = 512;

// Clamping first keeps the result within a byte: 0.5 gives 127.5, rounded to 128, and 1.7 gives
// 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void SdlRenderBackend::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SdlRenderBackend::FontDeleter::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

SdlRenderBackend::SdlRenderBackend(SdlWindow& window, SdlRenderLimits limits)
    : window_(window), textCache_(limits.textEntries, limits.textBytes) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Log::Error(std::string("text: SDL_ttf failed to start (") + TTF_GetError() + "), no text");
    else
        faceFiles_ = FindTextFaceFiles();
}

// Members are destroyed only after this body, too late for fonts once TTF_Quit has run, so both
// maps are emptied by hand first.
SdlRenderBackend::~SdlRenderBackend() {
    textures_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

int SdlRenderBackend::ScreenWidth() const { return window_.DrawableSize().width; }
int SdlRenderBackend::ScreenHeight() const { return window_.DrawableSize().height; }

// Takes ownership of the texture and gives it a number. It is not marked as created, so
// ReleaseTexture leaves text textures to the cache.
TextureId SdlRenderBackend::Adopt(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = Texture{std::unique_ptr<SDL_Texture, TextureDeleter>(texture), width, height, {}};
    return id;
}

// Images are decoded when first drawn: a scene names many sprites (hidden dialogs, effects) that
// may never show, and decoding them all up front costs start-up time and memory.
TextureId SdlRenderBackend::LoadTexture(const std::filesystem::path& file) {
    // The size is needed at once, for the limit check here and for Info, while the pixels wait. A
    // file that passes can still fail later in Resolve, and then its number stays valid but draws
    // nothing.
    const PngDimensions size = ReadPngSize(file);
    std::string why;
    if (!ImageSizeAllowed(size, &why)) {
        Log::Warning("video: cannot read image " + file.string() + " (" + why + ")");
        return 0;
    }
    const TextureId id = nextId_++;
    Texture t;
    t.width = size.width;
    t.height = size.height;
    t.pending = file;
    textures_[id] = std::move(t);
    return id;
}

// Gives the texture, decoding its file on the first call. The path is taken out before the
// attempt, so a broken file is tried and logged once; later calls return null straight away.
SDL_Texture* SdlRenderBackend::Resolve(Texture& t) {
    if (t.sdl || t.pending.empty()) return t.sdl.get();
    const std::filesystem::path file = std::move(t.pending);
    t.pending.clear();
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Warning("video: cannot read image " + file.string() + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(window_.renderer(), surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("video: cannot make a texture of " + file.string() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    t.sdl.reset(texture);
    return texture;
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    // A 2 x 3 texture needs exactly 24 bytes. The cast comes first so that the product is worked
    // out in size_t, not int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("video: texture pixels do not match " + std::to_string(width) + " x " + std::to_string(height));
        return 0;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Warning(std::string("video: cannot create a texture (") + SDL_GetError() + ")");
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    const TextureId id = Adopt(texture, width, height);
    textures_[id].created = true;
    return id;
}

void SdlRenderBackend::ReleaseTexture(TextureId id) {
    // The solid-colour texture is the backend's own, made through CreateTexture.
    if (id == white_) return;
    auto it = textures_.find(id);
    // Only textures from CreateTexture go; numbers of image files, text or nothing are left alone.
    if (it != textures_.end() && it->second.created) textures_.erase(it);
}

void SdlRenderBackend::UpdateTexture(TextureId id, const std::vector<uint8_t>& rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    const Texture& t = it->second;
    if (rgba.size() != static_cast<size_t>(t.width) * t.height * 4) {
        Log::Warning("video: texture update of the wrong size ignored");
        return;
    }
    SDL_UpdateTexture(t.sdl.get(), nullptr, rgba.data(), t.width * 4);
}

// Answers from the stored size, so asking does not decode a waiting image.
TextureInfo SdlRenderBackend::Info(TextureId id) const {
    auto it = textures_.find(id);
    if (it == textures_.end()) return {};
    return {it->second.width, it->second.height};
}

SDL_Texture* SdlRenderBackend::NativeTexture(TextureId id) {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : Resolve(it->second);
}

// Opens a font once per size and face. The pointer lasts only until a later call empties the full
// cache, so callers must not keep it.
_TTF_Font* SdlRenderBackend::Font(int pixelSize, TextFace face) {
    const auto key = std::make_pair(pixelSize, face);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const std::filesystem::path& file = faceFiles_.For(face);
    if (file.empty()) return nullptr;                // said once when the faces were looked up
    if (fonts_.size() >= kMaxFonts) fonts_.clear();  // sizes are few; this only guards odd callers
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        bool& warned = fontWarned_[static_cast<size_t>(face)];
        if (!warned) Log::Error("text: cannot open font " + file.string() + " (" + TTF_GetError() + ")");
        warned = true;
        return nullptr;
    }
    fonts_[key] = std::unique_ptr<TTF_Font, FontDeleter>(font);
    return font;
}

// Text is rendered in white, so Submit can tint the same texture to any colour and the colour need
// not be part of the key.
TextureId SdlRenderBackend::RenderText(const std::string& utf8, int pixelSize, TextFace face) {
    if (!ttfReady_ || utf8.empty() || pixelSize <= 0) return 0;
    // Done before the key is made, so 600 and 512 lead to the same entry.
    pixelSize = std::min(pixelSize, kMaxTextPixelSize);
    TextKey key{utf8, pixelSize, face};
    if (TextureId id = textCache_.Find(key)) return id;

    TTF_Font* font = Font(pixelSize, face);
    if (!font) return 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("text: cannot render a string (") + TTF_GetError() + ")");
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(window_.renderer(), surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return 0;
    const TextureId id = Adopt(texture, w, h);
    // The cost is four bytes a pixel, 32,000 for a 200 x 40 string. Insert returns the numbers
    // dropped to make room, and their textures must go too or they would stay in memory unused.
    for (TextureId gone : textCache_.Insert(std::move(key), id, static_cast<size_t>(w) * h * 4)) textures_.erase(gone);
    return id;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    inFrame_ = true;
    clear_ = clear;
    frame_.clear();
    drawCalls_ = 0;
    SDL_Renderer* r = window_.renderer();
    // SetClip uses this flag to skip calls that change nothing, so it must be reset whenever SDL's
    // clip is.
    clipOn_ = false;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(r);
}

void SdlRenderBackend::SetClip(bool on, const Rect& r) {
    if (on == clipOn_ && (!on || r == clip_)) return;
    clipOn_ = on;
    clip_ = r;
    if (!on) {
        SDL_RenderSetClipRect(window_.renderer(), nullptr);
        return;
    }
    // Edges are rounded rather than the width: x 10.4 and width 5.3 give 10 to 16, so neighbouring
    // clips meet on the same pixel.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
    // An empty clip rect means "no clipping" to SDL; clip to a spot off screen instead.
    SDL_Rect rect = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(window_.renderer(), &rect);
}

void SdlRenderBackend::Draw(const DrawQuad& q) {
    // Recording sits here and not in Submit so that Replay does not record again.
    if (inFrame_) frame_.push_back(q);
    Submit(q);
}

void SdlRenderBackend::Submit(const DrawQuad& q) {
    if (q.dst.width <= 0 || q.dst.height <= 0) return;
    if (q.texture == 0) {
        // An image without a sprite (curtains, backdrops) is a solid tinted rectangle.
        if (!white_) white_ = CreateTexture(1, 1, {255, 255, 255, 255});
        DrawQuad solid = q;
        solid.texture = white_;
        solid.src = {0, 0, 1, 1};
        for (float& b : solid.slice) b = 0;
        // If the white texture could not be made its number is 0, and submitting that again would
        // never end.
        if (solid.texture) Submit(solid);
        return;
    }
    auto it = textures_.find(q.texture);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    SDL_Texture* tex = Resolve(t);
    if (!tex) return;
    const Rect src = q.src.width > 0 && q.src.height > 0
                         ? q.src
                         : Rect{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)};

    // SDL keeps tint and blending on the texture, which other quads may share, so they are set for
    // each quad.
    SDL_SetTextureColorMod(tex, Channel(q.color.r), Channel(q.color.g), Channel(q.color.b));
    SDL_SetTextureAlphaMod(tex, Channel(q.color.a));
    SDL_SetTextureBlendMode(tex, q.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SetClip(q.clip, q.clipRect);
    // Counts quads: a sliced one adds 1 although it takes up to nine copies.
    ++drawCalls_;

    if (q.slice[0] > 0 || q.slice[1] > 0 || q.slice[2] > 0 || q.slice[3] > 0) {
        DrawSliced(tex, q, src);
        return;
    }
    const SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                     static_cast<int>(src.height)};
    const SDL_FRect d{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
    if (q.rotation == 0 && !q.flipX)
        SDL_RenderCopyF(window_.renderer(), tex, &s, &d);
    else
        SDL_RenderCopyExF(window_.renderer(), tex, &s, &d, q.rotation, nullptr,
                          q.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Cuts the source into three columns and three rows: corners keep their border size, edges stretch
// one way and the middle both. With borders of 10, a source 30 wide and a quad 100 wide, the cuts
// are 0, 10, 20, 30 in the texture and 0, 10, 90, 100 on screen.
void SdlRenderBackend::DrawSliced(SDL_Texture* tex, const DrawQuad& q, const Rect& src) {
    // Borders in texture pixels, no wider than the source; on screen, no wider than the quad.
    float l = std::clamp(q.slice[0], 0.0f, src.width), r = std::clamp(q.slice[1], 0.0f, src.width);
    float t = std::clamp(q.slice[2], 0.0f, src.height), b = std::clamp(q.slice[3], 0.0f, src.height);
    // Borders that overlap shrink in proportion: 20 and 20 in a width of 30 become 15 each,
    // leaving a middle of zero width that the loop skips.
    if (l + r > src.width) {
        const float k = src.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > src.height) {
        const float k = src.height / (t + b);
        t *= k;
        b *= k;
    }
    const float scale = q.sliceScale > 0 ? q.sliceScale : 1.0f;
    float dl = l * scale, dr = r * scale, dt = t * scale, db = b * scale;
    if (dl + dr > q.dst.width) {
        const float k = q.dst.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > q.dst.height) {
        const float k = q.dst.height / (dt + db);
        dt *= k;
        db *= k;
    }

    const float sx[4] = {src.x, src.x + l, src.x + src.width - r, src.x + src.width};
    const float sy[4] = {src.y, src.y + t, src.y + src.height - b, src.y + src.height};
    // Mirrored, the right border shows on the left. Whole-pixel edges are shared by neighbouring
    // pieces, so no seams open between them.
    auto px = [](float v) { return std::round(v); };
    // Flipped with borders of 10 left and 20 right, a quad 100 wide is cut at 0, 20, 90, 100.
    const float dxs[4] = {px(q.dst.x), px(q.dst.x + (q.flipX ? dr : dl)),
                          px(q.dst.x + q.dst.width - (q.flipX ? dl : dr)), px(q.dst.x + q.dst.width)};
    const float dys[4] = {px(q.dst.y), px(q.dst.y + dt), px(q.dst.y + q.dst.height - db), px(q.dst.y + q.dst.height)};
    const float cx = q.dst.x + q.dst.width / 2, cy = q.dst.y + q.dst.height / 2;
    // Swapping columns is not enough: each piece is mirrored as well.
    const SDL_RendererFlip flip = q.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Screen column col shows source column col, or its mirror when flipped.
            const int sc = q.flipX ? 2 - col : col;
            const float sw = sx[sc + 1] - sx[sc], sh = sy[row + 1] - sy[row];
            const float dw = dxs[col + 1] - dxs[col], dh = dys[row + 1] - dys[row];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // Rounding could take a thin piece down to no pixels, so at least one is read.
            const SDL_Rect s{static_cast<int>(std::round(sx[sc])), static_cast<int>(std::round(sy[row])),
                             std::max(1, static_cast<int>(std::round(sw))),
                             std::max(1, static_cast<int>(std::round(sh)))};
            const SDL_FRect d{dxs[col], dys[row], dw, dh};
            if (q.rotation == 0 && !q.flipX) {
                SDL_RenderCopyF(window_.renderer(), tex, &s, &d);
            } else {
                // SDL measures the pivot from the piece's own corner: in a quad 100 wide at 0, a
                // piece at 90 gets 50 - 90 = -40.
                const SDL_FPoint centre{cx - d.x, cy - d.y};  // every piece turns about the whole quad's centre
                SDL_RenderCopyExF(window_.renderer(), tex, &s, &d, q.rotation, &centre, flip);
            }
        }
    }
}

void SdlRenderBackend::EndFrame() {
    inFrame_ = false;
    drawCallsLastFrame_ = drawCalls_;
    lastFrame_.swap(frame_);
    lastClear_ = clear_;
    SDL_RenderPresent(window_.renderer());
}

// Draws the last finished frame again without presenting it. Quads whose textures were dropped
// since then are skipped by Submit.
void SdlRenderBackend::Replay() {
    SDL_Renderer* r = window_.renderer();
    clipOn_ = false;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, Channel(lastClear_.r), Channel(lastClear_.g), Channel(lastClear_.b),
                           Channel(lastClear_.a));
    SDL_RenderClear(r);
    const int calls = drawCalls_;
    for (const DrawQuad& q : lastFrame_) Submit(q);
    drawCalls_ = calls;
    SetClip(false, {});
}

bool SdlRenderBackend::CaptureRGB(std::vector<uint8_t>& rgb, int& width, int& height) {
    // After a present SDL does not promise what the back buffer holds, so the frame is drawn
    // again; inside a frame the picture is whatever has been drawn so far.
    if (!inFrame_) Replay();
    const WindowSize size = window_.DrawableSize();
    if (size.width <= 0 || size.height <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 3);
    const bool clipped = clipOn_;
    const Rect clip = clip_;
    SetClip(false, {});
    const int rc =
        SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), size.width * 3);
    // Put back before the result is checked, so a failed read leaves the clip as it was for the
    // quads still to come.
    SetClip(clipped, clip);
    if (rc != 0) {
        Log::Warning(std::string("video: cannot read the screen (") + SDL_GetError() + ")");
        return false;
    }
    rgb.swap(pixels);
    width = size.width;
    height = size.height;
    return true;
}

}  // namespace tess
