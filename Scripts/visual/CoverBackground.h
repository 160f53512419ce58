#pragma once
// Backgrounds cover the whole window at one scale for both axes, however wide or tall it is: never
// stretched, cropped where the window's shape differs from the art's.
#include "engine/core/Math.h"

namespace tess {
class Camera;
class Node;
}  // namespace tess

// The uniform scale at which art of `artSize` world units covers a view `viewHeight` units high on a
// screen of that pixel size; 1 when the screen has no size yet.
float CoverScale(tess::Vec2 artSize, float viewHeight, int screenWidth, int screenHeight);

// Scales `background` (centred on the camera) so its art of `artSize` covers what `camera` shows.
void CoverView(tess::Node& background, const tess::Camera& camera, tess::Vec2 artSize);
