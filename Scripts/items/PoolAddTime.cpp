/*
 * Makes, finds and removes the time markers on the board, with listAddTime as the record of those
 * still standing. A marker joins the list in GetObjectForType and leaves it through either
 * PoolObject. With a delay, PoolObject only schedules the marker's Fly, so the marker stays listed
 * in the meantime. An entry can go empty when its node is destroyed, so walks over the list test
 * each reference first.
 */
#include "Scripts/items/PoolAddTime.h"

#include <algorithm>

#include "Scripts/context/AppContext.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

void PoolAddTime::Awake() {
    // A template that already has a name is kept, so another one can be set before Awake.
    if (objectPrefab.name.empty()) objectPrefab = TimeAdd::Prefab(app_.layout);
}

void PoolAddTime::Start() { listAddTime.clear(); }

TimeAdd* PoolAddTime::GetObjectForType() {
    tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, &GetNode());
    TimeAdd* marker = made.GetComponent<TimeAdd>();
    if (!marker) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    marker->parts = parts;
    listAddTime.emplace_back(marker);
    return marker;
}

void PoolAddTime::PoolObject(TimeAdd* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        // Entries are matched by handle key, and empty references are swept out in the same pass.
        const void* key = obj;
        listAddTime.erase(std::remove_if(listAddTime.begin(), listAddTime.end(),
                                         [key](const tess::Ref<TimeAdd>& r) { return r.Key() == key || !r; }),
                          listAddTime.end());
        app_.sound.PlaySound("appear", 1.0f);
        tess::tw::KillTweens(obj->GetNode());
        obj->GetNode().GetScene().Destroy(&obj->GetNode());
        return;
    }
    // The callback holds a reference, not a bare pointer, so a marker destroyed during the wait is
    // simply skipped.
    tess::Ref<TimeAdd> marker(obj);
    tess::tw::DelayedCall(
        time,
        [marker] {
            if (TimeAdd* m = marker.get()) m->Fly();
        },
        obj->GetNode());
}

void PoolAddTime::PoolObject() {
    for (auto& ref : listAddTime)
        if (TimeAdd* m = ref.get()) {
            tess::tw::KillTweens(m->GetNode());
            m->GetNode().GetScene().Destroy(&m->GetNode());
        }
    listAddTime.clear();
}

void PoolAddTime::Effect(int i, int j, bool isShake) {
    for (auto& ref : listAddTime) {
        TimeAdd* m = ref.get();
        if (!m || m->IsEat || !m->CheckVisible(i, j)) continue;  // a collected one is on its way out
        if (isShake)
            m->Shake();
        else
            m->Idle();
        return;
    }
}

std::vector<TimeAdd*> PoolAddTime::Live() const {
    std::vector<TimeAdd*> out;
    for (auto& ref : listAddTime)
        if (TimeAdd* m = ref.get()) out.push_back(m);
    return out;
}
