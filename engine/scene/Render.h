#pragma once
// What the engine asks of a drawing backend (SDL in a window, or the null backend of the runner).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tess {

using TextureId = uint32_t;  // 0 means none

struct TextureInfo {
    int width = 0, height = 0;
};

enum class BlendMode { Alpha, Additive };

// The typeface a string is set in: the body face for running text, names and notices (and its bold
// for emphasis), the rounded display face for titles, buttons' captions and numbers.
enum class TextFace { Body, BodyBold, Display };

// One textured quad in screen pixels (origin top-left, y down), rotated about its centre.
struct DrawQuad {
    TextureId texture = 0;
    Rect src;            // texture pixels; width 0 means the whole texture
    bool flipX = false;  // mirror the source horizontally
    Rect dst;            // screen pixels, before rotation
    float rotation = 0;  // degrees, clockwise on screen
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
    bool clip = false;
    Rect clipRect;                  // screen pixels
    float slice[4] = {0, 0, 0, 0};  // 9-slice borders in texture pixels: left, right, top, bottom
    float sliceScale = 1;           // screen pixels per texture pixel for the borders
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Screen (window drawable) size in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // PNG from disk; 0 and one log line when it cannot be read.
    virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
    // RGBA pixels; for animated clips and generated icons.
    virtual TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
    virtual void UpdateTexture(TextureId id, const std::vector<uint8_t>& rgba) = 0;
    // Frees a texture made by CreateTexture once its owner is done with it; the id then draws nothing.
    // Ids the backend caches itself (files, text), 0 and unknown ids are ignored.
    virtual void ReleaseTexture(TextureId) {}
    virtual TextureInfo Info(TextureId id) const = 0;
    // White text on transparent, cached per (text, pixel size, face) by the backend.
    virtual TextureId RenderText(const std::string& utf8, int pixelSize, TextFace face) = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawQuad& q) = 0;
    virtual void EndFrame() = 0;
    // Reads the last drawn frame as 24-bit RGB rows, top row first.
    virtual bool CaptureRGB(std::vector<uint8_t>& rgb, int& width, int& height) = 0;
    virtual int DrawCallsLastFrame() const = 0;
};

}  // namespace tess
