#include "Scenes/GamePlayItems.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "engine/scene/Scene.h"

namespace {
// The board root's height once slid in; the grid's cells are then at their world positions.
constexpr float BOARD_REST_Y = 1.1f;
}  // namespace

void AddItemObjects(tess::Scene& scene, tess::Node& boardRoot, tess::Node& /*canvas*/, AppContext& app,
                    GameParts& parts) {
    // The pools ride with the board; their markers are placed at the cells' world positions.
    for (const char* name : {"PoolsBomb", "PoolAddTime", "PoolsRocket", "PoolsBlockEnd"}) {
        tess::Node& pool = boardRoot.CreateChild(name);
        pool.localPosition = {0, -BOARD_REST_Y, 0};
    }
    parts.bombs = &boardRoot.Find("PoolsBomb")->AddComponent<PoolsBomb>(app);
    parts.timeBonuses = &boardRoot.Find("PoolAddTime")->AddComponent<PoolAddTime>(app);
    parts.rockets = &boardRoot.Find("PoolsRocket")->AddComponent<PoolsRocket>(app);
    parts.endTiles = &boardRoot.Find("PoolsBlockEnd")->AddComponent<PoolsBlockEnd>(app);

    // The timer sits just under the board, its clock icon on the point collected bonuses fly to;
    // only the timed mode shows it.
    auto& timer = scene.CreateNode("TimeCount").AddComponent<TimeCount>(app);
    parts.timer = &timer;
    const tess::Vec3 target = TimeAdd::TARGET;
    timer.BuildDefault(boardRoot, {target.x, target.y - BOARD_REST_Y, -1});
}
