#pragma once
// Every live time bonus of the board, in creation order: made here, removed here.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class TimeAdd;

class AppContext;

class PoolAddTime : public tess::Component {
public:
    explicit PoolAddTime(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<TimeAdd>> listAddTime;

    void Awake() override;
    void Start() override;

    TimeAdd* GetObjectForType();
    // time 0: removed at once ("appear"), no credit. Otherwise the marker flies to the timer after
    // `time` seconds and is credited and removed when it arrives.
    void PoolObject(TimeAdd* obj, float time);
    // Destroys every marker without a sound (game over, board reset).
    void PoolObject();
    void Effect(int i, int j, bool isShake);
    std::vector<TimeAdd*> Live() const;

private:
    AppContext& app_;
};
