#pragma once
// Draws nothing; knows texture sizes (from PNG headers) and a text size estimate per face (the
// average advance and line height of the faces the window uses), so layout and hit tests behave as in
// a window of the same size.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/scene/Render.h"

namespace tess {

class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 720, int height = 1280) : width_(width), height_(height) {}
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    TextureId LoadTexture(const std::filesystem::path& file) override;
    TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    void UpdateTexture(TextureId, const std::vector<uint8_t>&) override {}
    void ReleaseTexture(TextureId id) override;
    TextureInfo Info(TextureId id) const override;
    TextureId RenderText(const std::string& utf8, int pixelSize, TextFace face) override;
    void BeginFrame(Color) override { drawCalls_ = 0; }
    void Draw(const DrawQuad&) override { ++drawCalls_; }
    void EndFrame() override { last_ = drawCalls_; }
    bool CaptureRGB(std::vector<uint8_t>& rgb, int& width, int& height) override;
    int DrawCallsLastFrame() const override { return last_; }
    // Textures made by CreateTexture and not yet released.
    size_t LiveCreatedTextures() const { return created_.size(); }

private:
    int width_, height_;
    std::map<TextureId, TextureInfo> textures_;
    std::set<TextureId> created_;
    std::map<std::tuple<std::string, int, TextFace>, TextureId> texts_;
    TextureId next_ = 1;
    int drawCalls_ = 0, last_ = 0;
};

// A face's average advance and line height, per pixel of font size, over the game's own strings
// (numbers, captions, titles, running text) in the faces the window finds on Debian: DejaVu Sans
// for the body, Quicksand Bold for display.
struct TextMetrics {
    float advance;
    float lineHeight;
};
TextMetrics EstimatedMetrics(TextFace face);

// Width and height of a PNG from its header; {0, 0} when it is not one.
TextureInfo PngSize(const std::filesystem::path& file);

}  // namespace tess
