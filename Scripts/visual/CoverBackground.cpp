/*
 * Works out one scale from the camera's view and applies it to a background node.
 */
#include "Scripts/visual/CoverBackground.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

float CoverScale(tess::Vec2 artSize, float viewHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || artSize.x <= 0 || artSize.y <= 0 || viewHeight <= 0) return 1;
    const float viewWidth = viewHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // The larger ratio fills both axes: 10 by 10 art, view height 10, screen 1000 by 2000 gives
    // max(0.5, 1) = 1.
    return std::max(viewWidth / artSize.x, viewHeight / artSize.y);
}

void CoverView(tess::Node& background, const tess::Camera& camera, tess::Vec2 artSize) {
    background.SetLocalScale(
        CoverScale(artSize, 2 * camera.orthographicSize, camera.PixelWidth(), camera.PixelHeight()));
}
