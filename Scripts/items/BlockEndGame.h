#pragma once
// The grey tile laid behind a filled cell's jewel when the game ends.
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace tess {
class Node;
class SpriteRenderer;
struct Prefab;
}  // namespace tess

struct BoardLayout;

class BlockEndGame : public tess::Component {
public:
    explicit BlockEndGame(const BoardLayout& layout) : layout_(layout) {}

    tess::SpriteRenderer* spriteRenderer = nullptr;

    static tess::Prefab Prefab(const BoardLayout& layout);

    // Just behind the cell's jewel, at the board's tile scale, attached to the cell.
    void SetTransform(tess::Node& cell);
    void SetSprite(const tess::Sprite& sprite);

private:
    const BoardLayout& layout_;
};
