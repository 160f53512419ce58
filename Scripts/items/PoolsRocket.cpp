#include "Scripts/items/PoolsRocket.h"

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/RocketFly.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Tweens.h"

void PoolsRocket::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = Rocket::Prefab(app_.layout);
    if (rocketFlyPrefabs.name.empty()) rocketFlyPrefabs = RocketFly::Prefab(app_.layout);
}

Rocket* PoolsRocket::GetRocket() {
    Rocket* rocket = rockets_.Take(objectPrefab, GetNode(), &GetNode());
    if (rocket) rocket->parts = parts;
    return rocket;
}

RocketFly* PoolsRocket::GetRocketFly() {
    RocketFly* fly = flights_.Take(rocketFlyPrefabs, GetNode(), &GetNode());
    if (fly) fly->parts = parts;
    return fly;
}

void PoolsRocket::PoolObject(Rocket* obj, float time) {
    if (!obj) return;
    if (time <= 0) {
        DestroyRocket(obj);
        return;
    }
    PoolRef<Rocket> rocket = rockets_.Lease(obj);
    tess::Ref<PoolsRocket> self(this);
    tess::tw::DelayedCall(
        time,
        [rocket, self] {
            if (rocket && self) self->DestroyRocket(rocket.get());
        },
        *this);  // not the rocket's own node: its spin's Idle kills that node's tweens
}

void PoolsRocket::DestroyRocket(Rocket* rocket) {
    if (!rockets_.IsInUse(rocket)) return;
    app_.sound.PlaySound("RocketsFlight", 0.6f);
    // The flag also covers launches that no line detection announced (a flight's chain, the
    // continuation clearing), so a turn ending meanwhile leaves the check to the last landing.
    app_.session.isHaveRocketFly = true;
    const tess::Vec3 p = rocket->GetNode().Position();
    for (int z = 0; z < 4; ++z) {
        RocketFly* fly = GetRocketFly();
        if (!fly) continue;
        fly->SetTransform({p.x, p.y, p.z - 4}, rocket->IRocket, rocket->JRocket, z);
        fly->launchedAt = rocket->launchedAt;
        fly->Fly(FLIGHT_TIME);
    }
    rockets_.Release(rocket, GetNode());
}

void PoolsRocket::PoolObject(RocketFly* obj) {
    if (!flights_.Release(obj, GetNode())) return;
    if (FlightsInAir() > 0) return;
    app_.session.isHaveRocketFly = false;
    // A game that is already ending must not be ended or offered a continuation a second time.
    if (!app_.session.isGameOver && parts.manager) parts.manager->CheckAbilityContinue();
}

void PoolsRocket::PoolObject() { rockets_.ReleaseAll(GetNode()); }

void PoolsRocket::CancelAll() {
    PoolObject();
    flights_.ReleaseAll(GetNode());
    app_.session.isHaveRocketFly = false;
}

void PoolsRocket::Effect(int i, int j, bool isShake) {
    for (Rocket* r : Live()) {
        if (!r->CheckVisible(i, j)) continue;
        if (isShake)
            r->Shake();
        else
            r->Idle();
        return;
    }
}

std::vector<Rocket*> PoolsRocket::Live() const { return rockets_.InUse(); }

int PoolsRocket::FlightsInAir() const { return static_cast<int>(flights_.InUse().size()); }

std::vector<Rocket*> PoolsRocket::SpareRockets() const { return rockets_.Free(); }

std::vector<RocketFly*> PoolsRocket::SpareFlights() const { return flights_.Free(); }
