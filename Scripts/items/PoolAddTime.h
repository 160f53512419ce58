#pragma once
// The time bonuses of the board: the live ones in the order they were placed, and the spent ones kept
// hidden for the next bonus.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class TimeAdd;

class AppContext;

class PoolAddTime : public tess::Component {
public:
    explicit PoolAddTime(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;

    void Awake() override;

    // A marker under the pool, a spent one again or a new one; it is live from now on.
    TimeAdd* GetObjectForType();
    // time 0: removed at once ("appear"), no credit. Otherwise the marker flies to the timer after
    // `time` seconds and is credited and removed when it arrives.
    void PoolObject(TimeAdd* obj, float time);
    // Puts every marker away without a sound (game over, board reset).
    void PoolObject();
    void Effect(int i, int j, bool isShake);
    // The live markers, in the order they were placed.
    std::vector<TimeAdd*> Live() const;
    // The spent markers kept for reuse.
    std::vector<TimeAdd*> Spare() const;

private:
    NodePool<TimeAdd> pool_;
    AppContext& app_;
};
