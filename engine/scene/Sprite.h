#pragma once
// Sprites: a texture region with its pixels-per-unit, pivot and 9-slice borders; loaded by name from
// "Sprites/<name>.png" with metadata from "Sprites/sprites.json" ({"name": {"ppu": 200, "border": [l, r, t, b]}}).
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Render.h"

namespace tess {

class Resources;

struct Sprite {
    std::string name;
    TextureId texture = 0;
    int width = 0, height = 0;  // texture pixels
    float ppu = 200;            // texture pixels per world unit (2x art: 200)
    Vec2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};  // left, right, top, bottom in texture pixels
    bool Valid() const { return texture != 0; }
    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {width / ppu, height / ppu}; }
    // Size in design (canvas) pixels: 100 design pixels per world unit.
    Vec2 NativeSize() const { return {width * 100.0f / ppu, height * 100.0f / ppu}; }
};

class SpriteLibrary {
public:
    SpriteLibrary(RenderBackend& render, const Resources& resources) : render_(&render), resources_(&resources) {}
    // The sprite called name, loaded once; an empty sprite (and one log line) when it does not exist.
    const Sprite& Get(const std::string& name);
    bool Has(const std::string& name);

private:
    void LoadMetadata();
    RenderBackend* render_;
    const Resources* resources_;
    std::map<std::string, Sprite> cache_;
    std::map<std::string, std::pair<float, std::array<float, 4>>> meta_;
    bool metaLoaded_ = false;
};

}  // namespace tess
