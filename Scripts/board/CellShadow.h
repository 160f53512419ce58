#pragma once
// An overlay tile: a ghost tile of the held piece, or the tile that covers a cleared cell until its burst.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class SpriteRenderer;
class Node;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class CellShadow : public tess::Component {
public:
    explicit CellShadow(const BoardLayout& layout) : layout_(layout) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr const char* NAME = "CellShadow";
    tess::SpriteRenderer* spr = nullptr;
    tess::Node* mTransform = nullptr;

    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetSprite(int idSprite, tess::Color color);
    void SetTransform(float scale, tess::Vec3 position);
    // As above, then back to the pool after |delta| wave steps.
    void SetTransform(float scale, tess::Vec3 position, int delta);

private:
    const BoardLayout& layout_;
};
