#pragma once
// The root of a UI tree. Everything under it is laid out in canvas pixels at a 720 x 1280 reference
// resolution, scaled uniformly so the reference fits the screen, and drawn over the world. Children
// are laid out in the game column: the whole screen when it is 9:16 or taller, else the 720-wide
// middle of it (a node whose rect frame is Screen uses the whole screen instead).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    int sortingOrder = 0;  // higher is drawn later, on top
    // When false, graphics whose colour (with their groups' alpha) is fully transparent let touches
    // through; when true they still catch them, like any other raycast target.
    bool blocksWhenInvisible = true;

    // Screen pixels per canvas pixel for a screen of that size (1 for an empty screen).
    static float ScaleFor(int screenWidth, int screenHeight);
    // The whole screen in canvas pixels.
    static Vec2 SizeFor(int screenWidth, int screenHeight);
    // The game column in canvas pixels (origin at the screen's lower-left corner).
    static Rect ColumnFor(int screenWidth, int screenHeight);
};

}  // namespace tess
