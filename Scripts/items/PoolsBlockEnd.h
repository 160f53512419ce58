#pragma once
// Every game-over tile made at the end of a game, destroyed together when the dialog opens.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class BlockEndGame;

class AppContext;

class PoolsBlockEnd : public tess::Component {
public:
    explicit PoolsBlockEnd(AppContext& app) : app_(app) {}

    static inline PoolsBlockEnd* instance = nullptr;

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<BlockEndGame>> pooledObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    BlockEndGame* GetObjectForType();
    void PoolObject();
    int Count() const;

private:
    AppContext& app_;
};
