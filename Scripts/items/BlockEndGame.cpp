#include "Scripts/items/BlockEndGame.h"

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

tess::Prefab BlockEndGame::Prefab() {
    return {"BlockEndGame", [](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                spr.sprite = BoardSprites::Get("tile_end");
                n.AddComponent<BlockEndGame>().spriteRenderer = &spr;
            }};
}

void BlockEndGame::SetTranform(tess::Node& cell) {
    const tess::Vec3 p = cell.Position();
    GetNode().SetPosition({p.x, p.y, p.z + 0.1f});
    GetNode().SetLocalScale(Data::scaleBlockTypeGame);
    GetNode().SetParent(&cell);
}

void BlockEndGame::SetSprite(const tess::Sprite& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}
