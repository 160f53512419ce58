/*
 * Derives the uniform scale, the canvas size and the centred column, each from the one before.
 */
#include "engine/scene/ui/Canvas.h"

#include <algorithm>

namespace tess {

float Canvas::ScaleFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // The tighter axis wins: 1920 x 1080 gives min(2.67, 0.84), so the canvas is about 2276 x 1280
    // and the column starts near x 778.
    return std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
}

Vec2 Canvas::SizeFor(int screenWidth, int screenHeight) {
    const float s = ScaleFor(screenWidth, screenHeight);
    return {std::max(0, screenWidth) / s, std::max(0, screenHeight) / s};
}

Rect Canvas::ColumnFor(int screenWidth, int screenHeight) {
    const Vec2 size = SizeFor(screenWidth, screenHeight);
    const float width = std::min(size.x, kReferenceWidth);
    return {(size.x - width) / 2, 0, width, size.y};
}

}  // namespace tess
