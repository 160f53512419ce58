/*
 * Ties a rocket marker to one board cell, spins it on request and passes it to its pool when that
 * cell is cleared. SetTransform starts each placing; SetInvisible only works out the delay, and
 * the launch itself is left to PoolsRocket. Shake and Idle are joined by isShake.
 */
#include "Scripts/items/Rocket.h"

#include <cstdlib>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

tess::Prefab Rocket::Prefab(const BoardLayout& layout) {
    return {"Rocket", [&layout](tess::Node& n) {
                n.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Get(n.GetScene().GetEngine(), "rocket");
                n.SetLocalScale(0);
                n.AddComponent<Rocket>(layout);
            }};
}

void Rocket::SetTransform(tess::Vec3 position, int i, int j) {
    GetNode().SetPosition(position);
    motion::Scale(GetNode(), layout_.scaleBlockTypeGame, 0.5, tess::Ease::OutBack);
    IRocket = i;
    JRocket = j;
    launchedAt = std::numeric_limits<uint64_t>::max();  // a new placing: no line of its has cleared yet
}

void Rocket::SetInvisible(int delta) {
    // The sign of delta is dropped, so steps -3 and 3 both wait 3 * DISTANCE_EFFECT seconds.
    if (parts.rockets) parts.rockets->PoolObject(this, static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT);
}

void Rocket::Shake() {
    isShake = true;
    if (motion::Reduced(GetNode())) return;
    tess::tw::LocalRotate(GetNode(), 360, 2).SetLoops(-1, tess::LoopType::Yoyo);
}

void Rocket::Idle() {
    if (!isShake) return;
    // The spin loops without end, so it has to be killed before the angle is reset.
    tess::tw::KillTweens(GetNode());
    GetNode().localRotation = 0;
    isShake = false;
}
