/*
 * Places a jewel tile over a board cell, scaled to the current layout, and can book its return to
 * the pool after a delay.
 */
#include "Scripts/board/CellShadown.h"

#include <cstdlib>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolsCellShadown.h"
#include "Scripts/context/BoardLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

// The layout is captured by reference and kept by the component, so it must outlive the prefab and
// its tiles.
tess::Prefab CellShadown::Prefab(const BoardLayout& layout) {
    return {NAME, [&layout](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                auto& shadow = n.AddComponent<CellShadown>(layout);
                shadow.spr = &spr;
                shadow.mTransform = &n;
            }};
}

void CellShadown::SetSprite(int idSprite, tess::Color color) {
    spr->sprite = BoardSprites::Jewel(idSprite);
    spr->color = color;
}

void CellShadown::SetTranform(float scale, tess::Vec3 position) {
    GetNode().SetLocalScale(scale * layout_.scaleBlockTypeGame);
    // Shifted by 0.1 in z, so the tile never shares the cell's own depth.
    GetNode().SetPosition({position.x, position.y, position.z - 0.1f});
}

void CellShadown::SetTranform(float scale, tess::Vec3 position, int delta) {
    SetTranform(scale, position);
    // Taken as a distance: deltas of -2 and 2 both wait two steps. With no pool set, the tile is
    // left in place.
    if (parts.shadows) parts.shadows->PoolObject(this, std::abs(delta) * Data::DISTANCE_EFFECT);
}
