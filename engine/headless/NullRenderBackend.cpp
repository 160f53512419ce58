/*
 * Stands in for a real renderer by keeping only a size for each texture id. File, created and text
 * textures draw their ids from one counter and share one size table, which Info reads. Text sizes
 * are estimated from the character count and cached by string, size and face.
 */
#include "engine/headless/NullRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/PngInfo.h"

namespace tess {

TextureInfo PngSize(const std::filesystem::path& file) {
    const PngDimensions d = ReadPngSize(file);
    return {d.width, d.height};
}

TextureId NullRenderBackend::LoadTexture(const std::filesystem::path& file) {
    const TextureInfo info = PngSize(file);
    std::string why;
    if (!ImageSizeAllowed({info.width, info.height}, &why)) {
        Log::Warning("cannot read image " + file.string() + " (" + why + ")");
        // Zero means failure; real ids start at 1.
        return 0;
    }
    const TextureId id = next_++;
    textures_[id] = info;
    return id;
}

TextureId NullRenderBackend::CreateTexture(int width, int height, const std::vector<uint8_t>&) {
    const TextureId id = next_++;
    textures_[id] = {width, height};
    created_.insert(id);
    return id;
}

// Only textures from CreateTexture are forgotten. For a file or text id this does nothing, and
// Info keeps reporting its size.
void NullRenderBackend::ReleaseTexture(TextureId id) {
    if (created_.erase(id) != 0) textures_.erase(id);
}

TextureInfo NullRenderBackend::Info(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? TextureInfo{} : it->second;
}

TextMetrics EstimatedMetrics(TextFace face) {
    switch (face) {
        case TextFace::Body: return {0.57f, 1.17f};
        case TextFace::BodyBold: return {0.64f, 1.17f};
        case TextFace::Display: return {0.54f, 1.25f};
    }
    return {0.6f, 1.2f};
}

TextureId NullRenderBackend::RenderText(const std::string& utf8, int pixelSize, TextFace face) {
    auto key = std::make_tuple(utf8, pixelSize, face);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    int glyphs = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as
    // one glyph.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++glyphs;
    if (texts_.size() >= 4096) {
        // Count-ups make endless distinct strings: start the text cache over rather than grow.
        for (const auto& [text, old] : texts_) textures_.erase(old);
        // Ids handed out for the dropped texts are now unknown, and Info answers a default
        // TextureInfo for them.
        texts_.clear();
    }
    const TextureId id = next_++;
    const TextMetrics m = EstimatedMetrics(face);
    // Three Body glyphs at 25 pixels give 42.75, cut to 42 plus 1, so 43 wide, and 29.25 cut to 29
    // high.
    textures_[id] = {static_cast<int>(glyphs * pixelSize * m.advance) + 1, static_cast<int>(pixelSize * m.lineHeight)};
    texts_[key] = id;
    return id;
}

bool NullRenderBackend::CaptureRGB(std::vector<uint8_t>& rgb, int& width, int& height) {
    width = width_;
    height = height_;
    rgb.assign(static_cast<size_t>(width_) * height_ * 3, 0);
    return true;
}

}  // namespace tess
