/*
 * Builds the focus ring as a nine-sliced quad. QuadFor takes the widget's outline, widens it by
 * the gap and the ring's thickness, and asks for a texture with matching corners. Textures are
 * computed pixel by pixel and cached until the style changes, the cache fills up or the object is
 * destroyed. Thicknesses are in screen pixels while rects are in the node's local units, hence the
 * divisions by pixels per unit.
 */
#include "engine/scene/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UIGraphic.h"

namespace tess {
namespace {

// Window sizes change the ring's pixel sizes; past this many the old textures go.
constexpr size_t kMaxTextures = 24;
// Images this close to square that keep their proportions are round icons.
constexpr float kSquareTolerance = 0.06f;
// Corners of other unsliced plates, as a share of the shorter side.
constexpr float kPlateCorner = 0.1f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

FocusOutline OutlineOf(const Node& node, const UIDrawContext& ctx) {
    // Without an enabled image the outline is the node's rect with square corners.
    FocusOutline o{ctx.geometry.rect, 0};
    const Image* image = node.GetComponent<Image>();
    if (!image || !image->enabled) return o;
    o.local = image->DrawnRect(ctx.geometry.rect);
    const Vec2 ppu = ctx.PixelsPerUnit();
    const float w = o.local.width * ppu.x, h = o.local.height * ppu.y;
    const float shorter = std::min(w, h);
    if (image->sprite.Valid() && image->type == Image::Sliced) {
        const float* b = image->sprite.border;
        // The widest border stands in for the corner radius, scaled as Image scales its slices: a
        // border of 20 at sprite ppu 100 and 1.5 screen pixels per unit gives 30.
        const float border = std::max({b[0], b[1], b[2], b[3]}) * 100.0f / image->sprite.ppu * ppu.x;
        o.cornerPixels = std::min(border, shorter / 2);
    } else if (image->sprite.Valid() && image->preserveAspect && std::abs(w - h) <= kSquareTolerance * std::max(w, h)) {
        o.cornerPixels = shorter / 2;
    } else if (image->sprite.Valid()) {
        o.cornerPixels = shorter * kPlateCorner;
    }
    return o;
}

// Releases through the backend pointer, so the backend must outlive this object.
FocusRingArt::~FocusRingArt() { ReleaseAll(); }

void FocusRingArt::ReleaseAll() {
    for (const auto& [key, id] : textures_) backend_->ReleaseTexture(id);
    textures_.clear();
}

void FocusRingArt::SetStyle(const FocusRingStyle& style) {
    style_ = style;
    // The cache key holds only pixel sizes, not colours, so textures in the old colours would
    // otherwise be reused.
    ReleaseAll();
}

TextureId FocusRingArt::Texture(int radius, int edge, int band) {
    const auto key = std::make_tuple(radius, edge, band);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (textures_.size() >= kMaxTextures) ReleaseAll();

    // A square ring with `radius` corners and two pixels of straight side to stretch.
    const int size = 2 * radius + 2;
    // half is radius + 1, so straight comes to 1 for every radius: one pixel each side of the
    // middle.
    const float half = size / 2.0f, straight = half - radius;
    const float thickness = 2.0f * edge + band;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances from the pixel's centre to the inner box whose corners are the centres of
            // the rounded corners; negative means inside it.
            const float qx = std::abs(x + 0.5f - half) - straight, qy = std::abs(y + 0.5f - half) - straight;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float depth = radius - (outside + std::min(std::max(qx, qy), 0.0f));  // inward from the outer edge
            // Fades over one pixel at the outer and inner rims. With edge 2 and band 5, depths 0.5
            // to 8.5 along a straight side are fully covered, and 2.5 to 6.5 of those are bright.
            const float coverage =
                std::clamp(depth + 0.5f, 0.0f, 1.0f) * std::clamp(thickness - depth + 0.5f, 0.0f, 1.0f);
            // The buffer starts zeroed, so skipped pixels stay transparent.
            if (coverage <= 0) continue;
            // How much of the bright band this pixel holds, with a soft step at each side.
            const float inBand =
                std::clamp(depth - edge + 0.5f, 0.0f, 1.0f) * std::clamp(edge + band - depth + 0.5f, 0.0f, 1.0f);
            const Color c = Lerp(style_.edgeColor, style_.bandColor, inBand);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = Byte(c.r);
            px[1] = Byte(c.g);
            px[2] = Byte(c.b);
            px[3] = Byte(c.a * coverage);
        }
    }
    const TextureId id = backend_->CreateTexture(size, size, rgba);
    textures_[key] = id;
    return id;
}

std::optional<DrawQuad> FocusRingArt::QuadFor(const Node& node, const UIDrawContext& ctx) {
    const FocusOutline outline = OutlineOf(node, ctx);
    const Vec2 ppu = ctx.PixelsPerUnit();
    if (ppu.x <= 0 || ppu.y <= 0) return std::nullopt;
    const float scale = ctx.screen.scale;
    // The minimums keep both dark edges and the band visible on small screens, where rounding
    // could give 0.
    const int edge = std::max(1, static_cast<int>(std::lround(style_.edge * scale)));
    const int band = std::max(2, static_cast<int>(std::lround(style_.band * scale)));
    const float gap = style_.gap * scale;
    const float reach = gap + 2 * edge + band;  // from the widget's edge to the ring's outer edge, in pixels
    Rect r = outline.local;
    r.x -= reach / ppu.x;
    r.width += 2 * reach / ppu.x;
    r.y -= reach / ppu.y;
    r.height += 2 * reach / ppu.y;
    DrawQuad q = ctx.QuadFor(r);
    if (q.dst.width < 1 || q.dst.height < 1) return std::nullopt;
    // Adding reach keeps the ring concentric with the widget's corners: a round 100-pixel icon
    // with reach 14 gets radius 64, half of the 128-pixel quad, so the ring is a circle.
    const float outer = std::min(outline.cornerPixels + reach, std::min(q.dst.width, q.dst.height) / 2);
    // The radius is at least the ring's thickness, so that the whole band fits in the corner
    // slices.
    const int radius = std::max(2 * edge + band, static_cast<int>(std::lround(outer)));
    q.texture = Texture(radius, edge, band);
    for (float& s : q.slice) s = static_cast<float>(radius);
    // The texture is made in screen pixels, so its corners are drawn unscaled.
    q.sliceScale = 1;
    // The colours are already in the texture; only the group alpha is applied here.
    q.color = {1, 1, 1, ctx.alpha};
    return q;
}

}  // namespace tess
