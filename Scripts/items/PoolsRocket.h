#pragma once
// The rockets on the board and the flights in the air: launches, landings, and the continue check
// once the last flight of a chain has landed.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Rocket;
class RocketFly;

class AppContext;

class PoolsRocket : public tess::Component {
public:
    explicit PoolsRocket(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr float FLIGHT_TIME = 1.0f;

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<Rocket>> pooledObjects;
    tess::Prefab rocketFlyPrefabs;
    std::vector<tess::Ref<RocketFly>> rocketFlyObjects;

    void Awake() override;
    void Start() override;

    Rocket* GetRocket();
    RocketFly* GetRocketFly();
    // Launches the rocket after `time` seconds (at once for 0).
    void PoolObject(Rocket* obj, float time);
    // A flight has landed.
    void PoolObject(RocketFly* obj);
    // Destroys every rocket marker; flights in the air go on (game over).
    void PoolObject();
    // Destroys the markers and the flights without running the continue check (a new game).
    void CancelAll();
    void Effect(int i, int j, bool isShake);
    std::vector<Rocket*> Live() const;
    int FlightsInAir() const;

private:
    void DestroyRocket(Rocket* rocket);
    AppContext& app_;
};
