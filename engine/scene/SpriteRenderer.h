#pragma once
// A sprite drawn in world space at its node's transform, tinted by colour.
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Sprite.h"

namespace tess {

enum class MaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Component, public WorldGraphic {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Alpha;
    MaskInteraction maskInteraction = MaskInteraction::None;
    // Sliced drawing: world size of the whole sprite (0: the sprite's own size).
    Vec2 size{0, 0};
    float zOffset = 0;  // extra depth without moving the node

    void CollectWorld(WorldDrawContext& ctx) override;
};

// Lets VisibleInsideMask sprites show only inside its rectangle (the sprite's bounds at the node).
class SpriteMask : public Component {
public:
    Vec2 size{1, 1};  // world units at scale 1
    Rect ScreenRect(const WorldDrawContext& ctx) const;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text in the world: the board's counters and score pops, so numbers by default (and the native ad
// headline, which sets its own face).
class TextMesh : public Component, public WorldGraphic {
public:
    std::string text;
    float characterSize = 1;  // a line is characterSize * fontSize * 0.05 world units high
    int fontSize = 20;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextFace face = TextFace::Display;

    float LineHeight() const { return characterSize * fontSize * 0.05f; }
    void CollectWorld(WorldDrawContext& ctx) override;
};

}  // namespace tess
