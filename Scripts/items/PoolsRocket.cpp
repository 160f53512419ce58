/*
 * Keeps two lists, the rockets standing on the board and the flights launched from them, and
 * notices when the last flight is over. DestroyRocket turns one rocket into four flights and
 * raises session.isHaveRocketFly. Flights come back one by one through PoolObject, and the last
 * one lowers the flag and has the manager check whether the game can continue. CancelAll drops
 * both lists without that check.
 */
#include "Scripts/items/PoolsRocket.h"

#include <algorithm>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/RocketFly.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

namespace {
// Removes the entry with this key and any empty references along with it. The landing code relies
// on the sweep: a dead entry left behind would keep the list from being empty and hold back the
// manager's check.
template <class T>
void Forget(std::vector<tess::Ref<T>>& list, const void* key) {
    list.erase(std::remove_if(list.begin(), list.end(), [key](const tess::Ref<T>& r) { return r.Key() == key || !r; }),
               list.end());
}
}  // namespace

void PoolsRocket::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = Rocket::Prefab(app_.layout);
    if (rocketFlyPrefabs.name.empty()) rocketFlyPrefabs = RocketFly::Prefab(app_.layout);
}

void PoolsRocket::Start() {
    pooledObjects.clear();
    rocketFlyObjects.clear();
}

Rocket* PoolsRocket::GetRocket() {
    tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, &GetNode());
    Rocket* rocket = made.GetComponent<Rocket>();
    if (!rocket) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    rocket->parts = parts;
    pooledObjects.emplace_back(rocket);
    return rocket;
}

RocketFly* PoolsRocket::GetRocketFly() {
    tess::Node& made = GetNode().GetScene().Instantiate(rocketFlyPrefabs, &GetNode());
    RocketFly* fly = made.GetComponent<RocketFly>();
    if (!fly) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    fly->parts = parts;
    rocketFlyObjects.emplace_back(fly);
    return fly;
}

void PoolsRocket::PoolObject(Rocket* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        DestroyRocket(obj);
        return;
    }
    // Either object may be destroyed during the wait, so both are held by reference and tested
    // when the time is up.
    tess::Ref<Rocket> rocket(obj);
    tess::Ref<PoolsRocket> self(this);
    tess::tw::DelayedCall(
        time,
        [rocket, self] {
            if (rocket && self) self->DestroyRocket(rocket.get());
        },
        *this);  // not the rocket's own node: its spin's Idle kills that node's tweens
}

void PoolsRocket::DestroyRocket(Rocket* rocket) {
    // Two delayed calls can be waiting for the same rocket; the pending test keeps the second from
    // launching four more flights.
    if (!rocket || rocket->GetNode().IsDestroyPending()) return;
    app_.sound.PlaySound("RocketsFlight", 0.6f);
    // The flag also covers launches that no line detection announced (a flight's chain, the
    // continuation clearing), so a turn ending meanwhile leaves the check to the last landing.
    app_.session.isHaveRocketFly = true;
    const tess::Vec3 p = rocket->GetNode().Position();
    // Here z is the flight's number, 0 to 3, not a depth. The four flights start from the same
    // point, 4 units nearer the viewer than the rocket, and take over its launch time.
    for (int z = 0; z < 4; ++z) {
        RocketFly* fly = GetRocketFly();
        if (!fly) continue;
        fly->SetTransform({p.x, p.y, p.z - 4}, rocket->IRocket, rocket->JRocket, z);
        fly->launchedAt = rocket->launchedAt;
        fly->Fly(FLIGHT_TIME);
    }
    // Off the list at once, so that Live and Effect no longer find a rocket that has been
    // launched.
    Forget(pooledObjects, rocket);
    tess::tw::KillTweens(rocket->GetNode());
    rocket->GetNode().GetScene().Destroy(&rocket->GetNode());
}

void PoolsRocket::PoolObject(RocketFly* obj) {
    if (!obj) return;
    Forget(rocketFlyObjects, obj);
    obj->GetNode().GetScene().Destroy(&obj->GetNode());
    // With one rocket launched, the first three landings stop here and the fourth goes on. If
    // another rocket goes off before that, its four flights join the list and have to land as
    // well.
    if (!rocketFlyObjects.empty()) return;
    // Lowered before the manager is called, so its check already sees that nothing is in the air.
    app_.session.isHaveRocketFly = false;
    // A game that is already ending must not be ended or offered a continuation a second time.
    if (!app_.session.isGameOver && parts.manager) parts.manager->CheckAbilityContinue();
}

// Clears the standing rockets only; flights already in the air go on and are still counted down as
// they land.
void PoolsRocket::PoolObject() {
    for (auto& ref : pooledObjects)
        if (Rocket* r = ref.get()) {
            tess::tw::KillTweens(r->GetNode());
            r->GetNode().GetScene().Destroy(&r->GetNode());
        }
    pooledObjects.clear();
}

void PoolsRocket::CancelAll() {
    PoolObject();
    for (auto& ref : rocketFlyObjects)
        if (RocketFly* f = ref.get()) {
            tess::tw::KillTweens(f->GetNode());
            f->GetNode().GetScene().Destroy(&f->GetNode());
        }
    rocketFlyObjects.clear();
    // The cancelled flights will not land, so the flag that the last landing would have lowered is
    // lowered here.
    app_.session.isHaveRocketFly = false;
}

void PoolsRocket::Effect(int i, int j, bool isShake) {
    for (auto& ref : pooledObjects) {
        Rocket* r = ref.get();
        if (!r || !r->CheckVisible(i, j)) continue;
        if (isShake)
            r->Shake();
        else
            r->Idle();
        return;
    }
}

std::vector<Rocket*> PoolsRocket::Live() const {
    std::vector<Rocket*> out;
    for (auto& ref : pooledObjects)
        if (Rocket* r = ref.get()) out.push_back(r);
    return out;
}

// Counts live references rather than taking the list's size, because a destroyed flight can leave
// an empty entry until the next sweep.
int PoolsRocket::FlightsInAir() const {
    int k = 0;
    for (auto& ref : rocketFlyObjects)
        if (ref) ++k;
    return k;
}
