/*
 * Collects finished sprites in one ordered list and describes them in two ways: as JSON with the
 * pixel density and optional border, and as a picture for looking them over. Both outputs walk the
 * same list, so the order of add and append calls decides both.
 */
#include "sprite_set.h"

#include <algorithm>
#include <sstream>

#include "draw.h"
#include "text.h"

namespace assetgen {

void SpriteSet::add(std::string name, Canvas image, int ppu, std::optional<std::array<int, 4>> border) {
    sprites_.push_back(Sprite{std::move(name), std::move(image), ppu, border});
}

// Moves the sprites to the end in their own order and leaves other empty, ready for reuse.
void SpriteSet::append(SpriteSet&& other) {
    for (Sprite& s : other.sprites_) sprites_.push_back(std::move(s));
    other.sprites_.clear();
}

std::string SpriteSet::manifestJson() const {
    std::ostringstream o;
    o << "{\n";
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const Sprite& s = sprites_[i];
        o << "  \"" << s.name << "\": {\"ppu\": " << s.ppu;
        if (s.border) {
            const auto& b = *s.border;
            o << ", \"border\": [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
        }
        // No comma after the last entry, since JSON forbids a trailing one.
        o << "}" << (i + 1 < sprites_.size() ? "," : "") << "\n";
    }
    o << "}\n";
    return o.str();
}

Canvas SpriteSet::contactSheet(TextRenderer& tr) const {
    const int cell = 200, label = 22, cols = 12;
    // Rounds up so a part-filled row still gets space: 13 sprites in 12 columns give 2 rows.
    int rows = static_cast<int>((sprites_.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * (cell + label));
    sheet.clear(hex(0x1B1030));
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const Sprite& s = sprites_[i];
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
        // Checkers show transparency.
        for (int y = 0; y < cell - 8; y += 12)
            for (int x = 0; x < cell - 8; x += 12)
                if (((x + y) / 12) % 2 == 0) fill(sheet, roundRect(cx + 4 + x, cy + 4 + y, 12, 12, 0), hex(0x2A2040));
        // Background-sized sprites are at design size; show everything at its on-screen scale where it fits.
        float scale = s.ppu == 100 ? 1.0f : 0.5f;
        float w = s.image.width() * scale, h = s.image.height() * scale;
        // Capped at 1, so small sprites are never enlarged. A 400 by 200 image at 200 ppu is first
        // halved to 200 by 100, then shrunk by 0.96 to fit the 192 pixels left inside the margins.
        float fit = std::min({1.0f, (cell - 8) / w, (cell - 8) / h});
        // Keeps very thin sprites at least one pixel wide and high after truncation.
        int dw = std::max(1, static_cast<int>(w * fit)), dh = std::max(1, static_cast<int>(h * fit));
        sheet.drawScaled(s.image, cx + (cell - dw) / 2, cy + (cell - dh) / 2, dw, dh);
        TextStyle st{solid(hex(0xE0D8F0)), {}, 0, {}, 0, 0};
        drawText(sheet, tr, s.name, cx + cell * 0.5f, cy + cell + label * 0.4f, cell - 6, 18, st);
    }
    return sheet;
}

}  // namespace assetgen
