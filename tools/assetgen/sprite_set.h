#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

struct Sprite {
    std::string name;
    Canvas image;
    int ppu = 200;
    std::optional<std::array<int, 4>> border;  // left, right, top, bottom in pixels, for 9-slice
};

// Every sprite drawn in one run, in drawing order (which is also the order of sprites.json).
class SpriteSet {
public:
    void add(std::string name, Canvas image, int ppu = 200, std::optional<std::array<int, 4>> border = {});
    void append(SpriteSet&& other);
    const std::vector<Sprite>& all() const { return sprites_; }
    std::string manifestJson() const;
    // All sprites laid out in a grid on a dark checkered sheet, each shrunk to fit a cell and named.
    Canvas contactSheet(class TextRenderer& tr) const;

private:
    std::vector<Sprite> sprites_;
};

}  // namespace assetgen
