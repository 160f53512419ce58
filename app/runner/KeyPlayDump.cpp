#include "app/runner/KeyPlayDump.h"

#include "Scripts/board/Block.h"
#include "Scripts/board/PoolsCellShadown.h"
#include "Scripts/flow/KeyPlay.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

nlohmann::json DumpKeyPlay(tess::Scene& scene) {
    const tess::Node* node = scene.Find("Manager");
    const KeyPlay* keys = node ? node->GetComponent<KeyPlay>() : nullptr;
    const Block* held = keys ? keys->Held() : nullptr;
    if (!held) return nullptr;
    const model::CellPos at = keys->Target();
    int ghosts = 0;
    if (PoolsCellShadown::instance)
        for (const auto& g : PoolsCellShadown::instance->pooledObjectsSuggest) ghosts += g ? 1 : 0;
    return {{"slot", held->idPosInBot},
            {"id", held->id},
            {"anchor", {at.row, at.col}},
            {"fits", held->CheckAbilitiInMatrixBlock(at.row, at.col)},
            {"ghosts", ghosts}};
}
