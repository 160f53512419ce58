/*
 * Shows a jewel tile over a board cell, tinted by the caller and scaled to the current layout. The
 * version of SetTransform with a delta also books the tile's return to the pool.
 */
#include "Scripts/board/CellShadow.h"

#include <cstdlib>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/BoardLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

// The builder keeps a reference to the layout, and so does each tile it makes, so the layout must
// outlive both.
tess::Prefab CellShadow::Prefab(const BoardLayout& layout) {
    return {NAME, [&layout](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                auto& shadow = n.AddComponent<CellShadow>(layout);
                shadow.spr = &spr;
                shadow.mTransform = &n;
            }};
}

void CellShadow::SetSprite(int idSprite, tess::Color color) {
    spr->sprite = BoardSprites::Jewel(GetEngine(), idSprite);
    spr->color = color;
}

void CellShadow::SetTransform(float scale, tess::Vec3 position) {
    GetNode().SetLocalScale(scale * layout_.scaleBlockTypeGame);
    GetNode().SetPosition({position.x, position.y, position.z - 0.1f});
}

void CellShadow::SetTransform(float scale, tess::Vec3 position, int delta) {
    SetTransform(scale, position);
    // The sign of delta is only a direction: -3 and 3 both wait three steps. With no pool set, no
    // return is booked.
    if (parts.shadows) parts.shadows->PoolObject(this, std::abs(delta) * Data::DISTANCE_EFFECT);
}
