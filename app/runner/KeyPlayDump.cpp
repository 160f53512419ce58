/*
 * Follows the links from the app to the piece held by KeyPlay and describes it with its target
 * cell; any missing link gives null.
 */
#include "app/runner/KeyPlayDump.h"

#include "Scripts/board/Block.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/flow/Manager.h"
#include "engine/scene/Node.h"

nlohmann::json DumpKeyPlay(const AppContext& app) {
    const Manager* manager = app.game.get();
    const KeyPlay* keys = manager ? manager->GetNode().GetComponent<KeyPlay>() : nullptr;
    const Block* held = keys ? keys->Held() : nullptr;
    // Past this point keys and manager cannot be null, since held came through them.
    if (!held) return nullptr;
    const model::CellPos at = keys->Target();
    int ghosts = 0;
    // Counts the non-null entries; without a pool the count stays 0.
    if (const PoolsCellShadow* shadows = manager->parts.shadows.get())
        for (const auto& g : shadows->pooledObjectsSuggest) ghosts += g ? 1 : 0;
    return {{"slot", held->idPosInBot},
            {"id", held->id},
            {"anchor", {at.row, at.col}},
            {"fits", held->CheckAbilityInMatrixBlock(at.row, at.col)},
            {"ghosts", ghosts}};
}
