#pragma once
// The overlay tiles of the game screen: free ones kept hidden under the pool, and the ones now shown as
// ghost tiles of the held piece or as the clearing wave's cover tiles.
#include <string>
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
#include "Scripts/visual/PoolOptions.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class CellShadow;

class AppContext;

// What an overlay is taken for: a tile of the clearing wave, or a ghost tile of the held piece (listed,
// so ResetSuggest withdraws them all).
enum class ShadowRole { Wave, Suggestion };

class PoolsCellShadow : public tess::Component {
public:
    explicit PoolsCellShadow(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<CellShadow>> pooledObjectsSuggest;

    void Awake() override;

    CellShadow* GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place, ShadowRole role);
    // Back to the free list at once (time 0) or after time seconds.
    void PoolObject(CellShadow* obj, double time);
    // Game over: the ghost tiles go back; the free overlays are kept for the next game.
    void PoolObject();
    // Every overlay shown, ghost tile or cover tile, goes back at once (a held piece sent home).
    void PoolObjectChild();
    void ResetSuggest();
    // The free overlays, next to be handed out first.
    std::vector<CellShadow*> Spare() const;

private:
    // Back to the free list now; an object of another template is left alone.
    void PutBack(CellShadow* obj);
    NodePool<CellShadow> pool_;
    AppContext& app_;
};
