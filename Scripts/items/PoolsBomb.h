#pragma once
// The bombs of the board: the live ones in the order they were placed, and the spent ones kept hidden
// for the next bomb.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Bomb;

class AppContext;

class PoolsBomb : public tess::Component {
public:
    explicit PoolsBomb(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;

    void Awake() override;

    // A bomb under the pool, a spent one again or a new one; it is live from now on.
    Bomb* GetObjectForType();
    // Removes a defused bomb ("boomEat"), after `time` seconds or at once for 0.
    void PoolObject(Bomb* obj, float time);
    // Puts every bomb away without a sound (explosion, game over, board reset).
    void PoolObject();
    // Starts or stops the warning shake of the first bomb on (i, j).
    void Effect(int i, int j, bool isShake);
    // The live bombs, in the order they were placed.
    std::vector<Bomb*> Live() const;
    // The spent bombs kept for reuse.
    std::vector<Bomb*> Spare() const;

private:
    void Remove(Bomb* obj);
    NodePool<Bomb> pool_;
    AppContext& app_;
};
