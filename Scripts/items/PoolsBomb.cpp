/*
 * Keeps the bombs standing on the board in listBomb, from their making until they are defused or
 * cleared together. PoolObject with a bomb takes one away with a sound, now or after a delay, and
 * both ways end in Remove. PoolObject without arguments clears the board silently, and an
 * exploding bomb calls it too.
 */
#include "Scripts/items/PoolsBomb.h"

#include <algorithm>

#include "Scripts/context/AppContext.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

void PoolsBomb::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = Bomb::Prefab(app_.layout);
}

void PoolsBomb::Start() { listBomb.clear(); }

Bomb* PoolsBomb::GetObjectForType() {
    tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, &GetNode());
    Bomb* bomb = made.GetComponent<Bomb>();
    if (!bomb) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    // Through these parts the bomb reaches the effect spawner and this pool when it explodes.
    bomb->parts = parts;
    listBomb.emplace_back(bomb);
    return bomb;
}

void PoolsBomb::Remove(Bomb* obj) {
    const void* key = obj;
    listBomb.erase(std::remove_if(listBomb.begin(), listBomb.end(),
                                  [key](const tess::Ref<Bomb>& r) { return r.Key() == key || !r; }),
                   listBomb.end());
    app_.sound.PlaySound("boomEat", 1.0f);
    obj->GetNode().GetScene().Destroy(&obj->GetNode());
}

void PoolsBomb::PoolObject(Bomb* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        Remove(obj);
        return;
    }
    // Bomb and pool can both disappear during the wait, so the callback holds references and
    // checks the two of them.
    tess::Ref<Bomb> bomb(obj);
    tess::Ref<PoolsBomb> self(this);
    // A board reset that destroys the bomb first leaves nothing to do. Bound to the pool, not the
    // bomb's node, whose shake's Idle kills that node's tweens.
    tess::tw::DelayedCall(
        time,
        [bomb, self] {
            if (bomb && self) self->Remove(bomb.get());
        },
        *this);
}

void PoolsBomb::PoolObject() {
    for (auto& ref : listBomb)
        if (Bomb* b = ref.get()) {
            // A warning shake loops without end, so it is stopped before its node goes.
            tess::tw::KillTweens(b->GetNode());
            b->GetNode().GetScene().Destroy(&b->GetNode());
        }
    listBomb.clear();
}

void PoolsBomb::Effect(int i, int j, bool isShake) {
    for (auto& ref : listBomb) {
        Bomb* b = ref.get();
        if (!b || b->IsEat || !b->CheckVisible(i, j)) continue;  // a defused one is on its way out
        if (isShake)
            b->Shake();
        else
            b->Idle();
        return;
    }
}

// Defused bombs waiting for their delayed removal are still included; a caller that wants the
// counting ones tests IsEat, as ReadLivePosition does.
std::vector<Bomb*> PoolsBomb::Live() const {
    std::vector<Bomb*> out;
    for (auto& ref : listBomb)
        if (Bomb* b = ref.get()) out.push_back(b);
    return out;
}
