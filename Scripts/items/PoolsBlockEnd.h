#pragma once
// Every game-over tile made at the end of a game, destroyed together when the dialog opens.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class BlockEndGame;

class AppContext;

class PoolsBlockEnd : public tess::Component {
public:
    explicit PoolsBlockEnd(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<BlockEndGame>> pooledObjects;

    void Awake() override;
    void Start() override;

    BlockEndGame* GetObjectForType();
    void PoolObject();
    int Count() const;

private:
    AppContext& app_;
};
