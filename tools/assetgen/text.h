#pragma once
#include <map>
#include <memory>
#include <string>

#include "canvas.h"
#include "mask.h"
#include "paint.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Lettering through SDL_ttf; when the font cannot be opened every mask is empty and one line is logged.
class TextRenderer {
public:
    explicit TextRenderer(std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return ok_; }
    // Coverage of the text at a pixel size; outline > 0 gives the glyphs grown by that many pixels.
    // wrapWidth > 0 breaks lines at that width, centred.
    Mask render(const std::string& text, int size, int outline = 0, int wrapWidth = 0);
    // Width and height of a single line at this size, without outline.
    void measure(const std::string& text, int size, int& w, int& h);

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    TTF_Font* font(int size);

    std::string path_;
    bool ok_ = false;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

struct TextStyle {
    Paint fill;
    Color outline{0, 0, 0, 0};
    int outlineWidth = 0;
    Color shadow{0, 0, 0, 0};
    int shadowDy = 0;
    int shadowBlur = 0;
};

// Draw one line (or a wrapped block when wrapWidth > 0) centred on (cx, cy), at most maxW wide and
// about maxH tall; the size shrinks until it fits.
void drawText(Canvas& c, TextRenderer& tr, const std::string& text, float cx, float cy, float maxW, float maxH,
              const TextStyle& style, int wrapWidth = 0);

}  // namespace assetgen
