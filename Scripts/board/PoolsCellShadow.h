#pragma once
// The overlay tiles of the game screen: free ones kept hidden under the pool, and the ones now shown as
// ghost tiles of the held piece.
#include <string>
#include <vector>

#include "Scripts/flow/GameParts.h"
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
    std::vector<tess::Ref<CellShadow>> pooledObjects;
    std::vector<tess::Ref<CellShadow>> pooledObjectsSuggest;

    void Awake() override;
    void Start() override;

    CellShadow* GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place, ShadowRole role);
    // Back at once (time 0) or destroyed after time seconds; a delayed release is never reused.
    void PoolObject(CellShadow* obj, double time);
    void PoolObject(CellShadow* obj, bool isDestroy);
    // Destroys every free overlay and forgets both lists.
    void PoolObject();
    // Destroys every overlay held under the pool and empties both lists.
    void PoolObjectChild();
    void ResetSuggest();

private:
    AppContext& app_;
};
