#include "Scripts/items/PoolsBomb.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Tweens.h"

void PoolsBomb::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = Bomb::Prefab(app_.layout);
}

Bomb* PoolsBomb::GetObjectForType() {
    Bomb* bomb = pool_.Take(objectPrefab, GetNode(), &GetNode());
    if (bomb) bomb->parts = parts;
    return bomb;
}

void PoolsBomb::Remove(Bomb* obj) {
    if (!pool_.Release(obj, GetNode())) return;
    app_.sound.PlaySound("boomEat", 1.0f);
}

void PoolsBomb::PoolObject(Bomb* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        Remove(obj);
        return;
    }
    // A board reset that puts the bomb away first ends this use, and the step comes to nothing. Bound to
    // the pool, not the bomb's node, whose shake's Idle kills that node's tweens.
    PoolRef<Bomb> bomb = pool_.Lease(obj);
    tess::Ref<PoolsBomb> self(this);
    tess::tw::DelayedCall(
        time,
        [bomb, self] {
            if (bomb && self) self->Remove(bomb.get());
        },
        *this);
}

void PoolsBomb::PoolObject() { pool_.ReleaseAll(GetNode()); }

void PoolsBomb::Effect(int i, int j, bool isShake) {
    for (Bomb* b : Live()) {
        if (b->IsEat || !b->CheckVisible(i, j)) continue;  // a defused one is on its way out
        if (isShake)
            b->Shake();
        else
            b->Idle();
        return;
    }
}

std::vector<Bomb*> PoolsBomb::Live() const { return pool_.InUse(); }

std::vector<Bomb*> PoolsBomb::Spare() const { return pool_.Free(); }
