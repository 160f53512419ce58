#pragma once
// The rockets on the board and the flights in the air: launches, landings, and the continue check
// once the last flight of a chain has landed. Launched rockets and landed flights are kept hidden for
// the next ones.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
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
    tess::Prefab rocketFlyPrefabs;

    void Awake() override;

    // A rocket or a flight under the pool, a spent one again or a new one.
    Rocket* GetRocket();
    RocketFly* GetRocketFly();
    // Launches the rocket after `time` seconds (at once for 0).
    void PoolObject(Rocket* obj, float time);
    // A flight has landed.
    void PoolObject(RocketFly* obj);
    // Puts every rocket marker away; flights in the air go on (game over).
    void PoolObject();
    // Puts the markers and the flights away without running the continue check (a new game).
    void CancelAll();
    void Effect(int i, int j, bool isShake);
    // The rockets on the board, in the order they were placed.
    std::vector<Rocket*> Live() const;
    int FlightsInAir() const;
    // The launched rockets and landed flights kept for reuse.
    std::vector<Rocket*> SpareRockets() const;
    std::vector<RocketFly*> SpareFlights() const;

private:
    void DestroyRocket(Rocket* rocket);
    NodePool<Rocket> rockets_;
    NodePool<RocketFly> flights_;
    AppContext& app_;
};
