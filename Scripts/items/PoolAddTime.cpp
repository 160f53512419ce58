#include "Scripts/items/PoolAddTime.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Tweens.h"

void PoolAddTime::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = TimeAdd::Prefab(app_.layout);
}

TimeAdd* PoolAddTime::GetObjectForType() {
    TimeAdd* marker = pool_.Take(objectPrefab, GetNode(), &GetNode());
    if (marker) marker->parts = parts;
    return marker;
}

void PoolAddTime::PoolObject(TimeAdd* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        if (pool_.Release(obj, GetNode())) app_.sound.PlaySound("appear", 1.0f);
        return;
    }
    // Bound to the marker: putting it away stops the step with everything else running on it.
    PoolRef<TimeAdd> marker = pool_.Lease(obj);
    tess::tw::DelayedCall(
        time,
        [marker] {
            if (TimeAdd* m = marker.get()) m->Fly();
        },
        obj->GetNode());
}

void PoolAddTime::PoolObject() { pool_.ReleaseAll(GetNode()); }

void PoolAddTime::Effect(int i, int j, bool isShake) {
    for (TimeAdd* m : Live()) {
        if (m->IsEat || !m->CheckVisible(i, j)) continue;  // a collected one is on its way out
        if (isShake)
            m->Shake();
        else
            m->Idle();
        return;
    }
}

std::vector<TimeAdd*> PoolAddTime::Live() const { return pool_.InUse(); }

std::vector<TimeAdd*> PoolAddTime::Spare() const { return pool_.Free(); }
