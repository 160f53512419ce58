#pragma once
// The game-over tiles: laid at the end of a game, put away together when the dialog opens, and kept
// hidden for the next game's end.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class BlockEndGame;

class AppContext;

class PoolsBlockEnd : public tess::Component {
public:
    explicit PoolsBlockEnd(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;

    void Awake() override;

    // A tile under the pool, one put away before or a new one; it is laid from now on.
    BlockEndGame* GetObjectForType();
    // Puts every laid tile away.
    void PoolObject();
    // The tiles laid now, in the order they were laid.
    std::vector<BlockEndGame*> Live() const;
    int Count() const { return static_cast<int>(Live().size()); }
    // The tiles kept for reuse.
    std::vector<BlockEndGame*> Spare() const;

private:
    NodePool<BlockEndGame> pool_;
    AppContext& app_;
};
