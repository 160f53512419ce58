#pragma once
// Every live bomb of the board, in creation order: made here, removed here.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Bomb;

class AppContext;

class PoolsBomb : public tess::Component {
public:
    explicit PoolsBomb(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<Bomb>> listBomb;

    void Awake() override;
    void Start() override;

    // A new bomb under the pool, appended to listBomb.
    Bomb* GetObjectForType();
    // Removes a defused bomb ("boomEat"), after `time` seconds or at once for 0.
    void PoolObject(Bomb* obj, float time);
    // Destroys every bomb without a sound (explosion, game over, board reset).
    void PoolObject();
    // Starts or stops the warning shake of the first bomb on (i, j).
    void Effect(int i, int j, bool isShake);
    // The live bombs, skipping any already freed.
    std::vector<Bomb*> Live() const;

private:
    void Remove(Bomb* obj);
    AppContext& app_;
};
