/*
 * Builds the end-of-game tile and lays it on a cell. The prefab hands its sprite renderer to the
 * component, which SetSprite needs to change the picture later.
 */
#include "Scripts/items/BlockEndGame.h"

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

tess::Prefab BlockEndGame::Prefab(const BoardLayout& layout) {
    // The layout is captured and kept by reference, so it must outlive the prefab and the tiles
    // made from it.
    return {"BlockEndGame", [&layout](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                spr.sprite = BoardSprites::Get(n.GetScene().GetEngine(), "tile_end");
                n.AddComponent<BlockEndGame>(layout).spriteRenderer = &spr;
            }};
}

void BlockEndGame::SetTransform(tess::Node& cell) {
    const tess::Vec3 p = cell.Position();
    GetNode().SetPosition({p.x, p.y, p.z + 0.1f});
    GetNode().SetLocalScale(layout_.scaleBlockTypeGame);
    GetNode().SetParent(&cell);
}

void BlockEndGame::SetSprite(const tess::Sprite& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}
