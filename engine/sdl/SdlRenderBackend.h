#pragma once
// Drawing through an SDL renderer: textures from PNG or RGBA, SDL_ttf text in the faces fontconfig
// finds, with a bounded cache, quads
// with rotation, tint, additive blending, clipping and 9-slicing. The window must outlive this object.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Render.h"
#include "engine/sdl/TextFaceFiles.h"
#include "engine/sdl/TextTextureCache.h"

struct SDL_Texture;
struct _TTF_Font;

namespace tess {

class SdlWindow;

struct SdlRenderLimits {
    size_t textEntries = 512;
    size_t textBytes = 32u << 20;  // 32 MB of text pixels
};

class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SdlWindow& window, SdlRenderLimits limits = {});
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    TextureId LoadTexture(const std::filesystem::path& file) override;
    TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    void UpdateTexture(TextureId id, const std::vector<uint8_t>& rgba) override;
    void ReleaseTexture(TextureId id) override;
    TextureInfo Info(TextureId id) const override;
    // A texture id handed out here stays valid until the cache pushes the string out; ids are never
    // reused, so a stale one draws nothing rather than another texture.
    TextureId RenderText(const std::string& utf8, int pixelSize, TextFace face) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawQuad& q) override;
    void EndFrame() override;
    // Between BeginFrame and EndFrame: the frame so far. After EndFrame: the presented frame, drawn
    // again from its recorded quads (a presented back buffer is undefined on accelerated renderers).
    bool CaptureRGB(std::vector<uint8_t>& rgb, int& width, int& height) override;
    // Quads drawn (a 9-sliced quad counts once).
    int DrawCallsLastFrame() const override { return drawCallsLastFrame_; }

    // The SDL texture behind an id, for tools that draw next to the backend (benchmarks); may be null.
    SDL_Texture* NativeTexture(TextureId id);  // decodes a pending image
    size_t TextureCount() const { return textures_.size(); }
    const TextTextureCache& TextCache() const { return textCache_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct FontDeleter {
        void operator()(_TTF_Font* f) const;
    };
    struct Texture {
        std::unique_ptr<SDL_Texture, TextureDeleter> sdl;
        int width = 0, height = 0;
        std::filesystem::path pending;  // an image not decoded yet: it is read when first drawn
        bool created = false;           // made by CreateTexture: its owner releases it
    };

    TextureId Adopt(SDL_Texture* texture, int width, int height);
    SDL_Texture* Resolve(Texture& t);
    _TTF_Font* Font(int pixelSize, TextFace face);
    void Submit(const DrawQuad& q);
    void SetClip(bool on, const Rect& r);
    void DrawSliced(SDL_Texture* tex, const DrawQuad& q, const Rect& src);
    void Replay();

    SdlWindow& window_;
    bool ttfReady_ = false;
    TextFaceFiles faceFiles_;
    std::array<bool, 3> fontWarned_{};  // by face: one log line for a font file that does not open
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    TextureId white_ = 0;  // 1x1 white: quads without a texture are solid colour
    std::map<std::pair<int, TextFace>, std::unique_ptr<_TTF_Font, FontDeleter>> fonts_;
    TextTextureCache textCache_;

    bool inFrame_ = false;
    bool clipOn_ = false;
    Rect clip_;
    Color clear_ = Color::Black();
    std::vector<DrawQuad> frame_, lastFrame_;
    Color lastClear_ = Color::Black();
    int drawCalls_ = 0, drawCallsLastFrame_ = 0;
};

}  // namespace tess
